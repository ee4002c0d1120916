#pragma once
// History snapshots (the position of all piles as text) and the move records of the steps.
//
// A snapshot is 69 lines, one per pile, bottom card first: stock, waste, discard pile,
// foundations 1-16, columns 1-40, reserves 1-10. Each card is a 4-character cell: its 3-digit
// number and its face flag ("1" up, "0" down); an empty slot is "0000". A recorded step appends
// its lines to the four history lists of its side in that split (3, 16, 40, 10), so the last k
// lines of a list belong to its last step.
#include <string>

#include "core/cards.h"
#include "core/piles.h"

constexpr int kSnapshotLineCount = kStockGroupSize + kFoundationPileCount + kTableauPileCount + kReservePileCount;
// Lines per step in each of the four history lists.
constexpr int kSnapshotStepLines[4] = {kStockGroupSize, kFoundationPileCount, kTableauPileCount, kReservePileCount};

// The snapshot cell of one card number; numbers below 1 give "0000".
std::string SnapshotCell(const CardTable& table, int card);
// The snapshot line of one pile text.
std::string SnapshotLine(const CardTable& table, const PileText& pile);
// out becomes the 69 lines of the current position.
void BuildPilesSnapshot(const PileStore& store, const CardTable& table, PileList& out);

// Both fold the steps of one multi-card operation; confirm false changes nothing. Each of the n
// rounds ends with MergeLastMoveRecords(1), so the latest record of the folded steps stays.
// Removes the last step's lines from the four undo lists.
void DeleteLastHistorySteps(PileStore& store, bool confirm, int n);
// Removes the step before the last one, as a block, from every undo list that holds two steps.
void DeletePreviousHistoryStep(PileStore& store, bool confirm, int n);

// Move records; side 1 is the undo side, 2 the redo side, any other side is ignored.
void PushMoveRecord(MoveRecordStacks& stacks, int side, const std::string& text);
void DropLastMoveRecord(MoveRecordStacks& stacks, int side);
// The last record without its ","; empty for an empty stack.
std::string GetLastMoveRecord(const MoveRecordStacks& stacks, int side);
// Keeps the last record and removes the one before it.
void MergeLastMoveRecords(MoveRecordStacks& stacks, int side);
// Undo side: the last record becomes the 3-digit number of card (a number outside 0..108
// leaves it empty).
void ReplaceLastMoveRecord(MoveRecordStacks& stacks, int card);
// How many cells of all records of the side equal card.
int CountCardInMoveRecords(const MoveRecordStacks& stacks, int side, int card);
void ClearMoveRecords(MoveRecordStacks& stacks, int side);
