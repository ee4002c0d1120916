#include "shell/play_wiring.h"

#include "core/game_params_load.h"
#include "core/state.h"
#include "engine/deal.h"
#include "engine/deal_generator.h"
#include "presentation/card_positions.h"
#include "presentation/pile_layout.h"
#include "shell/main_window.h"

namespace {

class NoScoring final : public DealScoring {
 public:
  void AddToScore(int) override {}
  void ComputeScore() override {}
};

}  // namespace

void InstallPlayCalls(TfrmMain& window) {
  window.play.setupGame = [](EngineContext& e) {
    RunState& rs = e.rs;
    if (!LoadGameParams(rs)) return false;
    SetFanOffsets(rs);
    return true;
  };
  window.play.startNewGame = [&window](EngineContext& e, int, int, int, int) {
    RunState& rs = e.rs;
    SaveRestorePileParams(true, rs.gameParams, rs.ruleRowBackup);
    TMainGame& g = rs.gameObject;
    for (int i = 0; i < kStockGroupSize; ++i) g.SetStockPileX(i, kNoStockPile), g.SetStockPileY(i, kNoStockPile);
    for (int i = 0; i < kFoundationPileCount; ++i) g.SetFoundationX(i, kNoFoundation), g.SetFoundationY(i, kNoFoundation);
    for (int i = 0; i < kReservePileCount; ++i) g.SetReserveX(i, kNoReserve), g.SetReserveY(i, kNoReserve);
    rs.tableau.Reset();
    LayoutTable(rs, window);
    rs.piles.Clear();
    NewDealNumber(rs, e.window);
    NoScoring scoring;
    if (!DealNewGame(rs, scoring)) return;
    SetStateFlag(rs.state, GameRunningFlag, 1);
    StartGameClock(rs.state);
    SetStateFlag(rs.state, ClockRunningFlag, 1);
    window.RepaintTable();
  };
}
