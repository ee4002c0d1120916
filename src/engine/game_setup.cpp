#include "engine/game_setup.h"

#include <string>

#include "core/game_params_load.h"
#include "core/helpers.h"
#include "engine/deal.h"
#include "engine/deal_generator.h"
#include "engine/end_of_game.h"
#include "engine/play_history.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "presentation/card_images.h"
#include "presentation/card_positions.h"
#include "presentation/pile_layout.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

namespace {

char Letter(const SettingsBuffer& s, SettingField f) {
  const std::string v = ReadSetting(s, f);
  return v.empty() ? ' ' : v[0];
}

enum class Advice { None, Screen640, Screen800, Large };

// Which advice a forced card size brings, and whether it may still be shown in this run.
struct AdviceText {
  const char* key;
  const char* before;
  const char* after;
  int shownWord;
};
AdviceText AdviceOf(Advice a) {
  switch (a) {
    case Advice::Screen640:
      return {"Msg_Cards_Medium_640x480",
              "Your video card's display is 640x480 pixels. For the best graphics display the screen resolution "
              "should be set to 800x600 pixels or higher. However, it's possible to play ",
              "using a predefined cards set.", mg::Advice640Shown};
    case Advice::Screen800:
      return {"Msg_Cards_Medium_800x600",
              "Your video card's display is 800x600 pixels. For the best graphics display of this game the screen "
              "resolution should be set to 1024x768 pixels or higher. However, it's possible to play ",
              "using a predefined cards set.", mg::Advice800Shown};
    default:
      return {"Msg_Cards_Large", "You have selected the Large size Card Set. It's possible to play ",
              "using the Normal size Card Set.", mg::Advice800Shown};
  }
}

}  // namespace

void FitCardSizeToScreen(EngineContext& engine) {
  RunState& rs = engine.rs;
  SettingsBuffer& s = rs.settings;
  TMainGame& g = rs.gameObject;
  const int w = platform::GetScreen().width;
  const int c = rs.gameParams[gp::TableSizeClass];
  const char l = Letter(s, sb::CardSizeLetter);
  const char sl = Letter(s, sb::SavedCardSizeLetter);
  const bool smallest = l == 'S' || sl == 'S';
  const bool forced = (w < 650 && c == 1) || (w < 1100 && c == 2) || (w < 650 && smallest) ||
                      (w >= 650 && w < 810 && c == 1 && smallest);
  if (!forced) {
    if (!ReadSetting(s, sb::SavedCardSetNumber).empty()) {
      WriteSetting(s, sb::CardSizeLetter, ReadSetting(s, sb::SavedCardSizeLetter));
      WriteSetting(s, sb::CardSetNumber, ReadSetting(s, sb::SavedCardSetNumber));
      WriteSetting(s, sb::SavedCardSizeLetter, "");
      WriteSetting(s, sb::SavedCardSetNumber, "");
    }
    return;
  }
  if ((l == 'B' || l == 'S') && sl == ' ') {
    WriteSetting(s, sb::SavedCardSizeLetter, std::string(1, l));
    WriteSetting(s, sb::SavedCardSetNumber, ReadSetting(s, sb::CardSetNumber));
  } else {
    g.SetWord(mg::CardSizeCheck, 1);  // dealt with before: no advice
  }
  // The first case that holds is the only one looked at.
  char target = ' ';
  Advice advice = Advice::None;
  if (c == 1 && w < 650) {
    if (l != 'M') target = 'M';
    advice = Advice::Screen640;
  } else if (c == 2 && w < 810) {
    if (l != 'M') target = 'M';
    advice = Advice::Screen800;
  } else if (c == 2 && w < 1100) {
    if (l == 'S') target = 'B';
    advice = Advice::Large;
  } else if (w < 650 || (w < 810 && c == 1)) {
    if (smallest && l != 'B') target = 'B';
    advice = Advice::Large;
  }
  if (target == ' ') return;
  SetCardSizeLetter(rs, target);
  if (g.Word(mg::CardSizeCheck) != 0) return;
  g.SetWord(mg::CardSizeCheck, 1);
  const AdviceText a = AdviceOf(advice);
  if (g.Word(a.shownWord) == 0) {
    g.SetWord(a.shownWord, 1);
    const std::string name = ReadSetting(s, sb::GameName);
    engine.window.ShowAdvice(std::string(a.before) + name + " " + a.after, a.key, 0);
  }
  RefreshMainWindow(engine.dc);
}

namespace {

void DrawDealtTable(EngineContext& engine, bool animate) {
  DrawContext& dc = engine.dc;
  if (animate && ReadSetting(engine.rs.settings, sb::DealAnimation) != "N") {
    CopyBackBufferToScreen(dc);
    BlockInputScope blocked(engine.window);
    platform::Canvas screen = dc.Screen();
    DrawTable(dc, screen, true);
  } else {
    platform::Canvas back = dc.Back();
    DrawTable(dc, back, false);
    CopyBackBufferToScreen(dc);
  }
}

}  // namespace

