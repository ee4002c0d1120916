/*
 * Checks the game chooser, first its tables of images, texts and name order as plain functions,
 * then the form as the main window's open command brings it up. Each form test starts the program,
 * queues a step in the scripted runner and calls mnuOpenClick. The step receives the form, acts as
 * the user and returns the modal result; settings, player and current game are then checked after
 * the command. Expectations inside a step run only if the form really opens. The window keeps one
 * chooser, so what a step leaves in it is there at the next opening.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "chooser_fixture.h"
#include "core/resources.h"
#include "engine/statistics_store.h"
#include "platform/text.h"

namespace {

QTreeWidgetItem* AllGames(TfrmOpenGame& c) { return c.CategoryNode(kCategoryAllGames); }

// A text that cannot be converted becomes "?", which matches no expected text, so the check fails
// with a readable value.
std::string Text(const QLabel* l) { return platform::FromQt(l->text()).value_or("?"); }

}  // namespace

TEST(ChooserTables, TheImageListAndTheTypeTableAgree) {
  const std::vector<std::string> names = ChooserImageNames();
  // Stops here if the size is wrong, since entries up to index 86 are read below.
  ASSERT_EQ(names.size(), 87u);
  EXPECT_EQ(names[0], "TREE1");
  EXPECT_EQ(names[11], GameTypeBitmapName(2));
  EXPECT_EQ(names[35], "TREE5_ORIGINAL_TYPE");
  EXPECT_EQ(names[86], GameTypeBitmapName(23) + "_NOWIN");
  // Every row's three images are its type's picture, with _WIN and _NOWIN.
  ASSERT_EQ(ChooserTypeTable().size(), 23u);
  // The rows hold positions in the image list, so a name inserted in the middle would shift the
  // pictures of later types. The loop ties each position to its name.
  for (const ChooserTypeRow& r : ChooserTypeTable()) {
    // Type 800 is outside the naming rule and has a picture name of its own.
    const std::string base = r.type == 800 ? "TREE5_CUSTOMIZED_GAMES" : GameTypeBitmapName(r.type);
    EXPECT_EQ(names[size_t(r.normal)], base) << r.type;
    EXPECT_EQ(names[size_t(r.won)], base + "_WIN") << r.type;
    EXPECT_EQ(names[size_t(r.lost)], base + "_NOWIN") << r.type;
  }
}

TEST(ChooserTables, DescriptionTexts) {
  struct Texts {
    std::string decks, gameTime, difficulty, skill, chance, redeals;
  };
  // The word for the chance comes from its code and the odds from won and played: 1 and 8 give
  // "about 1 in 8", and played 0 leaves the odds out. The first pass is no redeal, so 3 passes
  // give "2", while 0 and 1 both give "0" and -1 is unlimited. 104 cards make two decks. A code
  // with no text, such as 7, -1 or 9 in the last case, gives an empty string.
  struct Case {
    std::array<int, 8> rows;  // time, difficulty, skill, chance, won, played, passes, cards
    Texts expected;
  } cases[] = {
      {{1, 0, 2, 2, 1, 3, -1, 52}, {"1", "Medium", "Easy", "Moderate", "Medium (about 1 in 3)", "Unlimited"}},
      {{0, 2, 4, 4, 1, 8, 3, 104}, {"2", "Long", "Hard", "Chance only", "Very low (about 1 in 8)", "2"}},
      {{2, 1, 0, 0, 9, 0, 0, 52}, {"1", "Quick", "Medium", "Difficult", "Very high", "0"}},
      {{7, -1, 9, 9, 0, 0, 1, 52}, {"1", "", "", "", "", "0"}},
  };
  for (const Case& c : cases) {
    const GameDescription d = DescribeGame(c.rows);
    EXPECT_EQ(d.decks, c.expected.decks);
    EXPECT_EQ(d.gameTime, c.expected.gameTime);
    EXPECT_EQ(d.difficulty, c.expected.difficulty);
    EXPECT_EQ(d.skill, c.expected.skill);
    EXPECT_EQ(d.chance, c.expected.chance);
    EXPECT_EQ(d.redeals, c.expected.redeals);
  }
  EXPECT_EQ(DescribeGame({7, 0, 0, 0, 0, 0, 0, 52}).timeIcon, "");  // the icon stays as it was
  EXPECT_EQ(DescribeGame({2, 0, 0, 0, 0, 0, 0, 52}).timeIcon, "PROG_TIME_QUICK");
}

TEST(ChooserTables, OneCaseFoldedOrderForEveryList) {
  // A comparison of raw bytes would put all the capitals first. Folded, "aces" comes before "Aces
  // Up" as its beginning. "b" and "B" differ only in case and come out as "B", "b" against their
  // input order, so the comparison itself settles such ties.
  std::vector<std::string> names = {"b", "B", "a", "Aces Up", "aces", "Zebra", "zeb"};
  std::stable_sort(names.begin(), names.end(), platform::NameLess);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "aces", "Aces Up", "B", "b", "zeb", "Zebra"}));
}

TEST_F(ChooserTest, TheFirstShowingListsEveryGameInOrderAndSelectsTheCurrentOne) {
  StartWithChooser();
  Switch(2);
  // Counts the runs of the step; without it the test would pass even if the chooser never opened.
  int shown = 0;
  runner.steps.push_back([&](QDialog& form) {
    ++shown;
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    QTreeWidgetItem* all = AllGames(c);
    EXPECT_EQ(all->text(0), kAllGamesCaption);
    EXPECT_TRUE(all->isExpanded());
    // Every catalogue game once, in the one name order, each with its type's normal image.
    std::vector<std::string> names;
    for (int i = 0; i < all->childCount(); ++i) {
      QTreeWidgetItem* node = all->child(i);
      // The node carries its game number, which leads back to the catalogue for the name and the
      // type.
      const int game = TfrmOpenGame::StateIndex(node);
      names.push_back(platform::FromQt(node->text(0)).value_or(""));
      EXPECT_EQ(names.back(), GameName(game));
      for (const ChooserTypeRow& r : ChooserTypeTable())
        if (r.type == GetGameType(rs->gamesCatalog, game)) {
          EXPECT_EQ(TfrmOpenGame::ImageIndex(node), r.normal) << game;
        }
      // Positions count from the top of the tree, where the category is 0, so child 0 is at 1.
      EXPECT_EQ(TfrmOpenGame::AbsoluteIndex(node), i + 1);
    }
    // Blank catalogue entries are not games. Comparing the count with the nodes shows that no game
    // was left out or listed twice, which the name checks alone would not tell.
    size_t games = 0;
    for (const std::string& e : rs->gamesCatalog.entries)
      if (!TrimTrailingSpaces(e).empty()) ++games;
    EXPECT_EQ(names.size(), games);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), platform::NameLess));
    EXPECT_EQ(c.SelectedCode(), 2);
    EXPECT_EQ(c.SelectedText(), "Klondike");
    EXPECT_TRUE(c.btnOK->isEnabled());
    testing_support::SaveShot(c, "chooser");
    return platform::mrCancel;
  });
  w->mnuOpenClick();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Game(), 2);  // Cancel: no switch
}

TEST_F(ChooserTest, AGameTheCatalogueLacksLeavesNothingSelectedAndOKDisabled) {
  Settings().WriteInteger("Preference", "Game", 999);
  StartWithChooser();
  // The start turns the unknown 999 into a negative number. If it did not, the checks below would
  // be about a chooser with a current game.
  ASSERT_LT(Game(), 0);
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    EXPECT_LT(c.SelectedCode(), 0);
    EXPECT_FALSE(c.btnOK->isEnabled());
    EXPECT_FALSE(c.btnRules->isEnabled());
    // isHidden looks at the panel's own state, whether or not the form around it is on screen.
    EXPECT_TRUE(c.pnlDescGame->isHidden());
    return platform::mrCancel;
  });
  w->mnuOpenClick();
  // Closed without a game: the game commands stay off.
  EXPECT_FALSE(w->mnuNew->isEnabled());
}

TEST_F(ChooserTest, TheDescriptionShowsTheGamesData) {
  StartWithChooser();
  // Fetched before the command runs; the command then shows this same form, so the step can work
  // through c.
  TfrmOpenGame& c = GameChooser(*w);
  runner.steps.push_back([&](QDialog& form) {
    form.show();
    struct Case {
      int game;
      const char *decks, *time, *difficulty, *skill, *chance, *redeals;
    } cases[] = {
        {2, "1", "Medium", "Easy", "Moderate", "Medium (about 1 in 3)", "Unlimited"},
        {4, "2", "Long", "Easy", "Moderate", "Medium (about 1 in 3)", "1"},
        {5, "2", "Long", "Medium", "Mostly skill", "Low (about 1 in 8)", "0"},
        {10, "1", "Quick", "Easy", "Moderate", "Low (about 1 in 8)", "0"},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.game);
      // Changing the current node is what fills the labels, so each case is a fresh selection on
      // the open form.
      c.trvGames->setCurrentItem(c.GameNode(k.game));
      EXPECT_FALSE(c.pnlDescGame->isHidden());
      EXPECT_EQ(Text(c.lblGameName), GameName(k.game));
      EXPECT_EQ(Text(c.lblDecks), k.decks);
      EXPECT_EQ(Text(c.lblGameTime), k.time);
      EXPECT_EQ(Text(c.lblDiffRules), k.difficulty);
      EXPECT_EQ(Text(c.lblSkill), k.skill);
      EXPECT_EQ(Text(c.lblDiffWin), k.chance);
      EXPECT_EQ(Text(c.lblRedeal), k.redeals);
      EXPECT_FALSE(c.imgGameTime->pixmap().isNull());
      EXPECT_FALSE(c.imgSkill->pixmap().isNull());
    }
    // A category shows no description.
    c.trvGames->setCurrentItem(AllGames(c));
    EXPECT_TRUE(c.pnlDescGame->isHidden());
    EXPECT_FALSE(c.btnOK->isEnabled());
    return platform::mrCancel;
  });
  w->mnuOpenClick();
}

TEST_F(ChooserTest, ThePreviewIsTheGamesPictureOverTheGreenBackdrop) {
  StartWithChooser();
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    for (int game : {1, 2, 12}) {
      SCOPED_TRACE(game);
      c.trvGames->setCurrentItem(c.GameNode(game));
      // Brought to one pixel format so that the comparison does not depend on the depth of the
      // pixmap.
      const QImage shown = c.imgGame->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(shown.size(), QSize(kPreviewWidth, kPreviewHeight));
      QImage picture;
      // The resource name has four digits: game 2 is GAME0002. Without such a resource the picture
      // stays null and only the backdrop is checked.
      if (LoadResBitmap(rs->state, picture, "GAME" + IntToZeroPadded(game, 4))) {
        // Every pixel of the picture but its key colour is shown, centred at the top.
        const int left = (kPreviewWidth - picture.width()) / 2;
        // The top left pixel gives the transparent colour. Pixels of that colour show the backdrop
        // and are left out of the comparison.
        const QRgb key = picture.pixel(0, 0);
        int compared = 0;
        // Every seventh pixel in both directions is enough to notice a shift or a wrong picture.
        // The top byte is masked off because it holds no colour.
        for (int y = 0; y < picture.height(); y += 7)
          for (int x = 0; x < picture.width(); x += 7)
            if (picture.pixel(x, y) != key) {
              if ((shown.pixel(left + x, y) & 0xFFFFFF) == (picture.pixel(x, y) & 0xFFFFFF)) ++compared;
              else ADD_FAILURE() << x << "," << y;
            }
        // Guards against a comparison that passes because nearly every sampled pixel had the key
        // colour.
        EXPECT_GT(compared, 50);
      }
      // The backdrop: green at the top, near black at the bottom (where no picture reaches).
      if (picture.isNull() || picture.height() < kPreviewHeight - 1) {
        const QColor bottom(shown.pixel(2, kPreviewHeight - 1));
        EXPECT_LT(bottom.green(), 24);
      }
      // A centred picture at least two pixels narrower than the preview leaves column 0 free, so
      // the corner shows the backdrop. A wider one could cover it, and the check is skipped.
      if (picture.isNull() || picture.width() < kPreviewWidth - 1) {
        const QColor top(shown.pixel(0, 0));
        EXPECT_GT(top.green(), 120);
        EXPECT_EQ(top.red(), 0);
      }
    }
    testing_support::SaveShot(c, "chooser_preview");
    return platform::mrCancel;
  });
  w->mnuOpenClick();
}

TEST_F(ChooserTest, OKStoresTheChoiceAndTheGameIsSwitchedTo) {
  StartWithChooser();
  int treePos = -1;
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    // OK on the category is refused with its message.
    c.trvGames->setCurrentItem(AllGames(c));
    // The handlers are called directly because the OK button is disabled on a category and a click
    // would do nothing. They check the selection themselves, with one message each.
    c.btnOKClick();
    c.btnRulesClick();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Open a game", "Select a game"}));
    EXPECT_FALSE(c.GameChosen);
    QTreeWidgetItem* node = c.GameNode(4);
    c.trvGames->setCurrentItem(node);
    // Noted while the form is open, to be compared with the tree position that OK stores.
    treePos = TfrmOpenGame::AbsoluteIndex(node);
    c.chkWonLost->setChecked(true);
    c.btnOK->click();
    EXPECT_TRUE(c.GameChosen);
    return form.result();
  });
  w->mnuOpenClick();
  EXPECT_EQ(Settings().ReadInteger("Preference", "Game", -5), 4);
  EXPECT_EQ(Settings().ReadString("Preference", "Game_Name", ""), GameName(4));
  EXPECT_EQ(Settings().ReadInteger("Preference", "Game_TreeNum", 0), -30);
  EXPECT_EQ(Settings().ReadInteger("Preference", "Game_TreePos", 0), treePos);
  EXPECT_EQ(Settings().ReadString("Preference", "Open_Show_Won_Lost", ""), "Y");
  EXPECT_EQ(Game(), 4);
  EXPECT_TRUE(Running());
  // Left set, it would make the next opening look as if a game had already been chosen.
  EXPECT_FALSE(GameChooser(*w).GameChosen);  // reset by the command
  // The same form comes again, with its tree as it was left.
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    EXPECT_EQ(c.SelectedCode(), 4);
    EXPECT_TRUE(c.chkWonLost->isChecked());
    return platform::mrCancel;
  });
  w->mnuOpenClick();
  EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmOpenGame", "frmOpenGame"}));
  // Two openings but one form: the command must reuse the chooser, or the tree and the tick would
  // not be kept.
  EXPECT_EQ(w->findChildren<TfrmOpenGame*>().size(), 1);
}

TEST_F(ChooserTest, ThePlayerComboChangesTheCurrentPlayerOnlyWhileTheChooserIsOpen) {
  StartWithChooser();
  Switch(2);
  ASSERT_EQ(Player(), "Player 1");
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    EXPECT_EQ(c.cboPlayers->count(), 3);
    EXPECT_EQ(c.cboPlayers->currentText(), "Player 1");
    // Setting the index in code does not emit activated, which Qt sends for a user's choice, so
    // the signal is sent by hand.
    c.cboPlayers->setCurrentIndex(1);
    emit c.cboPlayers->activated(1);
    EXPECT_EQ(Player(), "Player 2");
    return platform::mrCancel;
  });
  w->mnuOpenClick();
  // The choice took effect at once while the form was open, and Cancel has to take it back.
  EXPECT_EQ(Player(), "Player 1");
  // Chosen with OK, the other player plays the game.
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    c.cboPlayers->setCurrentIndex(2);
    emit c.cboPlayers->activated(2);
    c.btnOK->click();
    return form.result();
  });
  w->mnuOpenClick();
  EXPECT_EQ(Player(), "Player 3");
  // OK also makes the chosen player the stored default, so the choice outlasts this run.
  EXPECT_EQ(Settings().ReadString("Preference", "UserDefault", ""), "Player 3");
}

TEST_F(ChooserTest, WonAndLostMarksFollowThePlayersCounters) {
  StartWithChooser();
  Switch(2);
  // Game 2 gets a win and game 4 a loss, while game 5 stays without a result, so the three kinds
  // of image can be told apart.
  ASSERT_TRUE(AddResult(2, "Player 1", true));
  ASSERT_TRUE(AddResult(4, "Player 1", false));
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    auto image = [&](int game) { return TfrmOpenGame::ImageIndex(c.GameNode(game)); };
    // Finds the image row through the game's type, so the expected images follow the table instead
    // of being fixed numbers.
    auto row = [&](int game) {
      for (const ChooserTypeRow& r : ChooserTypeTable())
        if (r.type == GetGameType(rs->gamesCatalog, game)) return r;
      return ChooserTypeRow{};
    };
    EXPECT_EQ(image(2), row(2).normal);  // unticked: every game its normal image
    c.chkWonLost->click();
    EXPECT_EQ(image(2), row(2).won);
    EXPECT_EQ(image(4), row(4).lost);
    EXPECT_EQ(image(5), row(5).normal);
    // Another player has no results.
    c.cboPlayers->setCurrentIndex(1);
    emit c.cboPlayers->activated(1);
    EXPECT_EQ(image(2), row(2).normal);
    c.cboPlayers->setCurrentIndex(0);
    emit c.cboPlayers->activated(0);
    // The end of a game refreshes its node.
    EXPECT_TRUE(AddResult(5, "Player 1", true));
    // The counters changed behind the open form, so its node has to be told. The call names one
    // game and refreshes that node.
    hooks.refreshGameNodeIcons(5);
    EXPECT_EQ(image(5), row(5).won);
    c.chkWonLost->click();
    EXPECT_EQ(image(2), row(2).normal);
    return platform::mrCancel;
  });
  w->mnuOpenClick();
}

TEST_F(ChooserTest, OpenASavedGameHidesTheChooserAndClosesItOnlyOverARunningDeal) {
  StartWithChooser();
  // No deal: the form shows again (and stays in its showing).
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    c.btnOpen->click();
    EXPECT_TRUE(c.isVisible());
    return platform::mrCancel;
  });
  w->mnuOpenClick();
  Switch(2);
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    // With a deal running the form goes away, yet GameChosen stays false, so the command must not
    // switch and game 2 goes on.
    c.btnOpen->click();
    EXPECT_FALSE(c.isVisible());
    EXPECT_FALSE(c.GameChosen);
    return form.result();
  });
  w->mnuOpenClick();
  EXPECT_EQ(Game(), 2);
  EXPECT_TRUE(Running());
}

TEST_F(ChooserTest, OnAScreenOf256ColoursThePreviewBackdropIsFlatGreen) {
  StartWithChooser();
  // Changed after the start, so the main window was set up with the usual depth and the chooser
  // alone is opened with 8 bits.
  screen.bitsPerPixel = 8;
  platform::SetScreenOverride(&screen);
  runner.steps.push_back([&](QDialog& form) {
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    c.trvGames->setCurrentItem(c.GameNode(2));
    // Unticking the preview leaves the backdrop alone: solid green, no gradient.
    c.chkPreview->click();
    const QImage shown = c.imgGame->pixmap().toImage();
    // One point near the top and one in the last row have the same green; a gradient would make
    // the lower one darker.
    EXPECT_EQ(QColor(shown.pixel(kPreviewWidth / 2, 20)), QColor(0, 128, 0));
    EXPECT_EQ(QColor(shown.pixel(1, kPreviewHeight - 1)), QColor(0, 128, 0));
    return platform::mrCancel;
  });
  w->mnuOpenClick();
  // The depth is put back and handed over again, so that nothing after this test works with 256
  // colours.
  screen.bitsPerPixel = 32;
  platform::SetScreenOverride(&screen);
}
