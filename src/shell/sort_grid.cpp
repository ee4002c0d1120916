/*
 * Draws, sorts, filters and edits a string grid whose cells the base class stores. A header click,
 * a move of the sorted column, a filter and, with UpdateOnSizeChange, a change of size lead to
 * SortByColumn, which reorders rows by copying their texts and objects. Drawing, column autosizing
 * and header measuring share CellFormat, so a font set by its handler counts in all three.
 * BeginGridUpdate and EndGridUpdate must be paired; they nest and keep a size change from starting
 * a sort. Marks live in rowMarks_, which SizeChanged keeps at one entry per row.
 */
#include "shell/sort_grid.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/locale_convert.h"
#include "platform/text.h"

using platform::gdFixed;

namespace {

constexpr int kSortColumnExtra = 12;  // room for the sort mark in an auto-sized column
// In force only while SortByColumn runs; the caller's window is put back afterwards.
constexpr int kSortYearWindow = 50;
const QColor kCurrentRow(0, 128, 128);

// The key press and key release handlers share this list: a plain press clears the marks and the
// release marks the row reached, so both must agree on the keys.
bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: return true;
    default: return false;
  }
}

// The background of a data cell by the pattern; nullopt keeps the grid's own colours.
std::optional<QColor> PatternColor(int pattern, int col, int row) {
  // Pattern 2 is a two by two tile: in row 1, column 0 is yellow and column 1 white; in row 2,
  // column 0 is green and column 1 cyan.
  const QColor white(255, 255, 255), yellow(255, 255, 200), cyan(200, 255, 255), green(200, 255, 200);
  const bool oddRow = row % 2 == 1, oddCol = col % 2 == 1;
  switch (pattern) {
    case 0: return std::nullopt;
    case 1: return oddRow ? white : cyan;
    case 2:
      if (oddRow) return oddCol ? white : yellow;
      return oddCol ? cyan : green;
    case 3: return oddRow ? white : yellow;
    default: return QColor(0, 0, 0);
  }
}

}  // namespace

// ---- Options ----

void TSearchOptions::SetFiltered(bool on) {
  // Options that belong to a grid go through it, so that setting the flag also filters the rows;
  // free-standing options only remember the flag.
  if (grid_) grid_->SetFiltered(on);
  else filtered_ = on;
}

// The sort column is not taken over, and nothing is sorted until the next SortByColumn.
void TSortGrid::AssignSortOptions(const TSortOptions& options) {
  SortOptions.SortStyle = options.SortStyle;
  SortOptions.SortCaseSensitive = options.SortCaseSensitive;
  SortOptions.SortDirection = options.SortDirection;
}

// Sets the flag directly instead of through SetFiltered, so no row is dropped here; grid_ keeps
// pointing at this grid.
void TSortGrid::AssignSearchOptions(const TSearchOptions& options) {
  SearchOptions.SearchCol = options.SearchCol;
  SearchOptions.CaseSensitive = options.CaseSensitive;
  SearchOptions.SearchText = options.SearchText;
  SearchOptions.filtered_ = options.filtered_;
}

// ---- Creation ----

TSortGrid::TSortGrid(QWidget* parent) : platform::StringGrid(parent) {
  SetDefaultRowHeight(16);
  SearchOptions.grid_ = this;
  rowMarks_.assign(size_t(RowCount()), false);
  // Row 1 starts marked, in step with the initial markAnchorRow_ of 1.
  rowMarks_[1] = true;
}

// ---- Format and drawing ----

