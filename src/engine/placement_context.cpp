#include "engine/placement_context.h"

namespace placement {

namespace {
int Clamp(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }
}  // namespace

Context::Context(const RunState& state, int targetCard, int movingCard, int pileBaseCode, int baseRankArg,
                 int directionCode, int buildCode, bool foundationFlag, bool cornerFlag, int pileIndex, bool dragFlag)
    : t(targetCard),
      m(movingCard),
      baseCode(pileBaseCode),
      baseRank(baseRankArg),
      direction(directionCode),
      build(buildCode),
      foundation(foundationFlag),
      corner(cornerFlag),
      drag(dragFlag),
      i(pileIndex),
      rt(CardRank(targetCard)),
      rm(CardRank(movingCard)),
      state_(state) {}

int Context::src() const {
  if (!srcKnown_) {
    src_ = CardPileCode(state_, m);
    srcKnown_ = true;
  }
  return src_;
}

int Context::foundationCount() const { return Clamp(param(gp::FoundationCount), 16); }
int Context::tableauCount() const { return Clamp(param(gp::TableauCount), 40); }
int Context::reserveCount() const { return Clamp(param(gp::ReserveCount), 10); }

}  // namespace placement
