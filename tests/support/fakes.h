#pragma once
// Test stand-ins for the platform's clock and dialogs, installed for the lifetime of the object.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dialogs.h"

namespace testing_support {

// Time moves only when something waits (or a test advances it).
class VirtualClock final : public platform::Clock {
 public:
  VirtualClock();
  ~VirtualClock() override;
  int64_t TickCount() override { return ticks_; }
  double Now() override { return day_ + double(ticks_) / 86400000.0; }
  void ProcessMessages() override;
  void Wait(int64_t ms, bool processMessages) override;

  void Advance(int64_t ms) { ticks_ += ms; }
  void SetTicks(int64_t t) { ticks_ = t; }
  int64_t waitedMs = 0;
  int messagePasses = 0;

 private:
  int64_t ticks_ = 1000;
  double day_ = 46000.5;  // a fixed day at noon
};

struct RecordedBox {
  platform::BoxIcon icon;
  std::string title;
  std::string text;
};

class RecordingDialogs final : public platform::Dialogs {
 public:
  RecordingDialogs();
  ~RecordingDialogs() override;
  void MessageBox(platform::BoxIcon icon, const std::string& title, const std::string& text) override;
  bool ConfirmBox(const std::string& title, const std::string& text) override;
  void Beep(int kind) override { beeps.push_back(kind); }

  std::vector<RecordedBox> boxes;
  std::vector<std::string> confirmations;
  std::vector<int> beeps;
  bool confirmAnswer = true;
};

// Thrown by the terminate handler that TerminateGuard installs.
struct ProcessTerminated : std::runtime_error {
  explicit ProcessTerminated(int c) : std::runtime_error("process terminated"), code(c) {}
  int code;
};

class TerminateGuard {
 public:
  TerminateGuard();
  ~TerminateGuard();
};

// A fresh temporary folder, removed with its content at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }  // with a trailing '/'
  std::string File(const std::string& name) const { return path_ + name; }
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

}  // namespace testing_support
