#include <gtest/gtest.h>

#include "chooser_fixture.h"
#include "core/stat_files.h"
#include "engine/statistics_store.h"

namespace {

// A step that acts on the shown player list and then closes it as its Close button does.
using PlayersAction = std::function<void(TfrmPlayers&)>;
testing_support::ScriptedModalRunner::Step OnPlayers(PlayersAction action) {
  return [action](QDialog& form) {
    auto& p = static_cast<TfrmPlayers&>(form);
    p.show();
    action(p);
    if (p.isVisible()) p.btnAnnulla->click();
    return form.result();
  };
}
// A step that types a name into the name dialog and presses OK (or Cancel).
testing_support::ScriptedModalRunner::Step Name(const QString& text, bool ok = true) {
  return [text, ok](QDialog& form) {
    auto& d = static_cast<TfrmPlayers2&>(form);
    d.edtOperatore->setText(text);
    (ok ? d.btnOK : d.btnAnnulla)->click();
    return form.result();
  };
}

std::vector<std::string> Listed(const TfrmPlayers& p) { return p.Players(); }

}  // namespace

TEST_F(ChooserTest, OpeningAndClosingWithoutAChangeWritesOnlyTheCurrentPlayer) {
  StartWithChooser();
  Settings().WriteString("Users", "User002", "zoe");  // order in the file: Player 1, zoe, Player 3
  Settings().WriteString("Preference", "UserDefault", "");
  runner.steps.push_back(OnPlayers([&](TfrmPlayers& p) {
    EXPECT_EQ(Listed(p), (std::vector<std::string>{"Player 1", "Player 3", "zoe"}));
    EXPECT_EQ(p.Selected(), 0);
    EXPECT_TRUE(p.btnOK->isEnabled());
  }));
  w->mnuPlayers->trigger();
  EXPECT_EQ(Settings().ReadString("Users", "User002", ""), "zoe");  // not rewritten in list order
  EXPECT_EQ(Settings().ReadString("Preference", "UserDefault", ""), "Player 1");
  EXPECT_EQ(Player(), "Player 1");
}

TEST_F(ChooserTest, AddingRefusesEmptyDuplicateAndUnstorableNames) {
  StartWithChooser();
  runner.steps.push_back(OnPlayers([&](TfrmPlayers& p) {
    p.btnNuovo->click();
    // Letter case does not part names in the order; the plain text orders equal ones.
    EXPECT_EQ(Listed(p), (std::vector<std::string>{"Player 1", "player 1", "Player 2", "Player 3"}));
    EXPECT_EQ(p.Selected(), 1);
  }));
  runner.steps.push_back(Name(""));
  runner.steps.push_back(Name("Player 1  "));      // equal but for trailing blanks
  runner.steps.push_back(Name("[Stats]"));         // would be a section header
  runner.steps.push_back(Name("a=b"));             // would be a key
  runner.steps.push_back(Name(QString::fromUtf8("\u0416enya")));  // not single-byte text
  runner.steps.push_back(Name("player 1"));        // another case is another player
  w->mnuPlayers->trigger();
  // The second New: Anna.
  runner.steps.push_back(OnPlayers([&](TfrmPlayers& p) { p.btnNuovo->click(); }));
  runner.steps.push_back(Name("  Anna "));  // kept without its blanks, as the files keep it
  w->mnuPlayers->trigger();
  runner.steps.push_back(OnPlayers([&](TfrmPlayers& p) {
    EXPECT_EQ(Listed(p), (std::vector<std::string>{"Anna", "Player 1", "player 1", "Player 2", "Player 3"}));
    testing_support::SaveShot(p, "players");
  }));
  w->mnuPlayers->trigger();
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0], "Please enter at least 1 character.");
  EXPECT_EQ(boxes[1], "This player name already exists.");
  EXPECT_NE(boxes[2].find("[ ] = ;"), std::string::npos);
  EXPECT_NE(boxes[3].find("[ ] = ;"), std::string::npos);
  EXPECT_EQ(boxes[4], kUnstorableName);
  EXPECT_EQ(Settings().ReadString("Users", "User001", ""), "Anna");
}