bool SetupGame(EngineContext& engine) {
  RunState& rs = engine.rs;
  rs.gameParams.Clear();
  const bool loaded = LoadGameParams(rs);
  const char entryLetter = Letter(rs.settings, sb::CardSizeLetter);
  FitCardSizeToScreen(engine);
  TMainGame& g = rs.gameObject;
  const int suits = rs.gameParams[gp::SuitDisplay];
  if (Letter(rs.settings, sb::CardSizeLetter) != entryLetter || g.Word(mg::LoadedSuitDisplay) != suits) {
    SetupCardSize(rs);
    g.SetWord(mg::LoadedSuitDisplay, suits);
  }
  MarkAllPilesAbsent(rs);
  SetAutoplayCommandState(rs, engine.window, rs.gameParams[gp::AutoplayAllowed] != 0);
  engine.window.SetHoldAndExitEnabled(rs.gameParams[gp::NoHistory] != 1);
  SetFanOffsets(rs);
  LayoutTable(rs, engine.dc.window);
  return loaded;
}

void ClearAllPiles(EngineContext& engine, bool repaint, bool everything) {
  PileStore& piles = engine.rs.piles;
  if (everything) {
    for (PileList* list : piles.LiveLists())
      for (PileText& pile : *list) pile.clear();
    for (PileList& lines : piles.undoSnapshots) lines.clear();
    piles.moveRecords.undo.clear();
  }
  for (PileList& lines : piles.redoSnapshots) lines.clear();
  piles.moveRecords.redo.clear();
  SetStateFlag(engine.rs.state, GameRunningFlag, 0);
  if (repaint) {
    platform::Canvas back = engine.dc.Back();
    PaintTableBackground(engine.dc, back);
    CopyBackBufferToScreen(engine.dc);
  }
}

bool StartNewGame(EngineContext& engine, int deal, bool animate, int newNumber, bool noDrawing) {
  RunState& rs = engine.rs;
  TMainGame& g = rs.gameObject;
  StateRegisters& st = rs.state;
  BusyCursorScope busy(engine.window);
  RefreshMainWindow(engine.dc);
  engine.window.UpdateMainCaption();

  g.SetWord(mg::OpeningMoveCount, 0);
  g.SetWord(mg::EmptyStockPressed, 0);
  g.SetWord(mg::MemoryMisses, 0);
  g.SetWord(mg::FirstMoveState, -1);
  SetStateValue(st, SpecialRuleCounter, 0);
  ClearAllPiles(engine, false, deal == 1);
  g.SetWord(mg::MultiCardMove, 0);
  MakeAllPileJitter(st);
  g.SetWord(mg::CountsForStatistics, 0);

  if (deal == 1) {
    if (rs.gameParams[gp::CardCount] == 0) SetupGame(engine);
    else SaveRestorePileParams(true, rs.gameParams, rs.ruleRowBackup);  // undo the last deal's base codes
    SetStateFlag(st, ClockRunningFlag, 0);
    engine.window.ShowTimeText(ClockText(0));
    g.SetWord(mg::StockPass, 1);
    WriteSetting(rs.settings, sb::CurrentScore, "0");
    if (newNumber == 2) {
      g.SetWord(mg::CountsForStatistics, 1);
      NewDealNumber(rs, engine.window);
    }
    EngineDealScoring scoring(engine);
    if (!DealNewGame(rs, scoring)) {
      // Nothing to play: the table stays empty and no deal runs.
      if (!noDrawing) ClearAllPiles(engine, true, false);
      return false;
    }
  }
  SetStateFlag(st, GameRunningFlag, 1);
  SetStateFlag(st, GameWonFlag, 0);
  if (!noDrawing) {
    platform::Canvas back = engine.dc.Back();
    PaintTableBackground(engine.dc, back);
  }
  engine.window.ShowScoreText(ReadSetting(rs.settings, sb::CurrentScore));
  RefreshTimeDisplay(engine);
  if (!noDrawing) DrawDealtTable(engine, animate);
  if (!GetStateFlag(st, ClockRunningFlag)) {
    StartGameClock(st);
    SetStateFlag(st, ClockRunningFlag, 1);
    RefreshTimeDisplay(engine);
  }
  if (IsAutoplayActive(rs)) {
    BusyWait(800);
    if (engine.autoPlayAfterDeal) engine.autoPlayAfterDeal(engine);
  }
  busy.End();
  if (rs.gameParams[gp::SpecialRule] == 44) {
    SetStateFlag(st, GameWonFlag, IsGameWon(rs) ? 1 : 0);
    if (GetStateFlag(st, GameWonFlag)) EndCurrentGame(engine);
  }
  return true;
}

std::string ClockText(int64_t elapsedMs) {
  const int64_t seconds = elapsedMs > 0 ? elapsedMs / 1000 : 0;
  const std::string sep = platform::TimeSeparator();
  return std::to_string(seconds / 3600) + sep + IntToZeroPadded(seconds / 60 % 60, 2) + sep +
         IntToZeroPadded(seconds % 60, 2);
}

void RefreshTimeDisplay(EngineContext& engine) {
  if (!GetStateFlag(engine.rs.state, ClockRunningFlag)) return;
  engine.window.ShowTimeText(ClockText(GameClockElapsedMs(engine.rs.state)));
}
