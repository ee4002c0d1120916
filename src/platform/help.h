#pragma once
// The application's help: a help file with a window name after '>' ("…/trivanto.hlp>proc"),
// topics opened by number in that window, the contents and index, and F1 by help contexts
// (a number on a control, a form or a menu command).
//
// The help system behind it is replaceable: tests put a recording one in its place; the real
// one is the viewer of help_viewer.h.
#include <string>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace platform {

class HelpSystem {
 public:
  virtual ~HelpSystem() = default;
  // Opens topic id of the help file (a path resolved like every program path) in the named
  // window; an empty window name means the topic's own window.
  virtual void ShowTopic(const std::string& file, const std::string& window, int id) = 0;
  // The contents topic with the index, in the named window ("" as for ShowTopic: "proc").
  virtual void ShowContents(const std::string& file, const std::string& window) = 0;
};

HelpSystem& GetHelpSystem();
// Replaces the help system; nullptr puts the real one back. The caller keeps ownership.
void SetHelpSystem(HelpSystem* help);

// The application's help file: a path, optionally followed by '>' and a window name.
void SetApplicationHelpFile(const std::string& spec);
const std::string& ApplicationHelpFile();
// The path and the window of a help file text ("a>b" -> "a", "b"; no '>' -> window "").
std::string HelpFilePath(const std::string& spec);
std::string HelpFileWindow(const std::string& spec);

// Opens a topic of the application's help file in its window (nothing for ids below 1).
void HelpContext(int id);
// The same in a window named here instead (the application's help file is left as it is).
void HelpContextIn(const std::string& window, int id);
// The contents and index of the application's help file.
void HelpFinder();

// Help contexts of controls, forms and menu commands (0: none).
void SetHelpContext(QObject* object, int id);
int HelpContextOf(const QObject* object);
// F1 in a form: the focused control's help context, else the nearest parent's that has one,
// up to and including the form's; 0 when none has one or focus lies outside the form.
int FocusHelpContext(const QWidget* focus, const QWidget* form);
// Opens the help context that F1 finds for the focused control of the form; false when none.
bool ShowFocusHelp(QWidget* form);
// Binds F1 in the form (and its controls) to ShowFocusHelp.
void InstallF1Help(QWidget* form);
// F1 while a command of the menu (or of its submenus) is highlighted opens that command's help
// context and closes the menu; menus without a highlighted command with a context ignore it.
void InstallMenuHelp(QMenu* menu);

}  // namespace platform
