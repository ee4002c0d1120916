#include "engine/nested_steps.h"

#include "core/history.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

int UndoStepCount(const PileStore& store) {
  return int(store.undoSnapshots[0].size()) / kSnapshotStepLines[0];
}

void DeleteNestedStep(PileStore& store, int stepsBefore) {
  if (UndoStepCount(store) > stepsBefore) DeleteLastHistorySteps(store, true, 1);
}

void FoldStepsSince(PileStore& store, int stepsBefore) {
  const int extra = UndoStepCount(store) - stepsBefore - 1;
  if (extra > 0) DeleteLastHistorySteps(store, true, extra);
}

void RedrawTableFromPiles(DrawContext& dc) {
  platform::Canvas back = dc.Back();
  CopyBackgroundToCanvas(dc, back);
  DrawTable(dc, back, false);
  CopyBackBufferToScreen(dc);
}
