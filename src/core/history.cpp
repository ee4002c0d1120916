#include "core/history.h"

#include <algorithm>
#include <cstddef>

#include "core/cards.h"
#include "core/helpers.h"
#include "platform/text.h"

std::string SnapshotCell(const CardTable& table, int card) {
  if (card < 1) return "0000";
  return IntToZeroPadded(card, 3) + (IsCardFaceDown(table, card) ? "0" : "1");
}

std::string SnapshotLine(const CardTable& table, const PileText& pile) {
  std::string line;
  line.reserve(CellCount(pile) * 4);
  // CellValue reads a cell that is no number as 0, so it is written as an empty slot; numbers
  // above 108 have no row and read as face up.
  for (size_t i = 0; i < CellCount(pile); ++i) line += SnapshotCell(table, CellValue(pile, i));
  return line;
}

void BuildPilesSnapshot(const PileStore& store, const CardTable& table, PileList& out) {
  out.clear();
  out.reserve(kSnapshotLineCount);
  const auto live = store.LiveLists();
  for (size_t i = 0; i < 4; ++i) {
    // Every pile is written, whether the game uses it or not; a short list still gives its lines.
    for (size_t e = 0; e < size_t(kSnapshotStepLines[i]); ++e)
      out.push_back(e < live[i]->size() ? SnapshotLine(table, (*live[i])[e]) : std::string());
  }
}

void DeleteLastHistorySteps(PileStore& store, bool confirm, int n) {
  if (!confirm) return;
  for (int round = 0; round < n; ++round) {
    for (size_t i = 0; i < 4; ++i) {
      PileList& list = store.undoSnapshots[i];
      for (int k = 0; k < kSnapshotStepLines[i] && !list.empty(); ++k) list.pop_back();
    }
    MergeLastMoveRecords(store.moveRecords, 1);
  }
}

void DeletePreviousHistoryStep(PileStore& store, bool confirm, int n) {
  if (!confirm) return;
  for (int round = 0; round < n; ++round) {
    for (size_t i = 0; i < 4; ++i) {
      PileList& list = store.undoSnapshots[i];
      // The previous step is the block of k lines before the last k; removing "the line before
      // the last" k times would instead cut the tail of the previous step and keep its head.
      const size_t k = size_t(kSnapshotStepLines[i]);
      if (list.size() < 2 * k) continue;
      const auto blockEnd = list.end() - std::ptrdiff_t(k);
      list.erase(blockEnd - std::ptrdiff_t(k), blockEnd);
    }
    MergeLastMoveRecords(store.moveRecords, 1);
  }
}

void PushMoveRecord(MoveRecordStacks& stacks, int side, const std::string& text) {
  if (std::string* s = stacks.Side(side)) *s += text + ",";
}

void DropLastMoveRecord(MoveRecordStacks& stacks, int side) {
  std::string* s = stacks.Side(side);
  if (!s || s->empty()) return;
  // The search starts before the last character, which is the last record's own ",".
  const size_t comma = s->size() >= 2 ? s->rfind(',', s->size() - 2) : std::string::npos;
  s->resize(comma == std::string::npos ? 0 : comma + 1);
}

std::string GetLastMoveRecord(const MoveRecordStacks& stacks, int side) {
  const std::string* s = stacks.Side(side);
  if (!s || s->empty()) return {};
  const size_t end = s->size() - 1;  // the final ","
  const size_t comma = end >= 1 ? s->rfind(',', end - 1) : std::string::npos;
  const size_t begin = comma == std::string::npos ? 0 : comma + 1;
  return s->substr(begin, end - begin);
}

void MergeLastMoveRecords(MoveRecordStacks& stacks, int side) {
  if (!stacks.Side(side)) return;
  const std::string kept = GetLastMoveRecord(stacks, side);
  DropLastMoveRecord(stacks, side);
  DropLastMoveRecord(stacks, side);
  PushMoveRecord(stacks, side, kept);
}

void ReplaceLastMoveRecord(MoveRecordStacks& stacks, int card) {
  DropLastMoveRecord(stacks, 1);
  PushMoveRecord(stacks, 1, card >= 0 && card <= kCardCount ? IntToZeroPadded(card, 3) : std::string());
}

int CountCardInMoveRecords(const MoveRecordStacks& stacks, int side, int card) {
  const std::string* s = stacks.Side(side);
  if (!s) return 0;
  int count = 0;
  size_t begin = 0;
  while (begin < s->size()) {
    size_t end = s->find(',', begin);
    if (end == std::string::npos) end = s->size();
    // Cells start at the record's first character while they start before its last one.
    for (size_t pos = begin; pos + 1 < end; pos += 3) {
      const auto v = platform::ParseDecimalText(std::string_view(*s).substr(pos, std::min(pos + 3, end) - pos));
      if (v && *v == card) ++count;
    }
    begin = end + 1;
  }
  return count;
}

void ClearMoveRecords(MoveRecordStacks& stacks, int side) {
  if (std::string* s = stacks.Side(side)) s->clear();
}