TFormatOptions TSortGrid::CellFormat(int col, int row, unsigned state) const {
  // Layers are applied from weakest to strongest: palette, pattern tint, mark highlight, current
  // row, then the handler.
  const QPalette& pal = palette();
  TFormatOptions f;
  const bool header = row < kFixedRows;
  f.brush = header ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
  f.font = font();
  f.fontColor = header ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Text);
  f.alignmentHorz = AlignmentHorz;
  f.alignmentVert = AlignmentVert;
  f.bevelStyle = BevelStyle;
  switch (BevelStyle) {
    case cbRaised:
      f.bevelHighlight = pal.color(QPalette::Light);
      f.bevelShadow = pal.color(QPalette::Dark);
      break;
    // Lowered is raised with light and dark exchanged.
    case cbLowered:
      f.bevelHighlight = pal.color(QPalette::Dark);
      f.bevelShadow = pal.color(QPalette::Light);
      break;
    default: f.bevelHighlight = f.bevelShadow = pal.color(QPalette::Base); break;
  }
  if (!header) {
    if (auto tint = PatternColor(m_CellsColor, col, row)) f.brush = *tint;
    if (MultiSelect && RowMarked(row)) {
      f.brush = pal.color(QPalette::Highlight);
      f.fontColor = pal.color(QPalette::HighlightedText);
    }
    // Tested after the mark, so a row that is both marked and current shows the current row's
    // colours.
    if (row == Row()) {
      f.brush = kCurrentRow;
      f.fontColor = Qt::white;
    }
  }
  // Runs last and sees the finished format, so it can override any part of it, header cells
  // included.
  if (OnGetCellFormat) OnGetCellFormat(*this, col, row, state, f);
  return f;
}

QPoint TSortGrid::TextOffset(int col, const QSize& cell, const QSize& text, const TFormatOptions& format) const {
  // The column letter wins over the format's horizontal alignment; a column past the end of the
  // string, or another letter, keeps the format's. With a cell 100 wide and a text 30 wide, 'R'
  // gives 67, taRightJustify 68 and 'C' 35.
  int x = 2;
  if (format.alignmentHorz == taRightJustify) x = cell.width() - text.width() - 2;
  else if (format.alignmentHorz == taCenter) x = (cell.width() - text.width()) / 2;
  if (!m_CellsAlignment.empty() && col >= 0 && size_t(col) < m_CellsAlignment.size()) {
    switch (m_CellsAlignment[size_t(col)]) {
      case 'L': x = 2; break;
      case 'R': x = cell.width() - text.width() - 3; break;
      case 'C': x = (cell.width() - text.width()) / 2; break;
      default: break;
    }
  }
  int y = 2;
  if (format.alignmentVert == taBottomJustify) y = cell.height() - text.height() - 3;
  else if (format.alignmentVert == taMiddle) y = (cell.height() - text.height()) / 2;
  return {x, y};
}

std::string TSortGrid::FitHeaderText(const std::string& text, int width,
                                     const std::function<int(const std::string&)>& measure) {
  // Takes characters off the end until the text with ".." fits. With 5 pixels per character and a
  // width of 31, "Percent" needs 35 of the 30 allowed and becomes "Perc..", which needs exactly
  // 30. The last character stays even if the result is still too wide.
  if (measure(text) <= width - 1) return text;
  std::string t = text;
  while (t.size() > 1 && measure(t + "..") > width - 1) t.pop_back();
  return t + "..";
}

void TSortGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, unsigned state) {
  // Without default drawing the base class paints the cell alone: no format is asked for and
  // OnDrawCell is not called.
  if (!DefaultDrawing()) {
    StringGrid::DrawCell(painter, col, row, rect, state);
    return;
  }
  const TFormatOptions f = CellFormat(col, row, state);
  painter.fillRect(rect, f.brush);
  painter.setFont(f.font);
  const QFontMetrics fm(f.font);
  std::string text = Cell(col, row);
  if (row < kFixedRows)
    text = FitHeaderText(text, rect.width(), [&](const std::string& s) { return fm.horizontalAdvance(platform::ToQt(s)); });
  if (!f.hideText) {
    const QString qtext = platform::ToQt(text);
    const QSize size(fm.horizontalAdvance(qtext), fm.height());
    const QPoint at = rect.topLeft() + TextOffset(col, rect.size(), size, f);
    painter.setPen(f.fontColor);
    painter.drawText(QRect(at, size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, qtext);
  }
  // Each direction of the bevel depends on its own fixed-line option: vertical lines for the left
  // and right edges, horizontal lines for top and bottom. Header cells get none here.
  if (f.bevelStyle != cbNone && row >= kFixedRows) {
    if (Options() & platform::goFixedVertLine) {
      painter.setPen(f.bevelShadow);
      painter.drawLine(rect.topRight(), rect.bottomRight());
      painter.setPen(f.bevelHighlight);
      painter.drawLine(rect.topLeft(), rect.bottomLeft());
    }
    if (Options() & platform::goFixedHorzLine) {
      painter.setPen(f.bevelShadow);
      painter.drawLine(rect.bottomLeft(), rect.bottomRight());
      painter.setPen(f.bevelHighlight);
      painter.drawLine(rect.topLeft(), rect.topRight());
    }
  }
  // The pressed header cell is shown inverted until the release.
  if (row < kFixedRows && col == invertedHeaderCol_) {
    // XOR with white flips every colour channel, so white turns black and back. The normal mode
    // must be restored, or OnDrawCell and whatever is painted next with this painter would be
    // inverted too.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(rect, Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (OnDrawCell) OnDrawCell(*this, painter, col, row, rect, state);
}

void TSortGrid::UpdateHeaderMetrics() {
  const std::string& first = Cell(0, 0);
  // An empty first header cell counts as a grid without titles, and its sizes are left alone.
  if (first.empty()) return;
  const int height = QFontMetrics(CellFormat(0, 0, gdFixed).font).height() + 3;
  // An unchanged height ends the work here, so showing the grid again does not stretch the columns
  // a second time.
  if (height == DefaultRowHeight()) return;
  SetDefaultRowHeight(height);
  int sum = 0;
  for (int c = 0; c < ColCount(); ++c) sum += ColWidth(c);
  if (sum <= 0) return;
  // The spare width is shared in proportion, leaving one pixel free. Columns of 50 and 150 in a
  // client width of 301 have 100 to spare and become 75 and 225. A negative value shrinks the
  // columns in the same way.
  const int spare = viewport()->width() - sum - 1;
  std::vector<int> widths(static_cast<size_t>(ColCount()));
  for (int c = 0; c < ColCount(); ++c) widths[size_t(c)] = ColWidth(c) + int(double(ColWidth(c)) * spare / sum);
  for (int c = 0; c < ColCount(); ++c) SetColWidth(c, widths[size_t(c)]);
}

// ---- Updates and scrolling ----

void TSortGrid::BeginGridUpdate() {
  // Only the outermost call changes anything; nested ones just count. A nested call that saved
  // UpdateOnSizeChange again would store the false set here and lose the real value.
  if (updateDepth_++ == 0) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (parentWidget()) parentWidget()->setUpdatesEnabled(false);
    savedUpdateOnSizeChange_ = UpdateOnSizeChange;
    UpdateOnSizeChange = false;
  }
}

void TSortGrid::EndGridUpdate() {
  // A call without a matching begin is ignored, and inner ends only count down. SetFiltered, for
  // example, holds depth 1 while its sort goes to 2 and back, so the cursor and painting return
  // once.
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  if (parentWidget()) parentWidget()->setUpdatesEnabled(true);
  UpdateOnSizeChange = savedUpdateOnSizeChange_;
  QGuiApplication::restoreOverrideCursor();
}

void TSortGrid::UpdateScrollPage() {
  int vertical = 0, horizontal = 0;
  if (ProportionalScrollBars) {
    const QScrollBar* v = verticalScrollBar();
    const QScrollBar* h = horizontalScrollBar();
    const int vRange = v->maximum() - v->minimum() + 1, hRange = h->maximum() - h->minimum() + 1;
    // The page is the share of the scroll range that is visible, at least 1. With a range of 100,
    // 9 visible rows and 50 rows in all, it is 100 x 10 / 50 = 20.
    vertical = std::max(1, int(std::lround(double(vRange) * (VisibleRowCount() + 1) / RowCount())));
    horizontal = std::max(1, int(std::lround(double(hRange) * VisibleColCount() / ColCount())));
  }
  SetScrollPages(vertical, horizontal);
}

void TSortGrid::GoToCell(int col, int row) {
  // Both indexes are clamped into the grid, and the row never goes to the header. The veto is then
  // asked about the clamped cell.
  col = std::min(std::max(col, 0), ColCount() - 1);
  row = std::min(std::max(row, 1), RowCount() - 1);
  if (!SelectCell(col, row)) return;
  QWidget* parent = parentWidget();
  // Painting is switched off only if it was on. Inside BeginGridUpdate it is already off and must
  // stay off until the matching end.
  const bool locked = parent && parent->updatesEnabled();
  if (locked) parent->setUpdatesEnabled(false);
  SetCurrentCell(col, row);
  // Scrolls left in one step, but right one column at a time, because the number of visible
  // columns depends on the widths of those in view. The scroll stops at the latest when the target
  // is the leftmost column.
  if (col < LeftCol()) SetLeftCol(col);
  while (col >= LeftCol() + std::max(1, VisibleColCount()) && LeftCol() < col) SetLeftCol(LeftCol() + 1);
  // Aims one row above the target but not past the last full page. With 30 rows and room for 8,
  // row 20 gives top row 19, while row 29 gives 22.
  SetTopRow(std::max(1, std::min(row - 1, RowCount() - RowCapacity())));
  if (locked) parent->setUpdatesEnabled(true);
}

// ---- Editing ----

void TSortGrid::WithoutEditor(const std::function<void()>& action) {
  // The whole option set is put back afterwards, so an option changed inside the action does not
  // last.
  const unsigned saved = Options();
  SetOptions(saved & ~platform::goAlwaysShowEditor);
  action();
  SetOptions(saved);
}

void TSortGrid::ClearGrid() {
  BeginGridUpdate();
  // The header texts stay. Row 1 must be emptied because it survives the cut to two rows.
  for (int r = 1; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c) SetCell(c, r, "");
  SetRowCount(2);
  AutoSizeGridColumns();
  EndGridUpdate();
}

void TSortGrid::InsertGridRow(int index) {
  SetRowCount(RowCount() + 1);
  // The new row is appended and then moved into place: in a grid of 5 rows, inserting at 2 moves
  // row 5 to 2 and the old rows 2 to 4 down by one. Its cells are blanked and focused before the
  // handler runs.
  MoveGridRow(RowCount() - 1, index);
  for (int c = 0; c < ColCount(); ++c) {
    SetCell(c, index, "");
    SetObject(c, index, 0);
  }
  FocusCell(Col(), index);
  if (OnRowInsert) OnRowInsert(*this, index);
}

void TSortGrid::InsertGridColumn(int index) {
  SetColCount(ColCount() + 1);
  // Works as for rows, but blanks the header cell as well.
  MoveGridColumn(ColCount() - 1, index);
  for (int r = 0; r < RowCount(); ++r) {
    SetCell(index, r, "");
    SetObject(index, r, 0);
  }
  FocusCell(index, Row());
  if (OnColumnInsert) OnColumnInsert(*this, index);
}

void TSortGrid::RemoveGridRow(int row) {
  for (int c = 0; c < ColCount(); ++c) SetCell(c, row, "");
  WithoutEditor([&] { DeleteRow(row); });
  // The handler runs once the row is gone, so the index tells where it was; the row that followed
  // now stands there.
  if (OnRowDelete) OnRowDelete(*this, row);
}

void TSortGrid::RemoveGridColumn(int col) {
  for (int r = 0; r < RowCount(); ++r) SetCell(col, r, "");
  WithoutEditor([&] { DeleteColumn(col); });
  if (OnColumnDelete) OnColumnDelete(*this, col);
}

void TSortGrid::MoveGridRow(int from, int to) {
  WithoutEditor([&] { MoveRow(from, to); });
}

void TSortGrid::MoveGridColumn(int from, int to) {
  WithoutEditor([&] { MoveColumn(from, to); });
}

namespace {

// Two moves swap a and b: the later one to the earlier place, then the earlier one (shifted by
// the first move) to the later place.
void SwapByMoves(int a, int b, const std::function<void(int, int)>& move) {
  // With A B C D in places 2 to 5, swapping 2 and 5 first gives D A B C, then moving 3 to 5 gives
  // D B C A. Equal indexes must stop here, since the second move would otherwise exchange two
  // neighbours.
  if (a == b) return;
  const int low = std::min(a, b), high = std::max(a, b);
  move(high, low);
  move(low + 1, high);
}

}  // namespace

void TSortGrid::SwapGridRows(int a, int b) {
  SwapByMoves(a, b, [this](int from, int to) { MoveGridRow(from, to); });
}

void TSortGrid::SwapGridColumns(int a, int b) {
  SwapByMoves(a, b, [this](int from, int to) { MoveGridColumn(from, to); });
}

void TSortGrid::AutoSizeGridColumn(int col) {
  // Stays -1 while no cell has text; such a column gets the width of "xx".
  int widest = -1;
  QFont last;
  for (int r = 0; r < RowCount(); ++r) {
    const std::string& text = Cell(col, r);
    if (text.empty()) continue;
    // Each cell is measured in its own font, since the format handler can change it per cell.
    const QFont f = CellFormat(col, r, r < kFixedRows ? unsigned(gdFixed) : 0u).font;
    widest = std::max(widest, QFontMetrics(f).horizontalAdvance(platform::ToQt(text)));
    last = f;
  }
  const QFontMetrics fm(widest < 0 ? font() : last);
  if (widest < 0) {
    SetColWidth(col, fm.horizontalAdvance("xx"));
    return;
  }
  if (col == SortOptions.SortCol()) widest += kSortColumnExtra;
  // One "X" of the last measured font serves as margin. A widest text of 40 with an "X" of 8 gives
  // 48, or 60 in the sort column.
  SetColWidth(col, widest + fm.horizontalAdvance("X"));
}

void TSortGrid::AutoSizeGridColumns() {
  for (int c = 0; c < ColCount(); ++c) AutoSizeGridColumn(c);
}

// ---- Sorting ----

TSortStyle TSortGrid::DetectSortStyle(int col) {
  std::vector<std::string> cells;
  for (int r = 1; r < RowCount(); ++r) cells.push_back(Cell(col, r));
  // The scope operator is needed: the plain name would find this method, not the free function
  // that judges the texts.
  return ::DetectSortStyle(cells);
}

// The order names rows by their old places, so all texts and objects are copied out before any is
// written; writing at once would overwrite rows not yet read. It must list each data row exactly
// once. An order of 3, 1, 2 puts old row 3 into row 1.
void TSortGrid::RearrangeRows(const std::vector<TSortedListEntry>& order) {
  std::vector<std::vector<std::string>> texts;
  std::vector<std::vector<intptr_t>> objects;
  for (const TSortedListEntry& e : order) {
    texts.emplace_back();
    objects.emplace_back();
    for (int c = 0; c < ColCount(); ++c) {
      texts.back().push_back(Cell(c, e.row));
      objects.back().push_back(Object(c, e.row));
    }
  }
  for (size_t k = 0; k < order.size(); ++k)
    for (int c = 0; c < ColCount(); ++c) {
      SetCell(c, int(k) + 1, texts[k][size_t(c)]);
      SetObject(c, int(k) + 1, objects[k][size_t(c)]);
    }
}

void TSortGrid::SortByColumn(int col) {
  if (!isVisible()) return;
  const int savedWindow = platform::TwoDigitYearWindow();
  platform::SetTwoDigitYearWindow(kSortYearWindow);
  // Taken before OnBeginSort, so a style that handler sets does not affect this sort and is
  // overwritten at the end.
  const TSortStyle savedStyle = SortOptions.SortStyle;
  if (OnBeginSort) OnBeginSort(*this, col);
  BeginGridUpdate();
  SortOptions.sortCol_ = col;
  // Take rows (Ann, 2), (Bob, 1), (Ann, 1) sorted by column 0, then 1. The pass over column 1
  // gives (Bob, 1), (Ann, 1), (Ann, 2); the pass over column 0 keeps that order among equals and
  // ends with (Ann, 1), (Ann, 2), (Bob, 1).
  const std::vector<int> keys = SortKeys(col, SecondaryIndex, ColCount());
  // The last key first: the first key decides last, the others break its ties.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    // A single data row needs no sorting, and OnEndSort is not called for it.
    if (RowCount() <= 2) continue;
    // Each key's own value type: a numeric secondary key must not turn the text of the first
    // key into equal numbers.
    SortOptions.SortStyle = savedStyle == ssAutomatic ? DetectSortStyle(*key) : savedStyle;
    // Built anew for each key, because the previous pass has moved the rows.
    std::vector<TSortedListEntry> entries;
    for (int r = 1; r < RowCount(); ++r) entries.push_back({Cell(*key, r), r});
    SortEntries(entries, {SortOptions.SortStyle, SortOptions.SortCaseSensitive, SortOptions.SortDirection});
    RearrangeRows(entries);
    // The current row keeps its number, not its contents: after the sort another record may be
    // current.
    GoToCell(0, Row());
    if (OnEndSort) OnEndSort(*this, *key);
  }
  GoToCell(col, Row());
  // Puts back ssAutomatic where it was set, so the next sort detects the types again.
  SortOptions.SortStyle = savedStyle;
  platform::SetTwoDigitYearWindow(savedWindow);
  EndGridUpdate();
}

