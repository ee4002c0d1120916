#pragma once
// A fresh run state for the deal tests: the card table built, deal number 0, one deck, and
// helpers to set rule parameters and to read piles as card numbers and face flags.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/run_state.h"
#include "engine/deal.h"
#include "support/fakes.h"

namespace deal_testing {

struct RecordingScoring final : DealScoring {
  void AddToScore(int u) override { units += u; }
  void ComputeScore() override { ++computed; }
  int units = 0;
  int computed = 0;
};

inline PileText Pile(std::initializer_list<int> cards) {
  PileText p;
  for (int c : cards) p += IntToZeroPadded(c, 3);
  return p;
}

inline DeckList Cells(std::initializer_list<int> cards) {
  DeckList d;
  for (int c : cards) d.push_back(IntToZeroPadded(c, 3));
  return d;
}

inline std::vector<int> Cards(const PileText& p) {
  std::vector<int> out;
  for (size_t i = 0; i < CellCount(p); ++i) out.push_back(CellValue(p, i));
  return out;
}

// The deck of deal 0000000000000 with one deck, front first.
inline const std::vector<int>& Deal0() {
  static const std::vector<int> kDeck{2,  43, 4,  20, 27, 45, 29, 6,  31, 36, 22, 47, 50, 12, 26, 25, 33, 15,
                                      8,  17, 49, 11, 13, 19, 35, 40, 1,  42, 3,  44, 28, 5,  30, 46, 21, 10,
                                      32, 24, 7,  23, 38, 52, 39, 14, 48, 16, 9,  18, 34, 51, 37, 41};
  return kDeck;
}

class DealTest : public ::testing::Test {
 protected:
  DealTest() {
    FillCardTable(s.cardTable);
    WriteSetting(s.settings, sb::DealNumber, "0000000000000");
    P(gp::CardCount, 52);
  }

  void P(int index, int value) { s.gameParams.Set(index, int16_t(value)); }
  // Values of a per-pile row from pile 1.
  void Row(gp::PileRow row, std::initializer_list<int> values) {
    int n = 1;
    for (int v : values) P(row(n++), v);
  }
  void FillRow(gp::PileRow row, int value) {
    for (int n = 1; n <= row.count; ++n) P(row(n), value);
  }

  bool Deal() {
    s.piles.Clear();
    return DealNewGame(s, scoring, &report);
  }

  PileText& Col(int n) { return s.piles.tableauPiles[size_t(n - 1)]; }
  PileText& Found(int n) { return s.piles.foundationPiles[size_t(n - 1)]; }
  PileText& Res(int n) { return s.piles.reservePiles[size_t(n - 1)]; }
  PileText& Stock() { return s.piles.stockGroup[kStockEntry]; }
  PileText& Waste() { return s.piles.stockGroup[kWasteEntry]; }
  PileText& Discard() { return s.piles.stockGroup[kDiscardEntry]; }
  int Base(int n) const { return s.gameParams[gp::FoundationBaseCodes(n)]; }

  // Face flags of a pile, bottom first: '1' up, '0' down.
  std::string Faces(const PileText& p) const {
    std::string f;
    for (int c : Cards(p)) f += IsCardFaceDown(s.cardTable, c) ? '0' : '1';
    return f;
  }

  testing_support::RecordingDialogs dialogs;
  RunState s;
  RecordingScoring scoring;
  DealReport report;
};

}  // namespace deal_testing
