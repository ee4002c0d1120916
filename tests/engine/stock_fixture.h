#pragma once
// A catalogue game's table with hand-made piles, for the stock, row-deal, fill and Autoplay
// tests: every sound of those moves is in the library and switched on.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/history.h"
#include "deal_test_support.h"
#include "engine/nested_steps.h"
#include "engine/play_history.h"
#include "play_fixture.h"

namespace stock_testing {

inline std::vector<testing_support::PeResource> StockSounds() {
  std::vector<testing_support::PeResource> waves = play_testing::PlaySounds();
  for (const char* name : {"Stock", "Redeal", "Red_no_a", "Shuffle", "Won"})
    waves.push_back(testing_support::WaveResource(name));
  return waves;
}

struct StockTable : play_testing::PlayFixture {
  StockTable() {
    SetResLibHandle(rs.state, testing_support::MakeLibrary(StockSounds()));
    for (SettingField f : {sb::SoundsStock, sb::SoundsRedeal, sb::SoundsRedealWithoutAnimation, sb::SoundsShuffle,
                           sb::SoundsGameWon})
      WriteSetting(rs.settings, f, "Y");
    WriteSetting(rs.settings, sb::RedealAnimation, "Y");
  }

  // The game's rules and layout, an empty table and a fresh deal's counters.
  void Game(const std::string& name) {
    LoadGame(name);
    Fresh();
  }
  void Fresh() {
    rs.piles.Clear();
    TMainGame& g = rs.gameObject;
    g.SetWord(mg::StockPass, 1);
    g.SetWord(mg::OpeningMoveCount, 2);
    g.SetWord(mg::FirstMoveState, -1);
    g.SetWord(mg::EmptyStockPressed, 0);
    SetStateValue(rs.state, SpecialRuleCounter, 0);
    SetStateFlag(rs.state, GameRunningFlag, 1);
    SetStateFlag(rs.state, GameWonFlag, 0);
    for (int c = 1; c <= 108; ++c) SetCardFaceFlag(rs.cardTable, c, "1");
  }
  void P(int index, int value) { rs.gameParams.Set(index, int16_t(value)); }
  // After a change of the pile counts.
  void Relayout() {
    SetFanOffsets(rs);
    LayoutTable(rs, window);
  }

  static PileText Pile(std::initializer_list<int> cards) { return deal_testing::Pile(cards); }
  PileText& Column(int n) { return rs.piles.tableauPiles[size_t(n - 1)]; }
  PileText& Foundation(int n) { return rs.piles.foundationPiles[size_t(n - 1)]; }
  PileText& Reserve(int n) { return rs.piles.reservePiles[size_t(n - 1)]; }
  PileText& Stock() { return rs.piles.stockGroup[kStockEntry]; }
  PileText& Waste() { return rs.piles.stockGroup[kWasteEntry]; }
  PileText& Discard() { return rs.piles.stockGroup[kDiscardEntry]; }
  int Word(int w) const { return rs.gameObject.Word(w); }
  int Steps() const { return UndoStepCount(rs.piles); }

  // A left press on the stock and its release.
  void ClickStock() {
    const int x = rs.gameObject.GetStockPileX(kStockEntry) + 5, y = rs.gameObject.GetStockPileY(kStockEntry) + 5;
    Press(x, y);
    Release();
  }
  int Boxes() const { return int(dialogs.boxes.size()); }
  int Count(const std::string& sound) const {
    int n = 0;
    for (const auto& e : this->sound.events) n += e.name == sound;
    return n;
  }
  int Stops() const {
    int n = 0;
    for (const auto& e : sound.events) n += e.name.empty();
    return n;
  }
  // The position of the last undo step, as its snapshot lines.
  PileList LastStep() const {
    PileList lines;
    for (size_t list = 0; list < 4; ++list) {
      const PileList& l = rs.piles.undoSnapshots[list];
      const size_t k = size_t(kSnapshotStepLines[list]);
      for (size_t i = l.size() - k; i < l.size(); ++i) lines.push_back(l[i]);
    }
    return lines;
  }
  PileList Position() const {
    PileList lines;
    BuildPilesSnapshot(rs.piles, rs.cardTable, lines);
    return lines;
  }
};

}  // namespace stock_testing