// ---- Searching ----

bool TSortGrid::SearchGrid(int firstRow) {
  const TSearchOptions& o = SearchOptions;
  const bool filtered = o.Filtered();
  int count = 0;
  bool found = false;
  for (int row = std::max(1, firstRow); row < RowCount(); ++row) {
    const int from = o.SearchCol < 0 ? 0 : o.SearchCol;
    // A search column beyond the last one makes the range empty, so nothing matches.
    const int to = o.SearchCol < 0 ? ColCount() - 1 : std::min(o.SearchCol, ColCount() - 1);
    for (int col = from; col <= to; ++col) {
      if (!CellMatches(Cell(col, row), o.SearchText, o.CaseSensitive)) continue;
      found = true;
      if (!filtered) {
        GoToCell(col, row);
        return true;
      }
      // Moving a match to row 1 shifts the rows above it down by one, so the next index is still
      // an unchecked row. Matches end up reversed: if rows 2 and 4 match, old row 4 comes first.
      MoveGridRow(row, 1);
      ++count;
      // One matching cell is enough; counting a row twice would keep rows that do not match.
      break;
    }
  }
  if (filtered) {
    // Leaves the rows about to be cut before the count shrinks.
    GoToCell(0, 1);
    const int before = RowCount();
    SetRowCount(1 + std::max(count, 1));
    // No row matched: the one data row left is emptied rather than showing a row that failed.
    if (count == 0)
      for (int c = 0; c < ColCount(); ++c) {
        SetCell(c, 1, "");
        SetObject(c, 1, 0);
      }
    // With 9 data rows and 3 matches, 10 - 4 = 6 rows are dropped. With no match, 10 - 2 = 8, plus
    // the emptied row, makes 9.
    droppedRows_ = before - RowCount() + (count == 0 && before > 1 ? 1 : 0);
  }
  return found;
}

