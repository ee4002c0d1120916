/*
 * Tests how help requests are routed: from a context number, a focused control or a highlighted
 * menu command to the installed HelpSystem. The fixture installs a recorder in place of a real
 * viewer and sets an application help file of the form "path>window", so a test makes requests and
 * then compares the recorded calls. Both settings are shared beyond one test and are taken back
 * when it ends. A context of 0 stands for "none".
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

#include <tuple>
#include <vector>

#include "platform/help.h"

using namespace platform;

namespace {

// One recorded request; the comparison covers all four fields, so whole call lists can be checked
// at once, order included.
struct Call {
  std::string what, file, window;
  int id;
  bool operator==(const Call& o) const {
    return std::tie(what, file, window, id) == std::tie(o.what, o.file, o.window, o.id);
  }
};

class RecordingHelp final : public HelpSystem {
 public:
  // Registers itself for exactly its own lifetime, so no pointer to a destroyed recorder stays
  // installed. Only one should exist at a time, because the destructor clears the setting whoever
  // installed it.
  RecordingHelp() { SetHelpSystem(this); }
  ~RecordingHelp() override { SetHelpSystem(nullptr); }
  void ShowTopic(const std::string& file, const std::string& window, int id) override {
    calls.push_back({"topic", file, window, id});
  }
  void ShowContents(const std::string& file, const std::string& window) override {
    // A contents request has no topic number, so 0 fills the field.
    calls.push_back({"contents", file, window, 0});
  }
  std::vector<Call> calls;
};

class HelpServiceTest : public testing::Test {
 protected:
  void SetUp() override { SetApplicationHelpFile("/opt/mirtello/trivanto.hlp>proc"); }
  void TearDown() override { SetApplicationHelpFile(""); }
  RecordingHelp help_;
};

TEST_F(HelpServiceTest, HelpFileNamesItsWindow) {
  EXPECT_EQ(HelpFilePath("a/trivanto.hlp>rules"), "a/trivanto.hlp");
  EXPECT_EQ(HelpFileWindow("a/trivanto.hlp>rules"), "rules");
  EXPECT_EQ(HelpFilePath("a/trivanto.hlp"), "a/trivanto.hlp");
  EXPECT_EQ(HelpFileWindow("a/trivanto.hlp"), "");
}

TEST_F(HelpServiceTest, ContextAndFinderUseTheApplicationsHelpFile) {
  HelpContext(4014);
  HelpFinder();
  HelpContext(0);  // no context: nothing
  // The rules are opened with the help file switched to the rules window and put back.
  std::string saved = ApplicationHelpFile();
  SetApplicationHelpFile("/opt/mirtello/trivanto.hlp>rules");
  HelpContext(3027);
  SetApplicationHelpFile(saved);
  HelpContext(1019);
  // Names the window for this one request; the application's help file stays as it was, as the
  // check below shows.
  HelpContextIn("refer", 1026);
  HelpContextIn("refer", -1);
  EXPECT_EQ(ApplicationHelpFile(), "/opt/mirtello/trivanto.hlp>proc");
  // Seven requests give five calls, since the contexts 0 and -1 are dropped.
  EXPECT_EQ(help_.calls, (std::vector<Call>{{"topic", "/opt/mirtello/trivanto.hlp", "proc", 4014},
                                            {"contents", "/opt/mirtello/trivanto.hlp", "proc", 0},
                                            {"topic", "/opt/mirtello/trivanto.hlp", "rules", 3027},
                                            {"topic", "/opt/mirtello/trivanto.hlp", "proc", 1019},
                                            {"topic", "/opt/mirtello/trivanto.hlp", "refer", 1026}}));
}

// The chooser's help contexts: the form 4015, the tree 5935; a button without its own context
// inside a panel with one, and a button in a panel without one.
struct Form {
  // Must remain the first member: the initialisers below use it as parent, and as their parent it
  // also deletes the widgets behind these raw pointers.
  QWidget form;
  QWidget* withContext = new QWidget(&form);
  QWidget* plain = new QWidget(&form);
  QPushButton* inContext = new QPushButton("a", withContext);
  QPushButton* inPlain = new QPushButton("b", plain);
  QPushButton* tree = new QPushButton("tree", &form);
  Form() {
    SetHelpContext(&form, 4015);
    SetHelpContext(withContext, 5930);
    SetHelpContext(tree, 5935);
  }
};

TEST_F(HelpServiceTest, F1FindsTheFocusedControlsContextElseAParentsElseTheForms) {
  Form f;
  QWidget outside;
  SetHelpContext(&outside, 77);
  EXPECT_EQ(FocusHelpContext(f.tree, &f.form), 5935);
  EXPECT_EQ(FocusHelpContext(f.inContext, &f.form), 5930);
  EXPECT_EQ(FocusHelpContext(f.inPlain, &f.form), 4015);
  EXPECT_EQ(FocusHelpContext(&f.form, &f.form), 4015);
  // This widget has a context of its own, 77, but does not belong to the form, so it counts for
  // nothing.
  EXPECT_EQ(FocusHelpContext(&outside, &f.form), 0);
  EXPECT_EQ(FocusHelpContext(nullptr, &f.form), 0);
  // With the form's own context gone, the search from inPlain through its panel finds nothing and
  // ends with 0.
  SetHelpContext(&f.form, 0);
  EXPECT_EQ(FocusHelpContext(f.inPlain, &f.form), 0);
}

TEST_F(HelpServiceTest, F1InAFormOpensTheFocusedControlsTopic) {
  Form f;
  f.form.show();
  f.tree->setFocus();
  EXPECT_TRUE(ShowFocusHelp(&f.form));
  f.inPlain->setFocus();
  EXPECT_TRUE(ShowFocusHelp(&f.form));
  InstallF1Help(&f.form);
  auto shortcuts = f.form.findChildren<QShortcut*>();
  ASSERT_EQ(shortcuts.size(), 1);
  EXPECT_EQ(shortcuts[0]->key(), QKeySequence(Qt::Key_F1));
  f.inContext->setFocus();
  // Firing the signal directly tests the connection without depending on key delivery or an active
  // window.
  emit shortcuts[0]->activated();
  ASSERT_EQ(help_.calls.size(), 3u);
  EXPECT_EQ(help_.calls[0].id, 5935);
  EXPECT_EQ(help_.calls[1].id, 4015);
  EXPECT_EQ(help_.calls[2].id, 5930);
}

TEST_F(HelpServiceTest, F1OnAHighlightedMenuCommandOpensItsTopic) {
  QMenu menu;
  QAction* rules = menu.addAction("&Rules");
  QAction* none = menu.addAction("Overall");
  QMenu* web = menu.addMenu("on the &Web");
  QAction* news = web->addAction("&Product News");
  SetHelpContext(rules, 4013);
  SetHelpContext(news, 4038);
  InstallMenuHelp(&menu);

  auto pressF1 = [](QMenu* m, QEvent::Type type = QEvent::KeyPress) {
    QKeyEvent e(type, Qt::Key_F1, Qt::NoModifier);
    // A new event starts out accepted. Clearing that first makes the returned value tell whether a
    // handler took the key.
    e.ignore();
    QApplication::sendEvent(m, &e);
    return e.isAccepted();
  };
  menu.setActiveAction(rules);
  // Qt sends this event before it tries shortcuts; accepting it makes the key arrive as an
  // ordinary key press. It must not open help yet, or one F1 would open the topic twice.
  EXPECT_TRUE(pressF1(&menu, QEvent::ShortcutOverride));  // the window's F1 shortcut stands back
  EXPECT_TRUE(help_.calls.empty());
  pressF1(&menu);
  menu.setActiveAction(none);
  EXPECT_FALSE(pressF1(&menu, QEvent::ShortcutOverride));
  pressF1(&menu);
  // InstallMenuHelp was called on the top menu only, yet the submenu answers F1 as well.
  web->setActiveAction(news);
  pressF1(web);
  ASSERT_EQ(help_.calls.size(), 2u);
  EXPECT_EQ(help_.calls[0].id, 4013);
  EXPECT_EQ(help_.calls[1].id, 4038);
}

}  // namespace
