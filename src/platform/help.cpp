#include "platform/help.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include "platform/help_viewer.h"

namespace platform {
namespace {

HelpSystem* g_help = nullptr;
std::string g_helpFile;

const char kHelpContextProperty[] = "helpContext";

// F1 on a highlighted menu command. ShortcutOverride is taken as well, so that an F1 shortcut
// of the window (Help > Rules) does not fire while a command with a context is highlighted.
class MenuHelpFilter final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    int id = menu->activeAction() ? HelpContextOf(menu->activeAction()) : 0;
    if (id <= 0) return false;
    event->accept();
    if (event->type() == QEvent::ShortcutOverride) return true;
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    HelpContext(id);
    return true;
  }
};

void InstallMenuHelpOn(QMenu* menu, QObject* filter) {
  menu->installEventFilter(filter);
  for (QAction* a : menu->actions())
    if (a->menu() && a->menu() != menu) InstallMenuHelpOn(a->menu(), filter);
}

}  // namespace

HelpSystem& GetHelpSystem() { return g_help ? *g_help : ViewerHelpSystem(); }
void SetHelpSystem(HelpSystem* help) { g_help = help; }

void SetApplicationHelpFile(const std::string& spec) { g_helpFile = spec; }
const std::string& ApplicationHelpFile() { return g_helpFile; }

std::string HelpFilePath(const std::string& spec) { return spec.substr(0, spec.find('>')); }

std::string HelpFileWindow(const std::string& spec) {
  size_t gt = spec.find('>');
  return gt == std::string::npos ? std::string() : spec.substr(gt + 1);
}

void HelpContext(int id) {
  if (id < 1) return;
  GetHelpSystem().ShowTopic(HelpFilePath(g_helpFile), HelpFileWindow(g_helpFile), id);
}

void HelpContextIn(const std::string& window, int id) {
  if (id < 1) return;
  GetHelpSystem().ShowTopic(HelpFilePath(g_helpFile), window, id);
}

void HelpFinder() { GetHelpSystem().ShowContents(HelpFilePath(g_helpFile), HelpFileWindow(g_helpFile)); }

void SetHelpContext(QObject* object, int id) {
  if (object) object->setProperty(kHelpContextProperty, id);
}

int HelpContextOf(const QObject* object) {
  return object ? object->property(kHelpContextProperty).toInt() : 0;
}

int FocusHelpContext(const QWidget* focus, const QWidget* form) {
  if (!focus || !form || (focus != form && !form->isAncestorOf(focus))) return 0;
  for (const QWidget* w = focus; w; w = w->parentWidget()) {
    if (int id = HelpContextOf(w); id > 0) return id;
    if (w == form) break;
  }
  return 0;
}

bool ShowFocusHelp(QWidget* form) {
  if (!form) return false;
  const QWidget* focus = QApplication::focusWidget();
  if (!focus || (focus != form && !form->isAncestorOf(focus))) focus = form->focusWidget();
  int id = FocusHelpContext(focus ? focus : form, form);
  if (id <= 0) return false;
  HelpContext(id);
  return true;
}

void InstallF1Help(QWidget* form) {
  if (!form) return;
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), form);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, form, [form] { ShowFocusHelp(form); });
}

void InstallMenuHelp(QMenu* menu) {
  if (!menu) return;
  InstallMenuHelpOn(menu, new MenuHelpFilter(menu));
}

}  // namespace platform