void TSortGrid::SetFiltered(bool on) {
  SearchOptions.filtered_ = on;
  // Switching off only clears the flag.
  if (!on) return;
  BeginGridUpdate();
  droppedRows_ = 0;
  SearchGrid(1);
  // Needed after the search, which leaves the matches in reverse order.
  SortByColumn(SortOptions.SortCol());
  EndGridUpdate();
}

// ---- Marks ----

bool TSortGrid::RowMarked(int row) const { return row >= 0 && size_t(row) < rowMarks_.size() && rowMarks_[size_t(row)]; }

void TSortGrid::ClearMarks() { std::fill(rowMarks_.begin(), rowMarks_.end(), false); }

void TSortGrid::MarkRange(int from, int to) {
  // Accepts the ends in either order: 5 and 2 mark rows 2 to 5. The header is never marked, and
  // rows past the end are ignored.
  if (from > to) std::swap(from, to);
  for (int r = std::max(from, 1); r <= to && size_t(r) < rowMarks_.size(); ++r) rowMarks_[size_t(r)] = true;
}

void TSortGrid::FollowMarks() {
  if (!MultiSelect || RowMarked(Row())) return;
  // Only rows in view are tried, so the grid does not scroll to a mark elsewhere; without a
  // visible mark the current row stays.
  const int last = std::min(RowCount() - 1, TopRow() + std::max(1, VisibleRowCount()) - 1);
  for (int r = TopRow(); r <= last; ++r) {
    if (RowMarked(r)) {
      SetCurrentCell(Col(), r);
      markAnchorRow_ = r;
      return;
    }
  }
}

