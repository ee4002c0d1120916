#pragma once
// Small tables for the placement rules: a fresh state, piles given by name and card helpers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/run_state.h"
#include "engine/placement_rules.h"

namespace rules_test {

// Cards by rank and suit; deck 2 adds 52.
constexpr int H(int rank, int deck = 1) { return rank + 52 * (deck - 1); }
constexpr int D(int rank, int deck = 1) { return 13 + rank + 52 * (deck - 1); }
constexpr int C(int rank, int deck = 1) { return 26 + rank + 52 * (deck - 1); }
constexpr int S(int rank, int deck = 1) { return 39 + rank + 52 * (deck - 1); }
constexpr int kJoker1 = 105;

// A pile by name: "STOCK", "WASTE", "DISCARD", "F1".."F16", "C1".."C40", "R1".."R10"; 0 in the
// cards is an empty slot.
struct PileSet {
  std::string name;
  std::vector<int> cards;
};
using Params = std::vector<std::pair<int, int>>;

inline std::string PileOf(const std::vector<int>& cards) {
  std::string text;
  for (int c : cards) text += IntToZeroPadded(c, 3);
  return text;
}

inline void SetPile(RunState& s, const PileSet& p) {
  const std::string text = PileOf(p.cards);
  if (p.name == "STOCK") s.piles.stockGroup[0] = text;
  else if (p.name == "WASTE") s.piles.stockGroup[1] = text;
  else if (p.name == "DISCARD") s.piles.stockGroup[2] = text;
  else {
    const size_t n = size_t(std::stoi(p.name.substr(1)) - 1);
    PileList& list = p.name[0] == 'F' ? s.piles.foundationPiles : p.name[0] == 'C' ? s.piles.tableauPiles : s.piles.reservePiles;
    list.at(n) = text;
  }
}

// A state with 8 foundations, 40 columns and 4 reserves, then the overrides.
inline void Prepare(RunState& s, const std::vector<PileSet>& piles, const Params& params) {
  s.gameParams.Set(gp::FoundationCount, 8);
  s.gameParams.Set(gp::TableauCount, 40);
  s.gameParams.Set(gp::ReserveCount, 4);
  for (auto [index, value] : params) s.gameParams.Set(index, int16_t(value));
  for (const PileSet& p : piles) SetPile(s, p);
}

// One call of CanPlaceCard with its expected answer; defaults are a drop on foundation 1.
struct Case {
  const char* what;
  std::vector<PileSet> piles = {};
  Params params = {};
  int t = -1;
  int m = 0;
  int base = -1;
  int baseRank = -1;
  int dir = 1;
  int build = 2;
  bool foundation = true;
  bool corner = true;
  int index = 0;
  bool drag = true;
  bool expect = false;
};

inline void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    RunState s;
    Prepare(s, c.piles, c.params);
    EXPECT_EQ(CanPlaceCard(s, int16_t(c.t), int16_t(c.m), int16_t(c.base), int16_t(c.baseRank), int16_t(c.dir),
                           int16_t(c.build), c.foundation, c.corner, int16_t(c.index), c.drag),
              c.expect)
        << c.what;
  }
}

}  // namespace rules_test
