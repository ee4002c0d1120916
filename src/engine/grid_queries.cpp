#include "engine/grid_queries.h"

#include <array>

#include "core/cards.h"
#include "engine/placement_context.h"

bool SuitsAllDistinct(const RunState& state, int f1, int f2, int f3, int f4, int card, int slot) {
  std::array<int, 4> seen{};
  auto count = [&](int c) {
    const int s = c >= 1 ? CardSuit(c) : -1;
    if (s >= 0 && s <= 3) ++seen[size_t(s)];
  };
  const int piles[4] = {f1, f2, f3, f4};
  for (int k = 0; k < 4; ++k) {
    if (k == slot) continue;
    count(TopCard(placement::FoundationText(state, piles[k])));
  }
  count(card);
  for (int n : seen)
    if (n > 1) return false;
  return true;
}

namespace {

// Place of a position in its row, 1..w.
int PlaceInRow(int p, int w) {
  const int place = (p + 1) % w;
  return place == 0 ? w : place;
}

}  // namespace

bool AreGridNeighbours(int a, int b, int w) {
  if (a == b || w <= 0 || a < 0 || b < 0) return false;
  if (PlaceInRow(a, w) != PlaceInRow(b, w)) return a / w == b / w && (b == a + 1 || b == a - 1);
  return b == a + w || b == a - w;
}

bool FindNeighbourCard(const RunState& state, int s, int t, int& jumped) {
  jumped = -1;
  const int w = state.gameParams[gp::GridWidth];
  if (w <= 0) return false;
  const int from = s - 1;
  auto jump = [&](int source, int over) {
    if (from != source || !placement::HoldsCard(placement::TableauText(state, over))) return false;
    jumped = over;
    return true;
  };
  const bool targetFirst = PlaceInRow(t, w) == 1, targetLast = PlaceInRow(t, w) == w;
  const bool sourceFirst = PlaceInRow(from, w) == 1, sourceLast = PlaceInRow(from, w) == w;
  bool found;
  if (targetFirst) {
    found = jump(t + 2, t + 1);
  } else if (sourceFirst || targetLast) {
    found = jump(t - 2, t - 1);
  } else if (sourceLast) {
    found = jump(t + 2, t + 1);
  } else {
    found = jump(t + 2, t + 1) || jump(t - 2, t - 1);
  }
  return found || jump(t - 2 * w, t - w) || jump(t + 2 * w, t + w);
}
