#pragma once
// A help system that records the topics asked for instead of showing them. Installed for its
// lifetime.
#include <string>
#include <vector>

#include "platform/help.h"

namespace testing_support {

struct RecordingHelp final : platform::HelpSystem {
  struct Topic {
    std::string file, window;
    int id;
  };
  RecordingHelp() { platform::SetHelpSystem(this); }
  ~RecordingHelp() override { platform::SetHelpSystem(nullptr); }
  void ShowTopic(const std::string& file, const std::string& window, int id) override {
    topics.push_back({file, window, id});
  }
  void ShowContents(const std::string&, const std::string&) override {}
  std::vector<Topic> topics;
};

}  // namespace testing_support
