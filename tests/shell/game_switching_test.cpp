/*
 * Tests of switching from one game to another and of what hangs on the current game: the question
 * before a running deal is given up, the Autoplay switch kept per game, the rules topic and the
 * Customize dialog. The tests on the chooser fixture write the settings they need first, because
 * starting and switching read them, then start the window and compare its state, the run state and
 * the stored settings. A deal is remembered as text, so an unchanged text shows that a refused
 * switch left the game alone. Message boxes and confirmations are recorded by the fixture, and
 * scripted steps stand in for the user in dialogs.
 */
#include <gtest/gtest.h>

#include "chooser_fixture.h"
#include "core/helpers.h"
#include "platform/screen_cursor.h"

TEST_F(ChooserTest, SwitchingWithoutARunningGameDealsTheNewGameAndAsksNothing) {
  // Confirmation is switched on so that the empty list of confirmations below comes from there
  // being no running game, not from the preference.
  Settings().WriteString("Preference", "ConfirmQuitGame", "Y");
  StartWithChooser();
  ASSERT_FALSE(Running());
  // Remembered to show that the switch leaves the screen cursor as it found it.
  const int cursor = platform::GetScreenCursor();
  EXPECT_TRUE(SwitchGame(*w, 2, "Klondike", Player(), false, 2));
  EXPECT_EQ(Game(), 2);
  EXPECT_EQ(ReadSetting(rs->settings, sb::GameNumber), "2");  // plain decimal after a switch
  EXPECT_EQ(ReadSetting(rs->settings, sb::GameName), "Klondike");
  EXPECT_TRUE(Running());
  EXPECT_TRUE(w->mnuNew->isEnabled());
  EXPECT_TRUE(dialogs.confirmations.empty());
  EXPECT_EQ(platform::GetScreenCursor(), cursor);
  // The choice is not written without WriteChoice.
  EXPECT_EQ(Settings().ReadString("Preference", "Game_TreePos", "none"), "none");
}

TEST_F(ChooserTest, ARunningGameIsAbandonedOnlyWhenThePlayerAgrees) {
  Settings().WriteString("Preference", "ConfirmQuitGame", "Y");
  StartWithChooser();
  Switch(2);
  ASSERT_TRUE(Running());
  // Kept as the reference for the two attempts below that must leave the game alone.
  const std::string deal = Deal();

  // The same game and player: nothing is asked and the deal goes on.
  EXPECT_FALSE(SwitchGame(*w, 2, "Klondike", Player(), true, 2));
  EXPECT_TRUE(dialogs.confirmations.empty());
  EXPECT_EQ(Deal(), deal);

  // Refused: game, player, deal and settings stay.
  dialogs.confirmAnswer = false;
  EXPECT_FALSE(SwitchGame(*w, 1, GameName(1), Player(), true, 2));
  EXPECT_EQ(dialogs.confirmations, std::vector<std::string>{"Quit this game?"});
  EXPECT_EQ(Game(), 2);
  EXPECT_EQ(Deal(), deal);
  EXPECT_TRUE(Running());
  // The fifth argument asked for the choice to be written, yet a refusal must come before any
  // write, so the default still comes back.
  EXPECT_EQ(Settings().ReadString("Preference", "Game_TreePos", "none"), "none");

  // Accepted: the new game is dealt and the choice stored.
  dialogs.confirmAnswer = true;
  EXPECT_TRUE(SwitchGame(*w, 1, GameName(1), Player(), true, 2));
  EXPECT_EQ(Game(), 1);
  EXPECT_TRUE(Running());
  // The defaults in these reads differ from the expected values, so a key that was never written
  // cannot pass for a stored one.
  EXPECT_EQ(Settings().ReadInteger("Preference", "Game", -5), 1);
  EXPECT_EQ(Settings().ReadString("Preference", "Game_Name", ""), GameName(1));
  EXPECT_EQ(Settings().ReadInteger("Preference", "Game_TreeNum", 0), -30);
  EXPECT_EQ(Settings().ReadInteger("Preference", "Game_TreePos", 0), -1);
}

TEST_F(ChooserTest, AnotherPlayerForTheSameGameAsksAndDealsForHim) {
  Settings().WriteString("Preference", "ConfirmQuitGame", "Y");
  StartWithChooser();
  Switch(2);
  const std::string deal = Deal();
  // The player alone differs, and that is enough to count as a switch. No answer is set here, so
  // the test relies on the fixture agreeing to the question by default.
  EXPECT_TRUE(SwitchGame(*w, 2, "Klondike", "Player 2", false, 2));
  EXPECT_EQ(dialogs.confirmations.size(), 1u);
  EXPECT_EQ(Player(), "Player 2");
  // The player is stored although the fifth argument is false: that argument holds back the choice
  // of the game, not the change of player.
  EXPECT_EQ(Settings().ReadString("Preference", "UserDefault", ""), "Player 2");
  EXPECT_TRUE(Running());
  EXPECT_NE(Deal(), deal);
  EXPECT_NE(w->windowTitle().indexOf("Klondike"), -1);
}

