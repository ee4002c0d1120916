#include "fuzz_support.h"

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/dialogs.h"
#include "platform/paths.h"

namespace fuzzing {
namespace {

class QuietDialogs final : public platform::Dialogs {
 public:
  void MessageBox(platform::BoxIcon, const std::string&, const std::string&) override { ++shown; }
  bool ConfirmBox(const std::string&, const std::string&) override { return true; }
  void Beep(int) override {}
  long shown = 0;
};

[[noreturn]] void ThrowTerminated(int code) { throw Terminated{code}; }

std::string g_scratch;

void RemoveScratch() {
  std::error_code ec;
  if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}

}  // namespace

void Initialise() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);  // lives as long as the process
  (void)app;
  static QuietDialogs dialogs;
  platform::SetDialogs(&dialogs);
  platform::SetTerminateHandler(&ThrowTerminated);
}

const std::string& ScratchFolder() {
  if (g_scratch.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mirtello-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    g_scratch = tmpl + "/";
    std::atexit(RemoveScratch);
  }
  return g_scratch;
}

std::string WriteScratchFile(const std::string& relativePath, const std::string& bytes) {
  const std::string path = ScratchFolder() + relativePath;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace fuzzing
