#include "engine/play_history.h"

#include "core/history.h"

void SaveHistorySnapshot(RunState& state, int side, bool clear) {
  PileStore& store = state.piles;
  if (side == 0 && clear) {
    for (PileList& list : store.redoSnapshots) list.clear();
    ClearMoveRecords(store.moveRecords, 2);
    return;
  }
  const bool undo = side != 0;
  std::array<PileList, 4>& lists = undo ? store.undoSnapshots : store.redoSnapshots;

  PileList lines;
  BuildPilesSnapshot(store, state.cardTable, lines);
  const int special = state.gameParams[gp::SpecialRule];
  if (state.gameParams[gp::SelectionGame] != 0 || special == 3 || special == 4)
    lines[size_t(kStockGroupSize)].clear();  // foundation 1, the selection pile

  size_t line = 0;
  for (size_t list = 0; list < 4; ++list)
    for (int k = 0; k < kSnapshotStepLines[list]; ++k) lists[list].push_back(lines[line++]);
  PushMoveRecord(store.moveRecords, undo ? 1 : 2, "");
}

void SetAutoplayCommandState(RunState& state, MainWindowPort& window, bool enabled) {
  if (state.autoplay.enabled == enabled) return;
  using Bar = MainWindowPort::ToolBar;
  // Only the visible tool bar's button gets its picture; the other keeps the one it has.
  if (window.IsToolBarVisible(Bar::Small)) {
    window.SetAutoplayButtonGlyph(Bar::Small, enabled ? "TB_AUTOPLAY1" : "TB_AUTOPLAY1_DIS");
  } else {
    window.SetAutoplayButtonGlyph(Bar::Large, enabled ? "TB_AUTOPLAY" : "TB_AUTOPLAY_DIS");
  }
  state.autoplay.enabled = enabled;
  window.SetAutoplayCommandEnabled(enabled);
}

void SetAutoplayChecked(RunState& state, MainWindowPort& window, bool checked) {
  state.autoplay.checked = checked;
  window.SetAutoplayCommandChecked(checked);
}

bool IsAutoplayActive(const RunState& state) {
  return state.autoplay.checked && state.autoplay.enabled.value_or(true);  // the command starts enabled
}
