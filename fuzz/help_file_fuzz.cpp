// Feeds arbitrary bytes to the help file reader; whatever it accepts is rendered as the viewer
// would render it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto help = platform::DecodeHelpFile(bytes, &error);
  if (!help) return 0;
  std::vector<std::string> faults;
  platform::CheckHelpTopics(*help, faults);
  for (const platform::HelpTopic& t : help->topics) {
    platform::HelpTopicHtml(t, *help);
    platform::HelpLinkTargets(t.body);
  }
  platform::MissingHelpTopicHtml(help->contents);
  return 0;
}