TEST_F(ChooserTest, CancelInTheNameDialogChangesNothing) {
  StartWithChooser();
  runner.steps.push_back(OnPlayers([&](TfrmPlayers& p) {
    p.btnNuovo->click();
    EXPECT_EQ(p.Players().size(), 3u);
  }));
  runner.steps.push_back(Name("Someone", false));
  w->mnuPlayers->trigger();
  EXPECT_EQ(Settings().ReadString("Users", "User004", "none"), "none");
}

TEST_F(ChooserTest, TheNewCommandRefusesATwentyFirstPlayer) {
  for (int n = 1; n <= 20; ++n) Settings().WriteString("Users", "User" + IntToZeroPadded(n, 3), "P" + IntToZeroPadded(n, 2));
  Settings().WriteString("Preference", "UserDefault", "P01");
  StartWithChooser();
  runner.steps.push_back(OnPlayers([&](TfrmPlayers& p) {
    ASSERT_EQ(p.Players().size(), 20u);
    p.btnNuovo->click();  // no name dialog is shown
    EXPECT_EQ(p.Players().size(), 20u);
  }));
  w->mnuPlayers->trigger();
  EXPECT_EQ(runner.shown, std::vector<std::string>{"frmPlayers"});
  EXPECT_EQ(Boxes(), std::vector<std::string>{kTooManyPlayers});
  EXPECT_EQ(Settings().ReadString("Users", "User020", ""), "P20");
}

TEST_F(ChooserTest, RenamingTheCurrentPlayerRenamesHimInTheStatisticsAndKeepsHimCurrent) {
  StartWithChooser();
  Switch(2);
  ASSERT_TRUE(AddResult(2, "Player 1", true));
  runner.steps.push_back(OnPlayers([&](TfrmPlayers& p) {
    p.SelectPlayer("Player 1");
    p.btnModifica->click();
    EXPECT_EQ(Listed(p), (std::vector<std::string>{"Albert", "Player 2", "Player 3"}));
    // The renamed current player cannot be deleted either.
    p.SelectPlayer("Albert");
    p.btnCancella->click();
  }));
  runner.steps.push_back([](QDialog& form) {
    auto& d = static_cast<TfrmPlayers2&>(form);
    EXPECT_EQ(d.windowTitle(), "Edit a player");
    EXPECT_EQ(d.edtOperatore->text(), "Player 1");
    d.show();
    testing_support::SaveShot(d, "players_name");
    d.edtOperatore->setText("Albert");
    d.btnOK->click();
    return form.result();
  });
  w->mnuPlayers->trigger();
  EXPECT_EQ(Player(), "Albert");
  EXPECT_EQ(Settings().ReadString("Preference", "UserDefault", ""), "Albert");
  EXPECT_EQ(Settings().ReadString("Users", "User001", ""), "Albert");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"It is impossible to delete the selected player."});
  EXPECT_EQ(Won(2, "Albert"), 1);
  EXPECT_EQ(Won(2, "Player 1"), 0);
}

