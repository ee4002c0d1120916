#include "engine/end_of_game.h"

#include "core/helpers.h"
#include "core/resources.h"
#include "engine/game_setup.h"
#include "platform/dialogs.h"
#include "presentation/joker_indicator.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

namespace {

int Rule(const RunState& s) { return s.gameParams[gp::SpecialRule]; }
int Cells(const PileText& pile) { return int(CellCount(pile)); }
const PileText& Column(const RunState& s, int n) { return PileAt(s.piles.tableauPiles, n - 1); }
const PileText& Foundation(const RunState& s, int n) { return PileAt(s.piles.foundationPiles, n - 1); }
const PileText& Reserve(const RunState& s, int n) { return PileAt(s.piles.reservePiles, n - 1); }
const PileText& StockGroup(const RunState& s, int entry) { return PileAt(s.piles.stockGroup, entry); }
int DiscardCount(const RunState& s) { return Cells(StockGroup(s, kDiscardEntry)); }

bool Scoring01(const RunState& s) { return ReadSetting(s.settings, sb::ScoringSystem) == "01"; }
int CurrentScoreValue(const RunState& s) { return ReadSettingNumber(s.settings, sb::CurrentScore, 0); }
bool ScoreReached(const RunState& s) { return CurrentScoreValue(s) >= s.gameParams[gp::WinningScore]; }
// Rules 9 and 59 keep no score at all.
bool KeepsNoScore(const RunState& s) { return Rule(s) == 9 || Rule(s) == 59; }

bool OnlyEmptySlots(const PileText& pile) {
  for (size_t i = 0; i + 3 <= pile.size(); i += 3)
    if (pile.compare(i, 3, kEmptySlot) != 0) return false;
  return true;
}

// Cells in columns first..last.
int CardsInColumns(const RunState& s, int first, int last) {
  int n = 0;
  for (int c = first; c <= last; ++c) n += Cells(Column(s, c));
  return n;
}
int CardsOnFoundations(const RunState& s, int first, int last) {
  int n = 0;
  for (int f = first; f <= last; ++f) n += Cells(Foundation(s, f));
  return n;
}

template <typename Pred>
bool EveryColumn(const RunState& s, Pred pred) {
  for (int c = 1; c <= ActiveTableauCount(s.gameParams); ++c)
    if (!pred(Column(s, c))) return false;
  return true;
}
template <typename Pred>
int CountColumns(const RunState& s, Pred pred) {
  int n = 0;
  for (int c = 1; c <= ActiveTableauCount(s.gameParams); ++c)
    if (pred(Column(s, c))) ++n;
  return n;
}

bool IsNineToAceColumn(const PileText& pile) {
  if (Cells(pile) != 9) return false;
  for (int i = 0; i < 9; ++i)
    if (CardRank(CellValue(pile, size_t(i))) != 9 - i) return false;
  return true;
}
bool IsLoneAce(const PileText& pile) { return Cells(pile) == 1 && CardRank(CellValue(pile, 0)) == 1; }

// The sum puzzles read a pile as one card; a pile of more than one card reads as no card (rank
// -1), an empty one leaves the puzzle unsolved.
bool ReadAsOneCardRank(const PileText& pile, int& rank) {
  if (pile.empty()) return false;
  rank = pile.size() == 3 ? CardRank(CellValue(pile, 0)) : -1;
  return true;
}

// The score of the current position under the game's rule (rules 9 and 59 have none: 0).
int RuleScore(const RunState& s) {
  const int c = s.gameParams[gp::CardCount];
  const int bonus = s.gameParams[gp::ScoreBonusUnits];
  const int misses = s.gameObject.Word(mg::MemoryMisses);
  int score = 0;
  switch (Rule(s)) {
    case 9: case 32: case 38: case 40: case 41: case 42: case 46: case 59:
      return 0;
    case 34: {
      score = -c;
      for (int k = 1; k <= ActiveTableauCount(s.gameParams); ++k) {
        const PileText& col = Column(s, k);
        const int bottom = BottomCard(col);
        if (col.empty() || (bottom != k && bottom != k + 13)) break;
        score += 10;
      }
      return score;
    }
    case 35: return -c + 10 * DiscardCount(s);
    case 36: return 15 * MemorySequenceOnReserve(s) - misses - 52;
    case 37: return -52 - 2 * misses + 10 * (DiscardCount(s) / 2);
    case 39: return -52 - misses + 7 * (DiscardCount(s) / 2);
    case 43: return -c + 225 * CountColumns(s, IsNineToAceColumn);
    case 44: return -c;
    case 47: {
      const bool anyCards = CountColumns(s, [](const PileText& p) { return !p.empty(); }) > 0;
      return -c + 5 * (anyCards ? DiscardCount(s) : c);
    }
    case 48: return 5 * bonus - c + 5 * Cells(Foundation(s, 2));
    case 49: return 5 * bonus - c + 5 * CardsInColumns(s, 1, 24);
    case 55: return -c + 5 * CardsInColumns(s, 1, ActiveTableauCount(s.gameParams));
    case 57: CheckGridSums(s, score); return score;
    case 58: CheckFoundationSum(s, score); return score;
    case 62: return -c + 5 * CardsInColumns(s, 1, 16) + 5 * CardsOnFoundations(s, 1, 8);
    default: return ComputeStandardScore(s);
  }
}

void ShowAndStoreScore(EngineContext& engine, int score) {
  const std::string text = std::to_string(score);
  engine.window.ShowScoreText(text);
  WriteSetting(engine.rs.settings, sb::CurrentScore, text);
}

enum class EndKind { Play, ShutDown };

bool EndGame(EngineContext& engine, EndKind kind) {
  RunState& rs = engine.rs;
  StateRegisters& st = rs.state;
  TMainGame& g = rs.gameObject;
  if (!GetStateFlag(st, GameRunningFlag)) return false;
  BusyCursorScope busy(engine.window);
  if (engine.Param(gp::WinningScore) != 0) SetStateFlag(st, GameWonFlag, ScoreReached(rs) ? 1 : 0);
  const bool won = GetStateFlag(st, GameWonFlag) != 0;
  SetStateFlag(st, ClockRunningFlag, 0);
  // The result dialog comes while the deal still counts as running, so its closing leaves the
  // table as it is.
  if (Rule(rs) >= 36 && Rule(rs) <= 39) engine.window.ShowMemoryEndDialog(won);
  engine.window.RefreshGameNodeIcons(ReadSettingNumber(rs.settings, sb::GameNumber, -1));
  g.SetWord(mg::DraggedCard, 0);
  g.SetWord(mg::LiftedPileTop, 0);
  RefreshTimeDisplay(engine);
  SetStateFlag(st, GameWonFlag, 0);
  SetStateFlag(st, GameRunningFlag, 0);
  SetStateFlag(st, StopAutoPlayFlag, 1);
  g.SetWord(mg::CloseRequested, 0);

  const bool celebrate = won && kind == EndKind::Play;
  if (celebrate) {
    busy.End();
    // The celebration counts as the animation from the start of the wait: a close asked for
    // meanwhile is held back, and no new deal can begin under the sound and the animation.
    SetStateFlag(st, WinAnimationRunningFlag, 1);
    WaitProcessingMessages(200);
    if (!GetStateFlag(st, GameRunningFlag) && g.Word(mg::CloseRequested) != 1) {
      engine.window.InstallAnimationInputFilter();
      PlayEventSound(rs.settings, st, "Won", ReadSetting(rs.settings, sb::SoundsGameWon) == "Y");
      engine.window.PlayWinningAnimation();
    }
    SetStateFlag(st, WinAnimationRunningFlag, 0);
  }
  busy.End();
  if (g.Word(mg::CloseRequested) == 1) {
    engine.window.RestoreSavedMessageHook();
    engine.window.CloseMainWindow();
    return won;
  }
  if (celebrate && !GetStateFlag(st, GameRunningFlag)) {
    engine.window.RestoreSavedMessageHook();
    platform::Canvas back = engine.dc.Back();
    PaintTableBackground(engine.dc, back);
    CopyBackBufferToScreen(engine.dc);
    engine.window.OpenGameChooser();
  }
  engine.window.RestoreSavedMessageHook();
  return won;
}

}  // namespace

