/*
 * Forwards each dialog request to the free function or form that carries it out, and holds the one
 * pointer through which callers reach the current factory.
 */
#include "shell/dialog_factory.h"

#include "shell/about_box.h"
#include "shell/advice_box.h"
#include "shell/newsletter.h"
#include "shell/splash_form.h"

void DialogFactory::ShowAdvice(const SettingsBuffer& settings, const std::string& text, const std::string& key,
                               int page, QWidget* mainWindow) {
  ::ShowAdvice(settings, text, key, page, mainWindow);
}

void DialogFactory::ShowAbout(const DialogHost& host, std::function<void()> newsletterCommand) {
  ShowAboutBox(host, std::move(newsletterCommand));
}

bool DialogFactory::ShowNewsletterOffer(const DialogHost& host, bool showSwitch) {
  return ::ShowNewsletterOffer(host, showSwitch);
}

void DialogFactory::ShowMemoryEnd(const DialogHost& host, bool won, const MemoryEndCounts& counts) {
  ShowMemoryEndDialog(host, won, counts);
}

std::unique_ptr<TfrmSplashForm> DialogFactory::CreateSplash() { return std::make_unique<TfrmSplashForm>(); }

namespace {
DialogFactory g_real;
// Does not own its target, so a replacement must stay alive until SetDialogFactory is called
// again. It cannot become null, which is why GetDialogFactory dereferences it unchecked.
DialogFactory* g_factory = &g_real;
}  // namespace

DialogFactory& GetDialogFactory() { return *g_factory; }
void SetDialogFactory(DialogFactory* factory) { g_factory = factory ? factory : &g_real; }
