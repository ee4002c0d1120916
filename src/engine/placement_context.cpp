#include "engine/placement_context.h"

namespace placement {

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

}  // namespace placement
