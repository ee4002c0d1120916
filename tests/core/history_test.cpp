#include <gtest/gtest.h>

#include "core/history.h"
#include "core/run_state.h"

namespace {

class History : public ::testing::Test {
 protected:
  void SetUp() override { FillCardTable(rs.cardTable); }
  // Appends one step whose lines are tagged with its name, and its move record.
  void RecordStep(const std::string& tag, const std::string& record) {
    for (size_t i = 0; i < 4; ++i)
      for (int k = 0; k < kSnapshotStepLines[i]; ++k)
        rs.piles.undoSnapshots[i].push_back(tag + std::to_string(k));
    PushMoveRecord(rs.piles.moveRecords, 1, record);
  }
  // Whether every list holds whole steps of the given tags, in order.
  void ExpectSteps(const std::string& tags) {
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_EQ(rs.piles.undoSnapshots[i].size(), tags.size() * size_t(kSnapshotStepLines[i])) << i;
      for (size_t s = 0; s < tags.size(); ++s)
        for (int k = 0; k < kSnapshotStepLines[i]; ++k)
          EXPECT_EQ(rs.piles.undoSnapshots[i][s * size_t(kSnapshotStepLines[i]) + size_t(k)],
                    std::string(1, tags[s]) + std::to_string(k))
              << "list " << i << " step " << s;
    }
  }
  RunState rs;
};

TEST_F(History, SnapshotCellsAndLines) {
  SetCardFaceFlag(rs.cardTable, 20, "0");
  struct Case { const char* pile; const char* line; };
  const Case cases[] = {
      {"007020", "00710200"},
      {"", ""},
      {"000007", "00000071"},
      {"108105", "10811051"},
      {"109", "1091"},    // no such card: no row is read
      {"0x7", "0000"},    // a broken cell is written as an empty slot
      {"00702", "0071"},  // a partial cell is no cell
  };
  for (const Case& c : cases) EXPECT_EQ(SnapshotLine(rs.cardTable, c.pile), c.line) << c.pile;
  EXPECT_EQ(SnapshotCell(rs.cardTable, 0), "0000");
  EXPECT_EQ(SnapshotCell(rs.cardTable, -1), "0000");
}

TEST_F(History, SnapshotHolds69LinesInPileOrder) {
  PileStore& p = rs.piles;
  p.stockGroup = {"001", "002", "003"};
  p.foundationPiles[0] = "004";
  p.foundationPiles[15] = "005";
  p.tableauPiles[0] = "006";
  p.tableauPiles[39] = "007";
  p.reservePiles[0] = "008";
  p.reservePiles[9] = "009";
  SetCardFaceFlag(rs.cardTable, 7, "0");
  PileList snap{"stale"};
  BuildPilesSnapshot(p, rs.cardTable, snap);
  ASSERT_EQ(snap.size(), 69u);
  const std::pair<size_t, const char*> lines[] = {{0, "0011"},  {1, "0021"},  {2, "0031"},  {3, "0041"},
                                                  {18, "0051"}, {19, "0061"}, {58, "0070"}, {59, "0081"},
                                                  {68, "0091"}, {4, ""},      {20, ""},     {67, ""}};
  for (auto [i, line] : lines) EXPECT_EQ(snap[i], line) << i;
}

TEST_F(History, DeleteLastHistoryStepsDropsTheLastSteps) {
  struct Case { int n; bool confirm; const char* steps; const char* records; };
  const Case cases[] = {
      {1, true, "AB", ",001,003,"},
      {2, true, "A", ",003,"},
      {3, true, "", "003,"},
      {5, true, "", "003,"},  // empty lists stay empty
      {0, true, "ABC", ",001,002,003,"},
      {2, false, "ABC", ",001,002,003,"},
  };
  for (const Case& c : cases) {
    rs.piles.Clear();
    PushMoveRecord(rs.piles.moveRecords, 1, "");  // a record from before the steps
    RecordStep("A", "001");
    RecordStep("B", "002");
    RecordStep("C", "003");
    DeleteLastHistorySteps(rs.piles, c.confirm, c.n);
    ExpectSteps(c.steps);
    EXPECT_EQ(rs.piles.moveRecords.undo, c.records) << c.n;
  }
}