// ---- Grid notifications ----

void TSortGrid::ColumnMoved(int from, int to) {
  StringGrid::ColumnMoved(from, to);
  // The sort column is followed to its new index. If it is 3, moving column 1 to 5 makes it 2, and
  // moving column 5 to 1 makes it 4. A changed index sorts again.
  const int sortCol = SortOptions.SortCol();
  int moved = sortCol;
  if (sortCol == from) moved = to;
  else if (from < sortCol && sortCol <= to) moved = sortCol - 1;
  else if (to <= sortCol && sortCol < from) moved = sortCol + 1;
  if (moved != sortCol) SortByColumn(moved);
}

void TSortGrid::ColWidthsChanged() {
  StringGrid::ColWidthsChanged();
  if (OnColumnWidthsChanged) OnColumnWidthsChanged(*this);
  UpdateScrollPage();
}

void TSortGrid::RowHeightsChanged() {
  StringGrid::RowHeightsChanged();
  if (OnRowHeightsChanged) OnRowHeightsChanged(*this);
  UpdateScrollPage();
}

void TSortGrid::SizeChanged(int oldColCount, int oldRowCount) {
  StringGrid::SizeChanged(oldColCount, oldRowCount);
  // One mark per row: all cleared when rows went, new ones unmarked.
  if (size_t(RowCount()) < rowMarks_.size()) {
    // Mouse and key handlers index rowMarks_ by row without a range check, so its size must match
    // the row count before they run.
    rowMarks_.assign(size_t(RowCount()), false);
  } else {
    rowMarks_.resize(size_t(RowCount()), false);
  }
  UpdateScrollPage();
  if (UpdateOnSizeChange) SortByColumn(SortOptions.SortCol());
  if (OnSizeChanged) OnSizeChanged(*this, oldColCount, oldRowCount);
}

