#pragma once
// An engine over recording fakes: the main window records its calls, the table window has no
// screen, time is virtual, boxes are answered and sounds recorded. The card table is built and
// the standard scoring system is on.
#include <initializer_list>
#include <string>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/run_state.h"
#include "deal_test_support.h"
#include "engine/engine_context.h"
#include "presentation/fake_window.h"
#include "support/fakes.h"
#include "support/main_window_fake.h"
#include "support/media_fakes.h"

struct EngineFixture {
  testing_support::VirtualClock clock;
  testing_support::RecordingDialogs dialogs;
  testing_support::RecordingSound sound;
  RunState rs;
  testing_support::RecordingMainWindow window;
  FakeTableWindow table;
  EngineContext engine{rs, window, table};

  EngineFixture() {
    FillCardTable(rs.cardTable);
    WriteSetting(rs.settings, sb::ScoringSystem, "01");
    WriteSetting(rs.settings, sb::DealNumber, "0000000000000");
    P(gp::CardCount, 52);
  }

  void P(int index, int value) { rs.gameParams.Set(index, int16_t(value)); }
  void Set(SettingField f, const std::string& v) { WriteSetting(rs.settings, f, v); }
  std::string Get(SettingField f) const { return ReadSetting(rs.settings, f); }
  int Flag(int index) const { return GetStateFlag(rs.state, index); }

  static PileText Pile(std::initializer_list<int> cards) { return deal_testing::Pile(cards); }
  // n cards counting up from first.
  static PileText Run(int first, int n) {
    PileText p;
    for (int i = 0; i < n; ++i) p += IntToZeroPadded(first + i, 3);
    return p;
  }
  PileText& Column(int n) { return rs.piles.tableauPiles[size_t(n - 1)]; }
  PileText& Foundation(int n) { return rs.piles.foundationPiles[size_t(n - 1)]; }
  PileText& Reserve(int n) { return rs.piles.reservePiles[size_t(n - 1)]; }
  PileText& Stock() { return rs.piles.stockGroup[kStockEntry]; }
  PileText& Waste() { return rs.piles.stockGroup[kWasteEntry]; }
  PileText& Discard() { return rs.piles.stockGroup[kDiscardEntry]; }
};