TEST_F(ChooserTest, NoSwitchToAGameTheCatalogueLacks) {
  StartWithChooser();
  Switch(2);
  const std::string deal = Deal();
  // Besides a negative number and two unknown ordinary ones, the list tries 8000 and 8123, which
  // lie in the region of custom game numbers such as 8001. A number there must be looked up too,
  // not accepted for its size.
  for (int game : {-1, 999, 7999, 8000, 8123}) {
    EXPECT_FALSE(SwitchGame(*w, game, "Nowhere", Player(), true, 2)) << game;
    EXPECT_EQ(Game(), 2) << game;
    EXPECT_EQ(Deal(), deal) << game;
  }
  // The refusal is silent: the caller learns of it from the false result alone.
  EXPECT_TRUE(dialogs.boxes.empty());
}

// The text holds one character per game, indexed from 0. When game + 1 is not below the length,
// the text is first filled with Y up to game + 10 characters, and then the game's own character is
// set. For game 5 and "YN" that gives 15 characters with N at index 5.
TEST(GamesAutoplayText, TheGamesCharacterIsReplacedAfterTheTextIsExtended) {
  struct Case {
    const char* games;
    int game;
    char value;
    const char* expected;
  } cases[] = {
      {"YN", 5, 'N', "YNYYYNYYYYYYYYY"},  // extended to game + 10 characters
      {"YN", 0, 'N', "NN"},               // 0 + 1 is below the length: no extension
      {"YN", 1, 'Y', "YYYYYYYYYYY"},      // 1 + 1 is not below it
      {"", 0, 'N', "NYYYYYYYYY"},
      {"YNY", 1, 'Y', "YYY"},
  };
  for (const Case& c : cases) EXPECT_EQ(GamesWithAutoplay(c.games, c.game, c.value), c.expected) << c.games << c.game;
}

TEST_F(ChooserTest, StoredSwitchesReadPerGameAndForCustomGames) {
  Settings().WriteString("Autoplay", "Games", "YN");
  // "No" reads as off just as the single letter N does, the form that the program itself writes.
  Settings().WriteString("Autoplay", "Cust_8001", "No");
  Settings().WriteString("Autoplay", "Cust_8002", "Y");
  const platform::IniFile file = Settings();
  EXPECT_TRUE(ReadGameAutoplay(file, 0));
  EXPECT_FALSE(ReadGameAutoplay(file, 1));
  EXPECT_TRUE(ReadGameAutoplay(file, 2));  // beyond the text: on
  EXPECT_FALSE(ReadGameAutoplay(file, 8001));
  EXPECT_TRUE(ReadGameAutoplay(file, 8002));
  EXPECT_TRUE(ReadGameAutoplay(file, 8003));  // no key: on
  // A missing file reads as all on.
  EXPECT_TRUE(ReadGameAutoplay(platform::IniFile(folder.File("DATA/none.dat")), 1));
}

TEST_F(ChooserTest, PerGameAutoplayIsAppliedOnEverySwitchAndStoredOnEveryChange) {
  // Scope 2 is the one in which each game has its own switch; the test after this one covers
  // scopes 1 and 3.
  Settings().WriteString("Preference", "AutoPlay_All_Games", "2");
  Settings().WriteString("Autoplay", "Games", "YYN");  // game 2 off
  StartWithChooser();
  Switch(2);
  EXPECT_FALSE(w->mnuAutoPlay->isChecked());
  EXPECT_FALSE(w->tbAutoPlay->isChecked());
  // Applying runs the command, which stores the (same) switch back: the text grows.
  EXPECT_EQ(Settings().ReadString("Autoplay", "Games", ""), "YYNYYYYYYYYY");
  Switch(1);
  EXPECT_TRUE(w->mnuAutoPlay->isChecked());
  EXPECT_TRUE(w->tbAutoPlay1->isChecked());
  // Switching the command off for game 1 stores it for game 1 only.
  w->mnuAutoPlayClick();
  // Index 1 turns to N while index 2 keeps the N of game 2. The text already has 12 characters, so
  // it does not grow again.
  EXPECT_EQ(Settings().ReadString("Autoplay", "Games", ""), "YNNYYYYYYYYY");
  Switch(2);  // off for both: nothing to change
  EXPECT_FALSE(w->mnuAutoPlay->isChecked());
  w->mnuAutoPlayClick();
  // The click turned Autoplay on for game 2, the current one, so index 2 becomes Y and game 1
  // keeps its N.
  EXPECT_EQ(Settings().ReadString("Autoplay", "Games", ""), "YNYYYYYYYYYY");
  Switch(1);
  EXPECT_FALSE(w->mnuAutoPlay->isChecked());
  Switch(2);
  EXPECT_TRUE(w->mnuAutoPlay->isChecked());
  // A custom game's switch has its own key.
  w->mnuAutoPlayClick();
  // Stores the window's present state, which the click has just made off, under the number given
  // rather than under that of the current game 2.
  WriteGameAutoplay(*w, 8005);
  EXPECT_EQ(Settings().ReadString("Autoplay", "Cust_8005", ""), "N");
  EXPECT_EQ(Settings().ReadString("Autoplay", "Games", ""), "YNNYYYYYYYYY");
}

