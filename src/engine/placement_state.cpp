// The placement rules' reads of the shared state.
#include "core/piles.h"
#include "core/state.h"
#include "engine/placement_context.h"

namespace placement {

const std::string& FoundationText(const RunState& s, int k) { return PileAt(s.piles.foundationPiles, k); }
const std::string& TableauText(const RunState& s, int k) { return PileAt(s.piles.tableauPiles, k); }
const std::string& ReserveText(const RunState& s, int k) { return PileAt(s.piles.reservePiles, k); }
const std::string& StockText(const RunState& s) { return PileAt(s.piles.stockGroup, kStockEntry); }
const std::string& WasteText(const RunState& s) { return PileAt(s.piles.stockGroup, kWasteEntry); }
int CardPileCode(const RunState& s, int card) { return FindCardPile(s.piles, s.gameParams, card); }
int SpecialRuleCounterOf(const RunState& s) { return int(GetStateValue(s.state, SpecialRuleCounter)); }
bool SingleCardDragged(const RunState& s) { return s.drag.DragStackHeight == s.pictures.CardHeight; }

}  // namespace placement