TEST_F(History, DeletePreviousHistoryStepFoldsWholeSteps) {
  struct Case { int stepsBefore, n; bool confirm; const char* steps; const char* records; };
  const Case cases[] = {
      {3, 1, true, "AC", ",001,003,"},
      {3, 2, true, "C", ",003,"},
      {3, 3, true, "C", "003,"},      // one step left: the lists keep it
      {1, 1, true, "A", "001,"},      // nothing before the only step
      {2, 1, true, "B", ",002,"},
      {3, 1, false, "ABC", ",001,002,003,"},
  };
  const char* tags = "ABC";
  for (const Case& c : cases) {
    rs.piles.Clear();
    PushMoveRecord(rs.piles.moveRecords, 1, "");
    for (int s = 0; s < c.stepsBefore; ++s) RecordStep(std::string(1, tags[s]), "00" + std::to_string(s + 1));
    DeletePreviousHistoryStep(rs.piles, c.confirm, c.n);
    ExpectSteps(c.steps);
    EXPECT_EQ(rs.piles.moveRecords.undo, c.records) << c.stepsBefore << " " << c.n;
  }
}

TEST_F(History, MoveRecordOperations) {
  enum Op { Get, Drop, Merge, Replace7, Count12, Push012, PushEmpty, Clear };
  struct Case { Op op; const char* before; const char* after; const char* result; };
  const Case cases[] = {
      {Get, ",012,", ",012,", "012"},
      {Get, "012,", "012,", "012"},
      {Get, ",", ",", ""},
      {Get, "", "", ""},
      {Get, "005,012013,", "005,012013,", "012013"},
      {Drop, ",012,", ",", ""},
      {Drop, "012,", "", ""},
      {Drop, ",", "", ""},
      {Drop, "", "", ""},
      {Drop, "001,002,003,", "001,002,", ""},
      {Merge, ",005,012,", ",012,", ""},
      {Merge, "005,012,", "012,", ""},
      {Merge, "005,", "005,", ""},
      {Merge, ",,", ",", ""},
      {Merge, "", ",", ""},
      {Replace7, ",,", ",007,", ""},
      {Replace7, "", "007,", ""},
      {Replace7, "005,", "007,", ""},
      {Count12, ",012,012013,", ",012,012013,", "2"},
      {Count12, "120,", "120,", "0"},  // cells are read from each record's start
      {Count12, "0012,", "0012,", "0"},
      {Count12, "", "", "0"},
      {Push012, "", "012,", ""},
      {Push012, ",", ",012,", ""},
      {PushEmpty, "012,", "012,,", ""},
      {Clear, ",012,", "", ""},
  };
  for (const Case& c : cases) {
    MoveRecordStacks stacks;
    stacks.undo = c.before;
    stacks.redo = "999,";
    std::string result;
    switch (c.op) {
      case Get: result = GetLastMoveRecord(stacks, 1); break;
      case Drop: DropLastMoveRecord(stacks, 1); break;
      case Merge: MergeLastMoveRecords(stacks, 1); break;
      case Replace7: ReplaceLastMoveRecord(stacks, 7); break;
      case Count12: result = std::to_string(CountCardInMoveRecords(stacks, 1, 12)); break;
      case Push012: PushMoveRecord(stacks, 1, "012"); break;
      case PushEmpty: PushMoveRecord(stacks, 1, ""); break;
      case Clear: ClearMoveRecords(stacks, 1); break;
    }
    EXPECT_EQ(stacks.undo, c.after) << c.op << " " << c.before;
    EXPECT_EQ(result, c.result) << c.op << " " << c.before;
    EXPECT_EQ(stacks.redo, "999,") << c.op;  // the other side is untouched
  }
}

TEST_F(History, MoveRecordSides) {
  MoveRecordStacks stacks;
  PushMoveRecord(stacks, 2, "012");
  PushMoveRecord(stacks, 3, "013");
  PushMoveRecord(stacks, 0, "014");
  EXPECT_EQ(stacks.undo, "");
  EXPECT_EQ(stacks.redo, "012,");
  EXPECT_EQ(CountCardInMoveRecords(stacks, 2, 12), 1);
  EXPECT_EQ(GetLastMoveRecord(stacks, 3), "");
  ReplaceLastMoveRecord(stacks, 200);  // no such card: the record stays empty
  EXPECT_EQ(stacks.undo, ",");
  ClearMoveRecords(stacks, 2);
  EXPECT_EQ(stacks.redo, "");
}

}  // namespace
