/*
 * Checks how TSortGrid sorts, searches, filters, sizes, colours and marks its rows, and tests the
 * key comparisons and the entry sort directly. The fixture supplies a shown grid with the header
 * in row 0 and data from row 1; tests fill it, act on it and read the cells back. Mouse and key
 * tests send real Qt events through QTest, so hit testing and modifiers are covered too. Callbacks
 * such as OnBeginSort count or record what the grid reports. Dates and numbers depend on Qt's
 * default locale, which is shared by the whole process and so is put back afterwards.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QScrollBar>

#include <cmath>
#include <QTest>

#include "platform/locale_convert.h"
#include "shell/grid_sorting.h"
#include "shell/sort_grid.h"
#include "support/fakes.h"
#include "support/modal_fakes.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// A shown grid (sorting needs it shown) under a fixed locale and day (2025-12-09).
struct GridFixture : ::testing::Test {
  testing_support::VirtualClock clock;
  // A default-constructed QLocale copies the current default. As a member it is built before the
  // constructor body changes that default, so it holds the value to restore.
  QLocale savedLocale;
  TSortGrid grid;
  GridFixture() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    grid.resize(400, 300);
    grid.show();
  }
  ~GridFixture() override { QLocale::setDefault(savedLocale); }

  // Row 0 is the header.
  void Fill(const Rows& rows) {
    // The header sets the column count, so rows must not be empty and no row may be longer than
    // the header.
    grid.SetRowCount(int(rows.size()));
    grid.SetColCount(int(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) grid.SetCell(int(c), int(r), rows[r][c]);
  }
  // One key column of data under a header, with the rows' first numbers in column 1.
  void FillColumn(const Texts& cells) {
    // Column 1 keeps the original position of each row, counted from 1, so a test can see how rows
    // with equal keys were ordered.
    Rows rows{{"Key", "Id"}};
    for (size_t i = 0; i < cells.size(); ++i) rows.push_back({cells[i], std::to_string(i + 1)});
    Fill(rows);
  }
  Texts Column(int c) const {
    Texts out;
    for (int r = 1; r < grid.RowCount(); ++r) out.push_back(grid.Cell(c, r));
    return out;
  }
  // The point is in viewport coordinates, so clicks with it must go to grid.viewport().
  QPoint HeaderPoint(int col) const { return grid.CellRect(col, 0).center(); }
};

TEST_F(GridFixture, SortByOneColumn) {
  // The automatic style sorts as numbers just when all cells convert: 10, 9, 100 give 9, 10, 100,
  // but adding "abc" makes the column text, so "100" comes before "9". Blanks around a number are
  // ignored for the key, yet the cell keeps them. Empty cells come first in ascending numeric and
  // date order, and last in descending. Without case, "b" and "B" are equal; with case, "B" comes
  // before "a" by character code. "1:30 PM" is 13:30 and so follows 13:00:01.
  const struct {
    Texts cells;
    TSortStyle style;
    bool caseSensitive;
    TSortDirection direction;
    Texts sorted;
  } cases[] = {
      {{"10", "9", "100"}, ssAutomatic, false, sdAscending, {"9", "10", "100"}},
      {{"10", "9", "100", "abc"}, ssAutomatic, false, sdAscending, {"10", "100", "9", "abc"}},
      {{"5", "", "3", ""}, ssNumeric, false, sdAscending, {"", "", "3", "5"}},
      {{"5", "", "3", ""}, ssNumeric, false, sdDescending, {"5", "3", "", ""}},
      {{"b", "B", "a"}, ssAutomatic, false, sdDescending, {"b", "B", "a"}},
      {{"b", "B", "a"}, ssAutomatic, true, sdAscending, {"B", "a", "b"}},
      {{"-1.5", " 2 ", "1e1", "0"}, ssAutomatic, false, sdAscending, {"-1.5", "0", " 2 ", "1e1"}},
      {{"1,000", "2"}, ssAutomatic, false, sdAscending, {"1,000", "2"}},  // no group separators: text
      // Two-digit years in the hundred years from 1975: 74 is 2074.
      {{"1/1/74", "12/31/99", "1/1/80"}, ssAutomatic, false, sdAscending, {"1/1/80", "12/31/99", "1/1/74"}},
      {{"3/1/2001", "", "2/28/2001"}, ssDateTime, false, sdAscending, {"", "2/28/2001", "3/1/2001"}},
      {{"1:30 PM", "9:05", "13:00:01"}, ssTime, false, sdAscending, {"9:05", "13:00:01", "1:30 PM"}},
  };
  for (const auto& c : cases) {
    FillColumn(c.cells);
    // The grid is reused for all cases, so all three options are set again before each sort.
    grid.SortOptions.SortStyle = c.style;
    grid.SortOptions.SortCaseSensitive = c.caseSensitive;
    grid.SortOptions.SortDirection = c.direction;
    grid.SortByColumn(0);
    EXPECT_EQ(Column(0), c.sorted) << ::testing::PrintToString(c.cells);
    EXPECT_EQ(grid.SortOptions.SortStyle, c.style);  // an automatic style stays automatic
    EXPECT_EQ(grid.SortOptions.SortCol(), 0);
  }
  EXPECT_EQ(platform::TwoDigitYearWindow(), 0);  // the sort's window is put back
}

// Rows with equal keys keep their order in both directions, so descending is not ascending
// reversed. The x rows 1, 3, 4 stay in that order after row 2, where a plain reversal would give
// 2, 4, 3, 1.
TEST_F(GridFixture, EqualKeysKeepTheirOrderBothWays) {
  for (TSortDirection d : {sdAscending, sdDescending}) {
    FillColumn({"x", "y", "x", "x"});
    grid.SortOptions.SortDirection = d;
    grid.SortByColumn(0);
    EXPECT_EQ(Column(1), d == sdAscending ? Texts({"1", "3", "4", "2"}) : Texts({"2", "1", "3", "4"}));
  }
}

TEST_F(GridFixture, SecondaryKeysBreakTies) {
  Fill({{"A", "B", "C"}, {"b", "x", "3"}, {"a", "y", "2"}, {"b", "z", "1"}, {"a", "w", "10"}});
  // The list names the primary column 0 again; it is not sorted twice, as the passes show.
  grid.SecondaryIndex = "2,0";
  std::vector<int> passes;
  grid.OnEndSort = [&](TSortGrid&, int key) { passes.push_back(key); };
  grid.SortByColumn(0);
  // The least important key is sorted first and the primary last, which works because equal keys
  // keep their order. The pass on C gives 1, 2, 3, 10; the pass on A then puts the a rows (2, 10)
  // before the b rows (1, 3) without disturbing either pair.
  EXPECT_EQ(passes, (std::vector<int>{2, 0}));
  EXPECT_EQ(Column(0), (Texts{"a", "a", "b", "b"}));
  // Each key is typed on its own: the numeric secondary column does not make the text equal.
  EXPECT_EQ(Column(2), (Texts{"2", "10", "1", "3"}));
}

TEST_F(GridFixture, OneDataRowRunsNoPass) {
  FillColumn({"only"});
  int begins = 0, ends = 0;
  grid.OnBeginSort = [&](TSortGrid&, int) { ++begins; };
  grid.OnEndSort = [&](TSortGrid&, int) { ++ends; };
  grid.SortByColumn(0);
  // OnBeginSort fires even when there is nothing to sort, while OnEndSort follows a finished pass.
  // A handler pair must not count on one end for each begin.
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 0);
}

TEST_F(GridFixture, HiddenGridDoesNotSort) {
  FillColumn({"b", "a"});
  // Sorting a hidden grid leaves the rows as they are and reports nothing, which is why the
  // fixture shows its grid.
  grid.hide();
  grid.SortByColumn(0);
  EXPECT_EQ(Column(0), (Texts{"b", "a"}));
}

TEST_F(GridFixture, HeaderClicksChooseTheDirection) {
  FillColumn({"b", "c", "a"});
  // A new grid counts as sorted ascending by column 0.
  const struct {
    int col;
    Qt::MouseButton button;
    TSortDirection direction;
  } clicks[] = {{0, Qt::LeftButton, sdDescending}, {0, Qt::LeftButton, sdAscending}, {0, Qt::LeftButton, sdDescending},
                {1, Qt::LeftButton, sdAscending},  {1, Qt::RightButton, sdDescending}, {0, Qt::LeftButton, sdAscending}};
  // The clicks build on each other. A left click on the current sort column flips its direction,
  // so the first one gives descending. A left click on another column starts ascending, whatever
  // direction was used there before: the last click returns to column 0, left descending by the
  // third, and gets ascending.
  for (const auto& c : clicks) {
    QTest::mouseClick(grid.viewport(), c.button, {}, HeaderPoint(c.col));

    EXPECT_EQ(grid.SortOptions.SortCol(), c.col);
    EXPECT_EQ(grid.SortOptions.SortDirection, c.direction);
  }
  EXPECT_EQ(Column(0), (Texts{"a", "b", "c"}));
}

TEST_F(GridFixture, DraggingAColumnBorderSizesItWithoutSorting) {
  FillColumn({"b", "c", "a"});
  grid.SetOptions(grid.Options() | platform::goColSizing);
  int widthEvents = 0, sorts = 0;
  grid.OnColumnWidthsChanged = [&](TSortGrid&) { ++widthEvents; };
  grid.OnBeginSort = [&](TSortGrid&, int) { ++sorts; };
  const int before = grid.ColWidth(0);
  // One pixel past the column's width and 5 pixels down, so the press takes hold of the border
  // within the header row.
  const QPoint border(before + 1, 5);
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, border);
  QTest::mouseMove(grid.viewport(), border + QPoint(20, 0));
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, border + QPoint(20, 0));
  EXPECT_EQ(grid.ColWidth(0), before + 20);
  // The whole drag gives one width event. The release must not count as a header click, which
  // would sort and destroy the row order checked below.
  EXPECT_EQ(widthEvents, 1);
  EXPECT_EQ(sorts, 0);
  EXPECT_EQ(Column(0), (Texts{"b", "c", "a"}));
}

TEST_F(GridFixture, AMovedColumnKeepsTheSortColumn) {
  Fill({{"A", "B", "C"}, {"1", "z", "p"}, {"2", "y", "q"}});
  grid.SortByColumn(1);
  EXPECT_EQ(Column(1), (Texts{"y", "z"}));
  // The sort column is tracked by the column moved, not by its position: A, B, C becomes A, C, B
  // and B is now at 2. Moving A from 0 to 2 then gives C, B, A, with B at 1.
  grid.MoveGridColumn(1, 2);
  EXPECT_EQ(grid.SortOptions.SortCol(), 2);
  grid.MoveGridColumn(0, 2);  // the sort column shifts left
  EXPECT_EQ(grid.SortOptions.SortCol(), 1);
  EXPECT_EQ(Column(1), (Texts{"y", "z"}));
}

TEST_F(GridFixture, GoToCellKeepsWithinTheGridAndShowsTheRowSecond) {
  Texts many;
  for (int i = 0; i < 60; ++i) many.push_back("r" + std::to_string(i));
  FillColumn(many);
  // Out-of-range targets are clamped: column -3 becomes 0, and row 0 becomes 1 because the header
  // cannot be current.
  grid.GoToCell(-3, 0);
  EXPECT_EQ(grid.Col(), 0);
  EXPECT_EQ(grid.Row(), 1);
  grid.GoToCell(1, 30);
  EXPECT_EQ(grid.Row(), 30);
  // The target is placed second, with one row above it still in view.
  EXPECT_EQ(grid.TopRow(), 29);
  grid.GoToCell(0, 60);
  // With 61 rows including the header, the last page limits how far the grid scrolls, so row 60
  // cannot be second from the top.
  EXPECT_EQ(grid.TopRow(), 61 - grid.VisibleRowCount());
  // A refusal from OnSelectCell also holds for moves made by code: the current row stays at 60.
  grid.OnSelectCell = [](int, int row) { return row != 5; };
  grid.GoToCell(0, 5);
  EXPECT_EQ(grid.Row(), 60);
}

TEST_F(GridFixture, SwapRowsAndColumns) {
  FillColumn({"1", "2", "3", "4", "5", "6"});
  // The two rows may be given in either order, and swapping a row with itself changes nothing.
  // Swapping columns takes the header cells along.
  grid.SwapGridRows(2, 5);
  EXPECT_EQ(Column(0), (Texts{"1", "5", "3", "4", "2", "6"}));
  grid.SwapGridRows(5, 2);
  EXPECT_EQ(Column(0), (Texts{"1", "2", "3", "4", "5", "6"}));
  grid.SwapGridRows(3, 3);
  EXPECT_EQ(Column(0), (Texts{"1", "2", "3", "4", "5", "6"}));
  grid.SwapGridColumns(0, 1);
  EXPECT_EQ(grid.Cell(0, 0), "Id");
  EXPECT_EQ(grid.Cell(1, 0), "Key");
}

TEST_F(GridFixture, ExtendedKeysEditRowsAndColumns) {
  FillColumn({"only"});
  grid.ExtendedKeys = true;
  std::vector<std::string> events;
  grid.OnRowInsert = [&](TSortGrid&, int i) { events.push_back("row+" + std::to_string(i)); };
  grid.OnRowDelete = [&](TSortGrid&, int i) { events.push_back("row-" + std::to_string(i)); };
  grid.OnColumnInsert = [&](TSortGrid&, int i) { events.push_back("col+" + std::to_string(i)); };
  grid.OnColumnDelete = [&](TSortGrid&, int i) { events.push_back("col-" + std::to_string(i)); };
  grid.setFocus();
  // The last data row cannot be deleted. The refused key also fires no event, so "row-" appears
  // once in the list below.
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);  // one data row: nothing
  EXPECT_EQ(grid.RowCount(), 2);
  QTest::keyClick(&grid, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(grid.RowCount(), 3);
  // The new row goes in at the current row and pushes the old one down. The current row stays on
  // the empty one, so the next delete removes that and not "only".
  EXPECT_EQ(Column(0), (Texts{"", "only"}));
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Column(0), (Texts{"only"}));
  QTest::keyClick(&grid, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(grid.ColCount(), 3);
  QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"row+1", "row-1", "col+0", "col-0"}));
}

TEST_F(GridFixture, FirstLetterSearchWrapsAround) {
  FillColumn({"Apple", "banana", "avocado", "Cherry"});
  grid.setFocus();
  // The search starts below the current row, wraps past the end and ignores case. From row 1, "a"
  // skips Apple itself and finds avocado in row 3; from row 3 it wraps to row 1. With no match, or
  // when the current row is the sole match, the current row stays.
  const struct {
    int from;
    char key;
    int to;
  } cases[] = {{1, 'a', 3}, {3, 'A', 1}, {1, 'c', 4}, {4, 'b', 2}, {2, 'z', 2}, {2, 'b', 2}};
  for (const auto& c : cases) {
    grid.GoToCell(0, c.from);
    QTest::keyClicks(&grid, QString(QChar(c.key)));
    EXPECT_EQ(grid.Row(), c.to) << c.from << c.key;
  }
}

TEST_F(GridFixture, SearchFindsTheFirstMatchingCell) {
  Fill({{"A", "B"}, {"one", "two"}, {"xx", "bAnd"}, {"aNt", "z"}});
  // With no search column set, all columns are looked at, so "bAnd" in row 2 is found before "aNt"
  // in row 3. Restricting the search to column 0 passes over row 2. With case on, "aNt" no longer
  // matches and the call gives false.
  grid.SearchOptions.SearchText = "an";
  EXPECT_TRUE(grid.SearchGrid(1));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
  grid.SearchOptions.SearchCol = 0;
  EXPECT_TRUE(grid.SearchGrid(1));
  EXPECT_EQ(grid.Row(), 3);
  grid.SearchOptions.CaseSensitive = true;
  EXPECT_FALSE(grid.SearchGrid(1));
}

TEST_F(GridFixture, FilterKeepsTheMatchingRows) {
  const struct {
    const char* text;
    // When nothing matches, one blank data row remains, which is why "q" expects an empty text.
    Texts kept;
  } cases[] = {{"a", {"alpha", "delta", "gamma", "beta"}}, {"mm", {"gamma"}}, {"q", {""}}};
  for (const auto& c : cases) {
    FillColumn({"alpha", "delta", "gamma", "beta", "epsilon"});
    grid.SearchOptions.SetFiltered(false);
    grid.SearchOptions.SearchText = c.text;
    grid.SearchOptions.SetFiltered(true);
    Texts kept = Column(0);
    // Both lists are sorted before comparing, so the test fixes which rows remain and not their
    // order.
    std::sort(kept.begin(), kept.end(), [](auto& a, auto& b) { return a < b; });
    Texts expected = c.kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected) << c.text;
    // The blank row is not a kept one, so it is added back to the count: "a" keeps 4 and hides 1,
    // "mm" hides 4, and "q" hides 5 - 1 + 1 = 5.
    EXPECT_EQ(grid.FilteredOutRows(), int(5 - c.kept.size()) + (c.kept[0].empty() ? 1 : 0)) << c.text;
  }
}

TEST_F(GridFixture, PatternAndCurrentRowColours) {
  FillColumn({"a", "b", "c"});
  grid.SetColCount(2);
  // Row 3 becomes current, so its colours override the pattern; the pattern itself is checked in
  // rows 1 and 2.
  grid.GoToCell(0, 3);
  const QColor white(255, 255, 255), yellow(255, 255, 200), cyan(200, 255, 255), green(200, 255, 200);
  const struct {
    int col, row;
    QColor brush;
  } cases[] = {{0, 1, yellow}, {1, 1, white}, {0, 2, green}, {1, 2, cyan}, {0, 3, QColor(0, 128, 128)}};
  for (const auto& c : cases) EXPECT_EQ(grid.CellFormat(c.col, c.row, 0).brush, c.brush) << c.col << "," << c.row;
  EXPECT_EQ(grid.CellFormat(1, 3, 0).fontColor, QColor(Qt::white));
  // The same cell, outside the current row, is asked for again under other patterns, so just the
  // pattern accounts for the change of brush.
  const std::pair<int, QColor> patterns[] = {{1, cyan}, {3, yellow}, {7, QColor(0, 0, 0)}};
  for (const auto& [pattern, colour] : patterns) {
    grid.m_CellsColor = pattern;
    EXPECT_EQ(grid.CellFormat(0, 2, 0).brush, colour) << pattern;
  }
  // The handler gets the format by reference and can change single fields of it; what it sets is
  // in the result of CellFormat.
  grid.OnGetCellFormat = [](const TSortGrid&, int, int row, unsigned, TFormatOptions& f) {
    if (row == 1) f.hideText = true;
  };
  EXPECT_TRUE(grid.CellFormat(0, 1, 0).hideText);
}

TEST_F(GridFixture, ColumnAlignmentLetters) {
  grid.SetColCount(6);
  // Five letters for six columns: column 5 has none and falls back to AlignmentHorz. A letter R
  // leaves a margin of 3, giving 80 - 30 - 3 = 47, while the fallback to the right leaves 2,
  // giving 48.
  grid.m_CellsAlignment = "LRRRR";
  grid.AlignmentHorz = taRightJustify;
  const QSize cell(80, 16), text(30, 12);
  const TFormatOptions f = grid.CellFormat(0, 1, 0);
  EXPECT_EQ(grid.TextOffset(0, cell, text, f).x(), 2);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(grid.TextOffset(c, cell, text, f).x(), 80 - 30 - 3);
  EXPECT_EQ(grid.TextOffset(5, cell, text, f).x(), 80 - 30 - 2);
  // C centres the text at (80 - 30) / 2 = 25. An unknown letter counts as no letter, so column 1
  // gets the fallback offset of 48.
  grid.m_CellsAlignment = "C?";
  EXPECT_EQ(grid.TextOffset(0, cell, text, f).x(), 25);
  EXPECT_EQ(grid.TextOffset(1, cell, text, f).x(), 80 - 30 - 2);
  grid.AlignmentVert = taMiddle;
  // A new format is taken because f was made before AlignmentVert changed. The middle is (16 - 12)
  // / 2 = 2.
  EXPECT_EQ(grid.TextOffset(0, cell, text, grid.CellFormat(0, 1, 0)).y(), 2);
}

TEST(SortGridHeader, LongTextsEndInDots) {
  // A fixed 7 pixels per character makes the widths independent of fonts. "Percentage" needs 70;
  // "Perce.." takes 49 and fits into 50. At width 5 nothing fits, yet one letter and the dots
  // remain.
  auto measure = [](const std::string& s) { return int(s.size()) * 7; };
  const struct {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {{"Games", 36, "Games"}, {"Percentage", 50, "Perce.."}, {"Percentage", 5, "P.."}, {"Won", 22, "Won"}};
  for (const auto& c : cases) EXPECT_EQ(TSortGrid::FitHeaderText(c.text, c.width, measure), c.shown) << c.text;
}

TEST_F(GridFixture, AutoSizedColumns) {
  Fill({{"Name", ""}, {"a longer name", ""}});
  grid.AutoSizeGridColumns();
  const QFontMetrics fm(grid.font());
  // A column without text still gets the width of "xx", so it does not vanish. A column with text
  // gets its widest text plus 12 pixels plus the width of an "X".
  EXPECT_EQ(grid.ColWidth(1), fm.horizontalAdvance("xx"));
  EXPECT_EQ(grid.ColWidth(0), fm.horizontalAdvance("a longer name") + 12 + fm.horizontalAdvance("X"));
}

TEST_F(GridFixture, NestedUpdatesKeepUpdateOnSizeChange) {
  FillColumn({"b", "a"});
  grid.UpdateOnSizeChange = true;
  grid.BeginGridUpdate();
  grid.SearchOptions.SearchText = "a";
  // Filtering runs its own update inside the open one. After the outermost end, UpdateOnSizeChange
  // must again hold what the caller set, so an inner begin or end must not lose that value.
  grid.SearchOptions.SetFiltered(true);  // begins and ends updates of its own
  grid.EndGridUpdate();
  EXPECT_TRUE(grid.UpdateOnSizeChange);
}

TEST_F(GridFixture, MultiSelectMarks) {
  FillColumn({"a", "b", "c", "d", "e"});
  grid.MultiSelect = true;
  auto at = [&](int row) { return grid.CellRect(0, row).center(); };
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at(2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at(4));
  // Gives one letter for each data row, Y for marked, so "NYNYN" means rows 2 and 4.
  auto marks = [&] {
    std::string m;
    for (int r = 1; r < grid.RowCount(); ++r) m += grid.RowMarked(r) ? 'Y' : 'N';
    return m;
  };
  EXPECT_EQ(marks(), "NYNYN");
  EXPECT_EQ(grid.MarkAnchorRow(), 4);
  // Shift marks the range from the anchor, row 4, to the clicked row 1.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1));
  EXPECT_EQ(marks(), "YYYYN");
  // Unmarking the current row moves the current row to the first visible mark.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at(3));
  EXPECT_FALSE(grid.RowMarked(3));
  EXPECT_EQ(grid.Row(), 1);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
  // Shift with Down extends from row 1 to row 2 and drops the mark on row 4, since the new range
  // replaces the old marks. Down alone then moves to row 3 and marks just that row.
  EXPECT_EQ(marks(), "YYNNN");
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(marks(), "NNYNN");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at(5));
  grid.m_CellsColor = 0;
  grid.BevelStyle = cbRaised;
  grid.SetCell(1, 0, "A long header");
  testing_support::SaveShot(grid, "sort_grid_marks");
}

TEST_F(GridFixture, PaintingChangesNothing) {
  Fill({{"Game", "Won", "Lost", "%"}, {"Klondike", "12", "3", "80.00"}, {"Freecell", "40", "2", "95.24"},
        {"Spider", "1", "9", "10.00"}, {"Yukon", "5", "5", "50.00"}});
  grid.m_CellsAlignment = "LRRR";
  grid.SetOptions(grid.Options() | platform::goRowSelect | platform::goColSizing);
  grid.AutoSizeGridColumns();
  // Sizes are settled before the values are read, so any later difference must come from painting.
  grid.UpdateHeaderMetrics();
  grid.GoToCell(0, 2);
  const int height = grid.DefaultRowHeight(), width = grid.ColWidth(0), row = grid.Row(), top = grid.TopRow();
  // grab() paints at once. The second call would show a change that one paint prepares and the
  // next one carries out.
  grid.grab();
  grid.grab();
  EXPECT_EQ(grid.DefaultRowHeight(), height);
  EXPECT_EQ(grid.ColWidth(0), width);
  EXPECT_EQ(grid.Row(), row);
  EXPECT_EQ(grid.TopRow(), top);
  testing_support::SaveShot(grid, "sort_grid");
}

TEST_F(GridFixture, HeaderFitsTheFontAndFillsTheWidth) {
  Fill({{"Game", "Won"}, {"a", "1"}});
  grid.SetColWidth(0, 100);
  grid.SetColWidth(1, 50);
  grid.UpdateHeaderMetrics();
  EXPECT_EQ(grid.DefaultRowHeight(), QFontMetrics(grid.font()).height() + 3);
  // The width left after both columns and one more pixel is shared in proportion to their widths.
  // The shares are cut to whole pixels, so the columns cannot overrun the viewport: a spare of 100
  // would add 66 and 33.
  const int spare = grid.viewport()->width() - 150 - 1;
  EXPECT_EQ(grid.ColWidth(0), 100 + int(100.0 * spare / 150));
  EXPECT_EQ(grid.ColWidth(1), 50 + int(50.0 * spare / 150));
}

TEST_F(GridFixture, SizeChangesResortWhenAskedAndFireTheirEvent) {
  FillColumn({"b", "c", "a"});
  std::vector<std::pair<int, int>> sizes;
  // Set after filling, so the sizes recorded are those of the two changes below. The rows reported
  // leave out the header: 5 grid rows are reported as 4.
  grid.OnSizeChanged = [&](TSortGrid&, int cols, int rows) { sizes.push_back({cols, rows}); };
  grid.SetRowCount(5);
  grid.SetCell(0, 4, "0");
  EXPECT_EQ(Column(0), (Texts{"b", "c", "a", "0"}));
  grid.UpdateOnSizeChange = true;
  grid.SetRowCount(6);
  // With the flag on, adding the blank row sorts at once by column 0 ascending, so the blank comes
  // first and the "0" typed earlier finally moves to its place.
  EXPECT_EQ(Column(0), (Texts{"", "0", "a", "b", "c"}));
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{2, 4}, {2, 5}}));
}

TEST_F(GridFixture, ProportionalScrollBarsShowTheVisiblePart) {
  Texts many(100, "x");
  FillColumn(many);
  grid.UpdateScrollPage();
  // Without proportional bars the page step is 0. UpdateScrollPage is called again after the
  // switch so that the new setting takes effect before it is read.
  EXPECT_EQ(grid.verticalScrollBar()->pageStep(), 0);
  grid.ProportionalScrollBars = true;
  grid.UpdateScrollPage();
  const QScrollBar* bar = grid.verticalScrollBar();
  // The 1 stands for the header, which RowCount() includes and VisibleRowCount() does not.
  const double share = double(grid.VisibleRowCount() + 1) / grid.RowCount();
  EXPECT_EQ(bar->pageStep(), int(std::lround(share * (bar->maximum() - bar->minimum() + 1))));
  EXPECT_GE(bar->pageStep(), 1);
}

TEST(GridSorting, DetectionAndConversions) {
  testing_support::VirtualClock clock;
  QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Blank cells do not count against a style, so a column of blanks alone is numeric. One cell
  // that fails, such as month 13, turns a date column into text.
  EXPECT_EQ(DetectSortStyle({"1", " ", "2.5 "}), ssNumeric);
  EXPECT_EQ(DetectSortStyle({"", ""}), ssNumeric);
  EXPECT_EQ(DetectSortStyle({"1/2/2003", "12/31/99"}), ssDateTime);
  EXPECT_EQ(DetectSortStyle({"1/2/2003", "13/1/2003"}), ssNormal);
  EXPECT_EQ(DetectSortStyle({"12:30"}), ssNormal);  // times are never detected
  // A text that does not convert compares as equal to anything. An empty one comes before every
  // number and date, but for times it too is merely equal.
  EXPECT_EQ(CompareAsNumber("x", "1"), 0);
  EXPECT_EQ(CompareAsNumber("", "-5"), -1);
  EXPECT_EQ(CompareAsDate("", "1/1/1900"), -1);
  EXPECT_EQ(CompareAsDate("2/30/2001", "1/1/2001"), 0);
  EXPECT_EQ(CompareAsTime("", "1:00"), 0);
  // Bytes are compared as unsigned: 0xE9 comes after 0x7F, where a signed char would put it
  // before.
  EXPECT_EQ(CompareAsString("a\xe9", "a\x7f"), 1);
  EXPECT_FALSE(platform::TextToFloat("inf"));
  EXPECT_FALSE(platform::TextToFloat("1 2"));
  // The primary column comes first. From the list, the repeated 0, the "x" and the 9, which is
  // beyond 3 columns, are dropped.
  EXPECT_EQ(SortKeys(0, "2, 0,x,9", 3), (std::vector<int>{0, 2}));
  QLocale::setDefault(saved);
}

TEST(GridSorting, MergeSortSurvivesEntriesThatAreEqualToAll) {
  std::vector<TSortedListEntry> entries;
  // Every third entry is "x", which equals all numbers although those numbers differ. Such an
  // order is not transitive, and std::sort has undefined behaviour with it.
  for (int i = 0; i < 200; ++i) entries.push_back({i % 3 == 0 ? "x" : std::to_string(200 - i), i + 1});
  SortEntries(entries, {ssNumeric, false, sdAscending});
  EXPECT_EQ(entries.size(), 200u);
  // No particular order can be expected here, so the check is that rows 1 to 200 all come back
  // once. Index 0 stays unused, hence 201 places.
  std::vector<bool> seen(201, false);
  for (const auto& e : entries) seen[size_t(e.row)] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 200);
}

}  // namespace