bool AllPilesEmpty(const RunState& state) {
  if (!StockGroup(state, kStockEntry).empty() || !StockGroup(state, kWasteEntry).empty()) return false;
  const bool slotsCountEmpty = Rule(state) == 4;
  if (!EveryColumn(state, [&](const PileText& p) { return p.empty() || (slotsCountEmpty && OnlyEmptySlots(p)); }))
    return false;
  for (int r = 1; r <= ActiveReserveCount(state.gameParams); ++r)
    if (!Reserve(state, r).empty()) return false;
  return true;
}

bool IsGameWon(const RunState& state) {
  const RunState& s = state;
  auto stockEmpty = [&] { return StockGroup(s, kStockEntry).empty(); };
  int ignored = 0;
  switch (Rule(s)) {
    case 9: case 59:
      return EveryColumn(s, [](const PileText& p) { return Cells(p) >= 1; });
    case 21: case 22:
      return stockEmpty() && Cells(Column(s, 1)) <= 4;
    case 27:
      return EveryColumn(s, [](const PileText& p) { return Cells(p) == 1; });
    case 31:
      return stockEmpty() && EveryColumn(s, IsLoneAce);
    case 32: case 44: case 46: case 48:
      return false;
    case 34: case 35: case 36: case 37: case 39: case 40: case 42: case 47:
      return ScoreReached(s);
    case 41:
      return CardsOnFoundations(s, 2, ActiveFoundationCount(s.gameParams)) == 0;
    case 43:
      return CountColumns(s, IsNineToAceColumn) > 0;
    case 45:
      return CountColumns(s, [](const PileText& p) { return !p.empty(); }) == 4;
    case 49:
      for (int c = 1; c <= 24; ++c)
        if (Cells(Column(s, c)) != 4) return false;
      return true;
    case 52:
      return EveryColumn(s, [](const PileText& p) { return p.empty(); }) && stockEmpty() &&
             StockGroup(s, kWasteEntry).empty() && Cells(Reserve(s, 1)) == 8;
    case 55:
      return stockEmpty();
    case 57:
      return CheckGridSums(s, ignored);
    case 58:
      return CheckFoundationSum(s, ignored);
    case 62:
      return stockEmpty() && CardsInColumns(s, 17, 25) == 0;
    default:
      return AllPilesEmpty(s);
  }
}

