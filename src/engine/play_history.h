#pragma once
// History steps of play and the Autoplay command.
#include "core/run_state.h"
#include "engine/main_window_port.h"

// side 1: records the position of all piles as one step on the undo side (clear plays no part).
// side 0 with clear: empties the redo side (its four lists and its move records), records
// nothing. side 0 without clear: records the step on the redo side.
// In selection and pairing games foundation 1's line is recorded empty: the cards gathered on
// the selection pile are not part of the position.
void SaveHistorySnapshot(RunState& state, int side, bool clear);

// Enables or disables the Autoplay command; the picture of the visible tool bar's button follows.
// Nothing happens when the command already has that state.
void SetAutoplayCommandState(RunState& state, MainWindowPort& window, bool enabled);
// Switches Autoplay on or off; the menu item shows it as its check mark.
void SetAutoplayChecked(RunState& state, MainWindowPort& window, bool checked);
// Autoplay is on: the command is checked and enabled.
bool IsAutoplayActive(const RunState& state);
