#pragma once
// The dialogs that the main window, the start-up and the engine's port open, behind one
// interface. The default opens the real forms; tests of their callers put a recording stand-in
// in its place (override what they need), so no form is built or shown.
//
//   GetDialogFactory().ShowAbout(host, [this] { mnuNewsletterClick(); });
#include <functional>
#include <memory>
#include <string>

#include "shell/dialog_host.h"
#include "shell/memory_end.h"

struct SettingsBuffer;
class TfrmSplashForm;

class DialogFactory {
 public:
  virtual ~DialogFactory() = default;
  virtual void ShowAdvice(const SettingsBuffer& settings, const std::string& text, const std::string& key, int page,
                          QWidget* mainWindow);
  virtual void ShowAbout(const DialogHost& host, std::function<void()> newsletterCommand);
  // True when "Don't show this message box again" was ticked.
  virtual bool ShowNewsletterOffer(const DialogHost& host, bool showSwitch);
  virtual void ShowMemoryEnd(const DialogHost& host, bool won, const MemoryEndCounts& counts);
  virtual std::unique_ptr<TfrmSplashForm> CreateSplash();
};

DialogFactory& GetDialogFactory();
// Replaces the factory; nullptr puts the real one back. The caller keeps ownership.
void SetDialogFactory(DialogFactory* factory);
