#pragma once
// A small help file for the help tests: a contents page, two commands, two games' rules.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/help_file.h"

namespace help_fixture {

inline platform::HelpTopic Topic(int id, const std::string& window, const std::string& title,
                                 const std::string& body, std::vector<std::string> keywords = {}) {
  platform::HelpTopic t;
  t.id = id;
  t.window = window;
  t.title = title;
  t.body = body;
  t.keywords = std::move(keywords);
  return t;
}

inline platform::HelpFileData SmallHelp() {
  platform::HelpFileData d;
  d.contents = 1;
  d.topics = {
      Topic(1, "proc", "Mirtello Help", "Start here.\n\n- [[4014]]\n- [[3001]]\n- [[3002|Klondike rules]]", {"Contents"}),
      Topic(1019, "proc", "Customize", "The look of the table.", {"Background", "Card back"}),
      Topic(3001, "rules", "Freecell", "Build down in alternating colours.\n\nSee [[4014]].", {"Freecell games"}),
      Topic(3002, "rules", "Klondike", "Seven columns.", {"Klondike games"}),
      Topic(4014, "proc", "New game", "Deals again. **F2**", {"Deal"}),
  };
  return d;
}

// The check sum of a file mended after a change, so that a test reaches the checks behind it.
inline std::string WithFreshCheckSum(std::string bytes) {
  size_t end = bytes.rfind("end ");
  if (end == std::string::npos || (end > 0 && bytes[end - 1] != '\n')) return bytes;
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < end; ++i) {
    h ^= uint8_t(bytes[i]);
    h *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", unsigned(h));
  return bytes.substr(0, end) + "end " + hex + "\n";
}

}  // namespace help_fixture