TEST_F(ChooserTest, DeletingAnotherPlayerAsksAndResetsOnlyHisStatistics) {
  StartWithChooser();
  Switch(2);
  for (const char* who : {"Player 1", "Player 2"}) ASSERT_TRUE(AddResult(2, who, true));
  runner.steps.push_back(OnPlayers([&](TfrmPlayers& p) {
    p.SelectPlayer("Player 1");
    p.btnCancella->click();  // the current player: refused
    p.SelectPlayer("Player 2");
    dialogs.confirmAnswer = false;
    p.btnCancella->click();  // Cancel: kept
    EXPECT_EQ(p.Players().size(), 3u);
    dialogs.confirmAnswer = true;
    p.btnCancella->click();
    EXPECT_EQ(Listed(p), (std::vector<std::string>{"Player 1", "Player 3"}));
    EXPECT_EQ(p.Selected(), 0);
  }));
  w->mnuPlayers->trigger();
  EXPECT_EQ(dialogs.confirmations.size(), 2u);
  EXPECT_EQ(dialogs.confirmations[0],
            "Are you sure you want to delete the selected player?\rNote: the statistics for this player will also be deleted.");
  EXPECT_EQ(Settings().ReadString("Users", "User002", ""), "Player 3");
  EXPECT_EQ(Settings().ReadString("Users", "User003", "x"), "");
  EXPECT_EQ(Won(2, "Player 2"), 0);
  EXPECT_EQ(Won(2, "Player 1"), 1);
  EXPECT_EQ(Player(), "Player 1");
}

TEST_F(ChooserTest, SelectingAnotherPlayerEndsTheGameAndOpensTheChooserForHim) {
  Settings().WriteString("Preference", "ConfirmQuitGame", "Y");
  StartWithChooser();
  Switch(2);
  // Select with nothing selected, then the current player again: nothing asked.
  runner.steps.push_back([&](QDialog& form) {
    auto& p = static_cast<TfrmPlayers&>(form);
    p.show();
    p.lboOperatori->clearSelection();
    p.btnOKClick();
    EXPECT_TRUE(p.isVisible());
    p.SelectPlayer("Player 1");
    p.btnOK->click();
    return form.result();
  });
  w->mnuPlayers->trigger();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Select a player."});
  EXPECT_TRUE(dialogs.confirmations.empty());
  EXPECT_TRUE(Running());
  EXPECT_EQ(runner.shown, std::vector<std::string>{"frmPlayers"});

  // Refused: the dialog stays with nothing changed.
  runner.steps.push_back([&](QDialog& form) {
    auto& p = static_cast<TfrmPlayers&>(form);
    p.show();
    p.SelectPlayer("Player 2");
    dialogs.confirmAnswer = false;
    p.btnOK->click();
    EXPECT_TRUE(p.isVisible());
    dialogs.confirmAnswer = true;
    p.btnOK->click();
    return form.result();
  });
  runner.steps.push_back([&](QDialog& form) {  // the chooser, for the new player
    auto& c = static_cast<TfrmOpenGame&>(form);
    c.show();
    EXPECT_EQ(c.cboPlayers->currentText(), "Player 2");
    return platform::mrCancel;
  });
  w->mnuPlayers->trigger();
  EXPECT_EQ(dialogs.confirmations,
            (std::vector<std::string>{"Start a new game for player Player 2?", "Start a new game for player Player 2?"}));
  EXPECT_EQ(Player(), "Player 2");
  EXPECT_FALSE(Running());
  EXPECT_EQ(runner.shown.back(), "frmOpenGame");
  EXPECT_EQ(Settings().ReadString("Preference", "UserDefault", ""), "Player 2");
}

TEST(PlayerNames, TheNameIsKeptWithoutBlanksAndRefusedWhenTheFilesCannotHoldIt) {
  struct Case {
    QString entered;
    std::string name;
    bool refused;
  } cases[] = {
      {"Anna", "Anna", false},
      {"  Anna  ", "Anna", false},
      {"", "", true},
      {"   ", "", true},
      {QString(31, 'x'), std::string(31, 'x'), true},
      {QString(30, 'x'), std::string(30, 'x'), false},
      {"semi;colon", "semi;colon", true},
      {QString::fromUtf8("Ren\u00e9e"), "Ren\xe9" "e", false},  // Latin-1 is stored
      {QString::fromUtf8("\u4e2d"), "", true},
  };
  for (const Case& c : cases) {
    std::string name;
    EXPECT_EQ(!PlayerNameRefusal(c.entered, name).empty(), c.refused) << c.name;
    if (!c.refused) {
      EXPECT_EQ(name, c.name);
    }
  }
}
