#pragma once
// The table-preview command line.
#include <optional>
#include <string>
#include <vector>

#include "preview.h"

struct ToolArguments {
  PreviewOptions options;
  std::string out;             // the picture to write
  bool printPiles = false;     // print the piles instead
  std::string previewsFolder;  // write the chooser's previews of every game there instead
};

// The arguments (without the program name), or nothing with the reason in error.
std::optional<ToolArguments> ParseToolArguments(const std::vector<std::string>& args, const std::string& programFolder,
                                                std::string& error);

extern const char* const kToolUsage;
