#include "engine/special_presses.h"

// The special press rules are not built yet: such a press lifts nothing.
SpecialPressResult SpecialColumnPress(EngineContext&, const TablePress&) { return {}; }
SpecialPressResult SpecialWastePress(EngineContext&, const TablePress&) { return {}; }
bool DiscardLiftedCard(EngineContext&, int) { return false; }