TEST_F(ChooserTest, OtherAutoplayScopesNeitherReadNorWriteTheSwitchOfAGame) {
  for (const char* scope : {"1", "3"}) {
    SCOPED_TRACE(scope);
    Settings().WriteString("Preference", "AutoPlay_All_Games", scope);
    // Three characters make any write for game 2 visible: 2 + 1 is not below 3, so even storing
    // the same N would lengthen the text to 12.
    Settings().WriteString("Autoplay", "Games", "NNN");
    StartWithChooser();
    const bool before = w->mnuAutoPlay->isChecked();
    Switch(2);
    EXPECT_EQ(w->mnuAutoPlay->isChecked(), before);
    w->mnuAutoPlayClick();
    EXPECT_EQ(Settings().ReadString("Autoplay", "Games", ""), "NNN");
    // The next round starts afresh, so the window goes first and the globals it worked on after
    // it.
    w.reset();
    FreeGlobals(rs);
  }
}

TEST_F(ChooserTest, TheRulesTopicOfTheCurrentGameInTheRulesWindow) {
  RecordingHelp help;
  // The catalogue has no game 999, so the window starts without a current game.
  Settings().WriteInteger("Preference", "Game", 999);
  StartWithChooser();
  const std::string helpFile = platform::ApplicationHelpFile();
  ShowRulesHelp(*rs, -1);  // no game yet: nothing
  EXPECT_TRUE(help.topics.empty());
  Switch(27);
  ShowRulesHelp(*rs, -1);  // Help > Rules
  ASSERT_EQ(help.topics.size(), 1u);
  EXPECT_EQ(help.topics[0].window, "rules");
  // The topic is 3000 plus the game number: 3027 for game 27, and 3005 for game 5 below.
  EXPECT_EQ(help.topics[0].id, 3027);
  // Showing the topic must leave the application's help file setting as it was.
  EXPECT_EQ(platform::ApplicationHelpFile(), helpFile);
  WriteSetting(rs->settings, sb::GameNumber, "8001");  // a custom game has no rules topic
  ShowRulesHelp(*rs, -1);
  EXPECT_EQ(help.topics.size(), 1u);
  // The chooser's Rules button shows the selected game's rules.
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    c.trvGames->setCurrentItem(c.GameNode(5));
    c.btnRules->click();
    return platform::mrCancel;
  });
  w->mnuOpenClick();
  ASSERT_EQ(help.topics.size(), 2u);
  EXPECT_EQ(help.topics[1].id, 3005);
  EXPECT_EQ(help.topics[1].window, "rules");
}

TEST_F(ChooserTest, TheCustomizeDialogIsMadeUnderTheHourglassAndShownWithTheCursorBack) {
  StartWithChooser();
  // A known cursor is set first, so that the default seen while the dialog is shown means it was
  // put back.
  platform::SetScreenCursor(platform::crDefault);
  int cursorWhileMade = 0, cursorWhileShown = 1;
  runner.steps.push_back([&](QDialog&) {
    cursorWhileShown = platform::GetScreenCursor();
    return platform::mrOk;
  });
  // The dialog comes from a callback, which lets the test look at the cursor at the very moment of
  // construction.
  ShowCustomizeDialog(w.get(), 0, [&](QWidget* owner) {
    cursorWhileMade = platform::GetScreenCursor();
    auto form = std::make_unique<QDialog>(owner);
    form->setObjectName("frmCustomize");
    EXPECT_EQ(owner, w.get());
    return form;
  });
  EXPECT_EQ(cursorWhileMade, platform::crHourGlass);
  EXPECT_EQ(cursorWhileShown, platform::crDefault);
  EXPECT_EQ(runner.shown, std::vector<std::string>{"frmCustomize"});
}
