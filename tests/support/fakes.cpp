#include "support/fakes.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

VirtualClock::VirtualClock() { platform::SetClock(this); }
VirtualClock::~VirtualClock() { platform::SetClock(nullptr); }

void VirtualClock::ProcessMessages() {
  ++messagePasses;
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void VirtualClock::Wait(int64_t ms, bool processMessages) {
  if (processMessages) ProcessMessages();
  if (ms > 0) {
    ticks_ += ms;
    waitedMs += ms;
  }
}

RecordingDialogs::RecordingDialogs() { platform::SetDialogs(this); }
RecordingDialogs::~RecordingDialogs() { platform::SetDialogs(nullptr); }

void RecordingDialogs::MessageBox(platform::BoxIcon icon, const std::string& title, const std::string& text) {
  boxes.push_back({icon, title, text});
}

bool RecordingDialogs::ConfirmBox(const std::string&, const std::string& text) {
  confirmations.push_back(text);
  return confirmAnswer;
}

namespace {
[[noreturn]] void ThrowTerminate(int code) { throw ProcessTerminated(code); }
}  // namespace

TerminateGuard::TerminateGuard() { platform::SetTerminateHandler(&ThrowTerminate); }
TerminateGuard::~TerminateGuard() { platform::SetTerminateHandler(nullptr); }

TempFolder::TempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "mirtello-test-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) std::abort();
  path_ = std::string(buf.data()) + "/";
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path p = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(p.parent_path());
  FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace testing_support
