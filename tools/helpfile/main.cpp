// help-compile: compiles the help topic sources and the rules of the games into the help file.
//   help-compile -o trivanto.hlp --games GAMES_FOLDER TOPIC_FOLDER|FILE.topic...
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/help_sources.h"
#include "platform/help_file.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: help-compile -o trivanto.hlp --games GAMES_FOLDER TOPIC_FOLDER|FILE.topic...\n";
  return 2;
}

// The file's text; false with a message when it cannot be read.
bool ReadText(const std::string& path, std::string& text) {
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) std::cerr << path << ": cannot be read\n";
  text = bytes.value_or("");
  return bytes.has_value();
}

// The files with the extension in a folder (sorted), or the path itself when it is a file.
std::vector<std::string> FilesOf(const std::string& path, const std::string& extension) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return {path};
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(path, ec))
    if (entry.path().extension() == extension) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 5 || args[0] != "-o" || args[2] != "--games") return Usage();
  const std::string output = args[1];
  bool readable = true;
  std::vector<DefinitionSource> games;
  for (const std::string& f : FilesOf(args[3], ".game")) {
    std::string text;
    readable = ReadText(f, text) && readable;
    games.push_back({f, text});
  }
  std::vector<HelpSource> topics;
  for (size_t i = 4; i < args.size(); ++i)
    for (const std::string& f : FilesOf(args[i], ".topic")) {
      std::string text;
      readable = ReadText(f, text) && readable;
      topics.push_back({f, text});
    }
  if (!readable) return 1;
  std::vector<std::string> errors;
  auto data = CompileHelp(topics, games, errors);
  for (const std::string& e : errors) std::cerr << e << "\n";
  if (!data) return 1;
  if (!platform::ReplaceFile(output, platform::EncodeHelpFile(*data))) {
    std::cerr << output << ": cannot be written\n";
    return 1;
  }
  return 0;
}