void TSortGrid::resizeEvent(QResizeEvent* event) {
  StringGrid::resizeEvent(event);
  UpdateScrollPage();
  viewport()->update();
}

void TSortGrid::showEvent(QShowEvent* event) {
  StringGrid::showEvent(event);
  UpdateHeaderMetrics();
}

void TSortGrid::changeEvent(QEvent* event) {
  StringGrid::changeEvent(event);
  // A font change while hidden is picked up by showEvent.
  if (event->type() == QEvent::FontChange && isVisible()) UpdateHeaderMetrics();
}

// ---- Mouse ----

void TSortGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  int col, row;
  MouseToCell(pos, col, row);
  if (row < 0 && col >= 0) row = RowCount() - 1;  // below the last row
  // The release restores this column before it maps the pointer to a cell, so scrolling in between
  // does not change which header counts as clicked.
  pressLeftCol_ = LeftCol();
  pressRow_ = row;
  pressCol_ = col;
  pressOnHeader_ = row == 0 && col >= 0;
  const bool left = event->button() == Qt::LeftButton;
  if (MultiSelect && left && row >= 1) {
    // Ctrl toggles one row and keeps the other marks; a plain click leaves only the clicked row
    // marked. Both set the anchor, except when Ctrl removes a mark.
    if (event->modifiers() & Qt::ControlModifier) {
      rowMarks_[size_t(row)] = !rowMarks_[size_t(row)];
      if (rowMarks_[size_t(row)]) markAnchorRow_ = row;
    } else if (!(event->modifiers() & Qt::ShiftModifier)) {  // Shift marks from the anchor at the release
      ClearMarks();
      rowMarks_[size_t(row)] = true;
      markAnchorRow_ = row;
    }
  }
  if (pressOnHeader_) {
    invertedHeaderCol_ = col;
    viewport()->update();
  }
  StringGrid::mousePressEvent(event);
}