int ComputeStandardScore(const RunState& state) {
  if (!Scoring01(state)) return 0;
  const GameParamsT& p = state.gameParams;
  const int c = p[gp::CardCount];
  int base = 0;
  switch (p[gp::StrippedDeck]) {
    case 0: base = -c; break;
    case 1: base = c == 104 ? -64 : -32; break;
    case 2: base = -28; break;
    default: base = 0; break;
  }
  return base + 5 * p[gp::ScoreBonusUnits] - 5 * p[gp::JokerCount] + 5 * DiscardCount(state) +
         5 * CardsOnFoundations(state, 1, ActiveFoundationCount(p));
}

void ComputeScore(EngineContext& engine) {
  if (!KeepsNoScore(engine.rs)) ShowAndStoreScore(engine, RuleScore(engine.rs));
  const int build = engine.Param(gp::FoundationBuildCodes(1));
  if (build == 72 || build == 75) UpdateJokerIndicators(engine.dc);  // jokers that stand for cards
}

void AddToScore(EngineContext& engine, int units) {
  if (KeepsNoScore(engine.rs)) return;
  int n = CurrentScoreValue(engine.rs);
  if (Scoring01(engine.rs)) n += 5 * units;
  ShowAndStoreScore(engine, n);
}

bool CheckFoundationSum(const RunState& state, int& score) {
  score = -52;
  int sum = 0;
  for (int f = 1; f <= 5; ++f) {
    int rank = 0;
    if (!ReadAsOneCardRank(Foundation(state, f), rank)) return false;
    sum += rank;
  }
  if (sum != TargetSumFromDeal(ReadSetting(state.settings, sb::DealNumber))) return false;
  score = 23;
  return true;
}

bool CheckGridSums(const RunState& state, int& score) {
  score = -52;
  for (int row = 0; row < 4; ++row) {
    int sum = 0;
    for (int c = 1; c <= 4; ++c) {
      int rank = 0;
      if (!ReadAsOneCardRank(Column(state, row * 4 + c), rank)) return false;
      sum += rank;
    }
    if (sum != state.gameObject.Word(mg::SumTargets.first + row)) return false;
  }
  score = 48;
  return true;
}

int MemorySequenceOnReserve(const RunState& state) {
  const PileText& seq = Reserve(state, 1);
  const int n = Cells(seq);
  if (n == 0) return 0;
  if (n == 1) return CardRank(CellValue(seq, 0)) == 1 ? 1 : 0;
  int count = 0;
  while (count + 1 < n && CardRank(CellValue(seq, size_t(count + 1))) == CardRank(CellValue(seq, size_t(count))) + 1)
    ++count;
  return count == 0 ? 0 : count + 1;
}

bool ConfirmQuitCurrentGame(EngineContext& engine, const std::string& question) {
  const StateRegisters& st = engine.rs.state;
  if (GetStateFlag(st, WinAnimationRunningFlag)) return false;
  if (ReadSetting(engine.rs.settings, sb::QuitGameConfirm) == "N") return true;
  if (!GetStateFlag(st, GameRunningFlag) || GetStateFlag(st, GameWonFlag)) return true;
  const bool ok = platform::GetDialogs().ConfirmBox(platform::ProgramTitle(),
                                                    question.empty() ? "Quit this game?" : question);
  RefreshMainWindow(engine.dc);
  return ok;
}

bool EndCurrentGame(EngineContext& engine) { return EndGame(engine, EndKind::Play); }
bool EndCurrentGameAtShutDown(EngineContext& engine) { return EndGame(engine, EndKind::ShutDown); }
