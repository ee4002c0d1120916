/*
 * Drives the help windows end to end: a small help file is encoded into a temporary folder, topics
 * or contents are asked for through one HelpWindows object, and the viewer found under a window
 * name is questioned about its topic, history and index. Clicks and keys go to the real Qt widgets
 * with no event loop running, so their handlers must act before the call returns. Failures to read
 * a file appear as recorded message boxes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>

#include <cstdlib>

#include "platform/help_viewer.h"
#include "platform/help_fixture.h"
#include "support/fakes.h"

using namespace platform;

namespace {

// Members are destroyed in reverse order, so the viewers in help_ go before the dialog recorder
// and the folder that holds their file.
class HelpViewerTest : public testing::Test {
 protected:
  void SetUp() override { folder_.Write("trivanto.hlp", EncodeHelpFile(help_fixture::SmallHelp())); }
  std::string File() const { return folder_.File("trivanto.hlp"); }

  // Pictures of the viewer for a look by eye, when a folder is named for them.
  static void Keep(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("MIRTELLO_HELP_SHOTS")) w->grab().save(QString(dir) + "/" + name);
  }

  testing_support::TempFolder folder_;
  testing_support::RecordingDialogs dialogs_;
  HelpWindows help_;
};

TEST_F(HelpViewerTest, OpensATopicInItsNamedWindowAndReusesIt) {
  help_.ShowTopic(File(), "rules", 3001);
  HelpViewer* rules = help_.Window("rules");
  ASSERT_TRUE(rules);
  EXPECT_TRUE(rules->isVisible());
  EXPECT_EQ(rules->CurrentTopic(), 3001);
  EXPECT_EQ(rules->CurrentTitle(), "Freecell");
  EXPECT_EQ(rules->windowTitle(), "Freecell - Mirtello Help");
  EXPECT_NE(rules->Browser()->toPlainText().indexOf("alternating colours"), -1);
  // Window() looks a name up and creates nothing: proc stays null until a topic is opened in it
  // below.
  EXPECT_FALSE(help_.Window("proc"));

  help_.ShowTopic(File(), "rules", 3002);
  EXPECT_EQ(help_.Window("rules"), rules);
  EXPECT_EQ(rules->CurrentTopic(), 3002);
  help_.ShowTopic(File(), "proc", 4014);
  ASSERT_TRUE(help_.Window("proc"));
  EXPECT_NE(help_.Window("proc"), rules);
  EXPECT_EQ(rules->CurrentTopic(), 3002);
  // Without a window name the topic's own window is taken; names are compared without case.
  help_.ShowTopic(File(), "", 3001);
  EXPECT_EQ(rules->CurrentTopic(), 3001);
  help_.ShowTopic(File(), "RULES", 3002);
  EXPECT_EQ(rules->CurrentTopic(), 3002);
  help_.ShowTopic(File(), "rules", 3001);
  EXPECT_TRUE(dialogs_.boxes.empty());
  rules->resize(640, 420);
  Keep(rules, "help_rules.png");
}

TEST_F(HelpViewerTest, ContentsOpensWithTheIndex) {
  help_.ShowContents(File(), "");
  HelpViewer* proc = help_.Window("proc");
  ASSERT_TRUE(proc);
  EXPECT_EQ(proc->CurrentTopic(), 1);
  EXPECT_TRUE(proc->IndexShown());
  EXPECT_NE(proc->Browser()->toPlainText().indexOf("Klondike rules"), -1);
  // The keywords are merged into one sorted list; the search test relies on this order when it
  // steps down from an entry.
  EXPECT_EQ(proc->IndexEntries(),
            (QStringList{"Background", "Card back", "Contents", "Customize", "Deal", "Freecell", "Freecell games",
                         "Klondike", "Klondike games", "Mirtello Help", "New game"}));
  proc->resize(700, 460);
  Keep(proc, "help_contents.png");
}

TEST_F(HelpViewerTest, AMissingTopicSaysSo) {
  help_.ShowTopic(File(), "proc", 9999);
  HelpViewer* proc = help_.Window("proc");
  ASSERT_TRUE(proc);
  // A missing topic still gets a window, with a page of its own that counts as topic 0.
  EXPECT_EQ(proc->CurrentTopic(), 0);
  EXPECT_EQ(proc->CurrentTitle(), "Topic not found");
  EXPECT_NE(proc->Browser()->toPlainText().indexOf("no topic 9999"), -1);
  // Its link leads to the contents.
  emit proc->Browser()->anchorClicked(QUrl("topic:contents"));
  EXPECT_EQ(proc->CurrentTopic(), 1);
  EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(HelpViewerTest, LinksBackAndForward) {
  help_.ShowTopic(File(), "proc", 1);
  HelpViewer* v = help_.Window("proc");
  ASSERT_TRUE(v);
  // The history runs 1, 4014, 3001. Two steps back reach 1 with nothing before it, and one step
  // forward gives 4014 again.
  EXPECT_FALSE(v->CanGoBack());
  emit v->Browser()->anchorClicked(QUrl("topic:4014"));
  EXPECT_EQ(v->CurrentTopic(), 4014);
  emit v->Browser()->anchorClicked(QUrl("topic:3001"));
  EXPECT_EQ(v->CurrentTopic(), 3001);
  v->Back();
  EXPECT_EQ(v->CurrentTopic(), 4014);
  v->Back();
  EXPECT_EQ(v->CurrentTopic(), 1);
  EXPECT_FALSE(v->CanGoBack());
  EXPECT_TRUE(v->CanGoForward());
  v->Forward();
  EXPECT_EQ(v->CurrentTopic(), 4014);
  // Nothing but the file's own topics is followed or loaded.
  emit v->Browser()->anchorClicked(QUrl("https://example.org/"));
  emit v->Browser()->anchorClicked(QUrl("file:///etc/passwd"));
  EXPECT_EQ(v->CurrentTopic(), 4014);
  // QTextBrowser calls loadResource for pages and pictures without a click, so the refusal has to
  // hold here too. An invalid QVariant means nothing was loaded.
  EXPECT_FALSE(v->Browser()->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/passwd")).isValid());
  EXPECT_FALSE(v->Browser()->loadResource(QTextDocument::HtmlResource, QUrl("file:///etc/passwd")).isValid());
}

TEST_F(HelpViewerTest, IndexSearchSelectsAndOpens) {
  help_.ShowContents(File(), "proc");
  HelpViewer* v = help_.Window("proc");
  ASSERT_TRUE(v);
  // Both Klondike and Klondike games begin with klon; the first in list order wins. Case and outer
  // blanks are ignored, as the next search shows.
  EXPECT_EQ(v->SearchIndex("klon"), "Klondike");
  EXPECT_EQ(v->SearchIndex("  CARD "), "Card back");
  EXPECT_EQ(v->SearchIndex("games"), "Freecell games");  // no entry begins with it: the first that holds it
  ASSERT_TRUE(v->OpenSelectedIndexEntry());
  EXPECT_EQ(v->CurrentTopic(), 3001);
  EXPECT_EQ(v->SearchIndex("card b"), "Card back");
  ASSERT_TRUE(v->OpenSelectedIndexEntry());
  EXPECT_EQ(v->CurrentTopic(), 1019);
  // The arrow keys in the search box walk the list.
  auto* search = v->findChild<QLineEdit*>("help_search");
  ASSERT_TRUE(search);
  // sendEvent delivers at once and takes no ownership, so the event can live on the stack and the
  // box needs no focus.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(search, &down);
  ASSERT_TRUE(v->OpenSelectedIndexEntry());
  EXPECT_EQ(v->CurrentTopic(), 1);  // "Contents", after "Card back"
  EXPECT_EQ(v->SearchIndex("zzz"), "");
  // A search without a hit clears the selection, so there is nothing to open and the topic stays.
  EXPECT_FALSE(v->OpenSelectedIndexEntry());
  EXPECT_EQ(v->CurrentTopic(), 1);
}

TEST_F(HelpViewerTest, IndexEntriesThatTopicsShareNameTheTopic) {
  HelpFileData d = help_fixture::SmallHelp();
  // Index 2 is topic 3001, and New game already has this keyword. With two owners the plain word
  // would be ambiguous, so each entry adds its topic's title in brackets.
  d.topics[2].keywords.push_back("Deal");
  folder_.Write("shared.hlp", EncodeHelpFile(d));
  help_.ShowContents(folder_.File("shared.hlp"), "proc");
  QStringList entries = help_.Window("proc")->IndexEntries();
  EXPECT_TRUE(entries.contains("Deal (New game)"));
  EXPECT_TRUE(entries.contains("Deal (Freecell)"));
}

TEST_F(HelpViewerTest, AMissingOrDamagedFileIsAMessageAndNoWindow) {
  help_.ShowTopic(folder_.File("none.hlp"), "rules", 3001);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].icon, BoxIcon::Error);
  EXPECT_NE(dialogs_.boxes[0].text.find("none.hlp\" was not found"), std::string::npos) << dialogs_.boxes[0].text;

  std::string bytes = EncodeHelpFile(help_fixture::SmallHelp());
  // Dropping the last 20 bytes leaves a file that exists but can't be decoded, which gives a
  // different message from a missing one.
  folder_.Write("bad.hlp", bytes.substr(0, bytes.size() - 20));
  help_.ShowContents(folder_.File("bad.hlp"), "");
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  EXPECT_NE(dialogs_.boxes[1].text.find("is damaged and cannot be shown"), std::string::npos) << dialogs_.boxes[1].text;
  EXPECT_FALSE(help_.Window("rules"));
  EXPECT_FALSE(help_.Window("proc"));

  help_.ShowTopic("", "proc", 1);  // no help file set
  EXPECT_EQ(dialogs_.boxes.size(), 3u);
}

TEST_F(HelpViewerTest, AChangedFileIsReadAgain) {
  help_.ShowTopic(File(), "rules", 3001);
  HelpFileData d = help_fixture::SmallHelp();
  d.topics[2].title = "Freecell, as changed";
  // The path gets new content while its viewer is open. Asking for the topic already on show must
  // still read the file, or the old title would remain.
  folder_.Write("trivanto.hlp", EncodeHelpFile(d));
  help_.ShowTopic(File(), "rules", 3001);
  EXPECT_EQ(help_.Window("rules")->CurrentTitle(), "Freecell, as changed");
}

TEST_F(HelpViewerTest, HelpAskedForFromAModalDialogIsNotBlockedByIt) {
  QDialog dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  help_.ShowTopic(File(), "rules", 3001);
  HelpViewer* v = help_.Window("rules");
  ASSERT_TRUE(v);
  // An application-modal dialog blocks input to other windows. The viewer becomes modal itself
  // and, shown later, can be used above it.
  EXPECT_EQ(v->windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(v->isVisible());
  v->close();
  dialog.close();
  help_.ShowTopic(File(), "rules", 3002);
  // Qt applies a changed modality when a window is next shown, so the viewer was closed first.
  // Closing hides it without deleting it, which keeps v valid.
  EXPECT_EQ(v->windowModality(), Qt::NonModal);
  EXPECT_TRUE(v->isVisible());
}

}  // namespace