void TSortGrid::mouseReleaseEvent(QMouseEvent* event) {
  // Asked before the base class handles the release, which may end the sizing; dragging a column
  // border must not sort.
  const bool sizing = Sizing();
  StringGrid::mouseReleaseEvent(event);
  SetLeftCol(pressLeftCol_);
  invertedHeaderCol_ = -1;
  int col, row;
  MouseToCell(event->position().toPoint(), col, row);
  // Counts as a click only if the button is released on the header cell where it was pressed.
  if (!sizing && pressOnHeader_ && row == 0 && col == pressCol_) {
    // Left clicks on one column alternate between ascending and descending, and another column
    // starts ascending. The right button overrides both.
    const bool again = SortOptions.SortCol() == col && SortOptions.SortDirection == sdAscending;
    SortOptions.SortDirection = again ? sdDescending : sdAscending;
    if (event->button() == Qt::RightButton) SortOptions.SortDirection = sdDescending;
    SortByColumn(col);
    if (RowCount() <= 2) Refresh();
  } else if (pressOnHeader_) {
    Refresh();
  }
  if (MultiSelect && !pressOnHeader_) {
    if (row < 0 && col >= 0) row = RowCount() - 1;
    if (event->modifiers() & Qt::ShiftModifier) {
      ClearMarks();
      MarkRange(markAnchorRow_, row);
    } else if (row > pressRow_ && pressRow_ >= 1) {
      MarkRange(pressRow_, row);
    }
    FollowMarks();
  }
  pressOnHeader_ = false;
  viewport()->update();
}

// ---- Keyboard ----

void TSortGrid::SearchFirstLetter(char letter) {
  const char wanted = platform::UpperCase(std::string(1, letter))[0];
  auto starts = [&](int r) {
    const std::string& t = Cell(0, r);
    return !t.empty() && platform::UpperCase(t.substr(0, 1))[0] == wanted;
  };
  // Looks below the current row first, then wraps from row 1 up to the current row itself, so
  // typing a letter repeatedly cycles through its matches. If rows 2 and 5 match and row 3 is
  // current, the first press goes to 5 and the next to 2.
  for (int r = Row() + 1; r < RowCount(); ++r)
    if (starts(r)) return GoToCell(0, r);
  for (int r = 1; r <= Row() && r < RowCount(); ++r)
    if (starts(r)) return GoToCell(0, r);
}

void TSortGrid::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
  const int key = event->key();
  // The guards keep at least one data row and one column. The key is used up even when a guard
  // refuses the removal.
  if (ExtendedKeys && ctrl && !EditorMode() && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
    if (key == Qt::Key_Insert && !shift) InsertGridRow(Row());
    else if (key == Qt::Key_Delete && !shift && RowCount() > 2) RemoveGridRow(Row());
    else if (key == Qt::Key_Insert && shift) InsertGridColumn(Col());
    else if (key == Qt::Key_Delete && shift && ColCount() > 1) RemoveGridColumn(Col());
    event->accept();
    return;
  }
  if (IsNavigationKey(key)) {
    const bool extend = MultiSelect && shift;
    if (!extend) ClearMarks();
    // The base class moves the current row first; the range below needs the row reached.
    StringGrid::keyPressEvent(event);
    if (extend) {
      ClearMarks();
      MarkRange(markAnchorRow_, Row());
      markAnchorRow_ = Row();
    }
    viewport()->update();
    return;
  }
  const QString text = event->text();
  // Only a single printable character that fits a char starts a search. Ctrl and Alt combinations,
  // and typing in the editor, go to the base class.
  if (!EditorMode() && !ctrl && !(mods & Qt::AltModifier) && text.size() == 1 && text[0].isPrint() &&
      text[0].unicode() < 256) {
    SearchFirstLetter(char(text[0].unicode()));
    event->accept();
    return;
  }
  StringGrid::keyPressEvent(event);
}

void TSortGrid::keyReleaseEvent(QKeyEvent* event) {
  // Releases that come from auto-repeat are skipped, so a held key marks only the row where it
  // stops. With Shift still down, the range set by the press is left alone.
  if (MultiSelect && IsNavigationKey(event->key()) && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
    rowMarks_[size_t(Row())] = true;
    markAnchorRow_ = Row();
    viewport()->update();
  }
  StringGrid::keyReleaseEvent(event);
}
