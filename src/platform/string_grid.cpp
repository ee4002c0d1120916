#include "platform/string_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/text.h"

namespace platform {
namespace {

const std::string kEmpty;
// How near a column border a press starts sizing the column.
constexpr int kSizingMargin = 3;
constexpr int kMinColWidth = 4;

// Moves element from to index to; the elements between shift by one.
template <class V>
void MoveElement(V& v, int from, int to) {
  if (from < to)
    std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  else
    std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  cells_.assign(5, std::vector<std::string>(size_t(colCount_)));
  objects_.assign(5, std::vector<intptr_t>(size_t(colCount_), 0));
  colWidths_.assign(size_t(colCount_), defaultColWidth_);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (!updatingScrollBars_) SetTopRow(v);
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (!updatingScrollBars_) SetLeftCol(v);
  });
  UpdateScrollBars();
}

void StringGrid::SetColCount(int count) {
  count = std::max(1, count);
  if (count == colCount_) return;
  const int oldCols = colCount_;
  colCount_ = count;
  for (auto& r : cells_) r.resize(size_t(count));
  for (auto& r : objects_) r.resize(size_t(count), 0);
  colWidths_.resize(size_t(count), defaultColWidth_);
  col_ = std::min(col_, count - 1);
  leftCol_ = std::min(leftCol_, count - 1);
  UpdateScrollBars();
  viewport()->update();
  SizeChanged(oldCols, RowCount());
}

void StringGrid::SetRowCount(int count) {
  count = std::max(kFixedRows + 1, count);
  if (count == RowCount()) return;
  const int oldRows = RowCount();
  cells_.resize(size_t(count), std::vector<std::string>(size_t(colCount_)));
  objects_.resize(size_t(count), std::vector<intptr_t>(size_t(colCount_), 0));
  row_ = std::min(row_, count - 1);
  UpdateScrollBars();
  SetTopRow(topRow_);
  viewport()->update();
  SizeChanged(colCount_, oldRows);
}

const std::string& StringGrid::Cell(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return kEmpty;
  return cells_[size_t(row)][size_t(col)];
}

void StringGrid::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return;
  cells_[size_t(row)][size_t(col)] = text;
  viewport()->update();
}

intptr_t StringGrid::Object(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return 0;
  return objects_[size_t(row)][size_t(col)];
}

void StringGrid::SetObject(int col, int row, intptr_t object) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) return;
  objects_[size_t(row)][size_t(col)] = object;
}

int StringGrid::ColWidth(int col) const {
  return (col >= 0 && col < colCount_) ? colWidths_[size_t(col)] : defaultColWidth_;
}

void StringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= colCount_) return;
  colWidths_[size_t(col)] = std::max(0, width);
  UpdateScrollBars();
  viewport()->update();
  ColWidthsChanged();
}

void StringGrid::SetDefaultColWidth(int width) {
  defaultColWidth_ = std::max(0, width);
  std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
  UpdateScrollBars();
  viewport()->update();
  ColWidthsChanged();
}

void StringGrid::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = std::max(1, height);
  UpdateScrollBars();
  SetTopRow(topRow_);
  viewport()->update();
  RowHeightsChanged();
}

int StringGrid::RowHeight(int) const { return defaultRowHeight_; }

void StringGrid::SetOptions(unsigned options) {
  options_ = options;
  viewport()->update();
}

bool StringGrid::FocusCell(int col, int row) {
  col = std::clamp(col, 0, colCount_ - 1);
  row = std::clamp(row, kFixedRows, RowCount() - 1);
  if ((col != col_ || row != row_) && !SelectCell(col, row)) return false;
  col_ = col;
  row_ = row;
  MakeCurrentVisible();
  viewport()->update();
  return true;
}

void StringGrid::SetCurrentCell(int col, int row) {
  col_ = std::clamp(col, 0, colCount_ - 1);
  row_ = std::clamp(row, kFixedRows, RowCount() - 1);
  viewport()->update();
}

bool StringGrid::SelectCell(int col, int row) { return OnSelectCell ? OnSelectCell(col, row) : true; }

void StringGrid::SetTopRow(int row) {
  const int maxTop = std::max(kFixedRows, RowCount() - RowCapacity());
  row = std::clamp(row, kFixedRows, maxTop);
  if (row == topRow_) return;
  topRow_ = row;
  UpdateScrollBars();
  viewport()->update();
}

void StringGrid::SetLeftCol(int col) {
  col = std::clamp(col, 0, colCount_ - 1);
  if (col == leftCol_) return;
  leftCol_ = col;
  UpdateScrollBars();
  viewport()->update();
}

int StringGrid::VisibleRowCount() const {
  const int avail = viewport()->height() - (RowHeight(0) + kGridLineWidth);
  int n = 0, used = 0;
  for (int r = topRow_; r < RowCount(); ++r) {
    used += RowHeight(r) + kGridLineWidth;
    if (used > avail) break;
    ++n;
  }
  return n;
}

int StringGrid::RowCapacity() const {
  const int avail = viewport()->height() - (RowHeight(0) + kGridLineWidth);
  return std::max(1, avail / (defaultRowHeight_ + kGridLineWidth));
}

int StringGrid::VisibleColCount() const {
  const int avail = viewport()->width();
  int n = 0, used = 0;
  for (int c = leftCol_; c < colCount_; ++c) {
    used += ColWidth(c) + kGridLineWidth;
    if (used > avail) break;
    ++n;
  }
  return n;
}

QRect StringGrid::CellRect(int col, int row) const {
  if (col < leftCol_ || col >= colCount_ || row < 0 || row >= RowCount()) return {};
  if (row >= kFixedRows && row < topRow_) return {};
  int x = 0;
  for (int c = leftCol_; c < col; ++c) x += ColWidth(c) + kGridLineWidth;
  int y = 0;
  if (row >= kFixedRows) {
    y = RowHeight(0) + kGridLineWidth;
    for (int r = topRow_; r < row; ++r) y += RowHeight(r) + kGridLineWidth;
  }
  if (x >= viewport()->width() || y >= viewport()->height()) return {};
  return QRect(x, y, ColWidth(col), RowHeight(row));
}

bool StringGrid::MouseToCell(const QPoint& p, int& col, int& row) const {
  col = row = -1;
  if (p.x() < 0 || p.y() < 0) return false;
  int x = 0;
  for (int c = leftCol_; c < colCount_; ++c) {
    const int next = x + ColWidth(c) + kGridLineWidth;
    if (p.x() < next) {
      col = c;
      break;
    }
    x = next;
  }
  int y = RowHeight(0) + kGridLineWidth;
  if (p.y() < y) {
    row = 0;
  } else {
    for (int r = topRow_; r < RowCount(); ++r) {
      y += RowHeight(r) + kGridLineWidth;
      if (p.y() < y) {
        row = r;
        break;
      }
    }
  }
  return col >= 0 && row >= 0;
}

void StringGrid::SetScrollPages(int vertical, int horizontal) {
  updatingScrollBars_ = true;
  verticalScrollBar()->setPageStep(vertical);
  horizontalScrollBar()->setPageStep(horizontal);
  updatingScrollBars_ = false;
}

void StringGrid::Refresh() { viewport()->repaint(); }

void StringGrid::MoveRow(int from, int to) {
  const int n = RowCount();
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  MoveElement(cells_, from, to);
  MoveElement(objects_, from, to);
  viewport()->update();
  RowMoved(from, to);
}

void StringGrid::MoveColumn(int from, int to) {
  if (from < 0 || from >= colCount_ || to < 0 || to >= colCount_ || from == to) return;
  for (auto& r : cells_) MoveElement(r, from, to);
  for (auto& r : objects_) MoveElement(r, from, to);
  MoveElement(colWidths_, from, to);
  viewport()->update();
  ColumnMoved(from, to);
}

void StringGrid::DeleteRow(int row) {
  if (row < 0 || row >= RowCount() || RowCount() <= kFixedRows + 1) return;
  MoveRow(row, RowCount() - 1);
  SetRowCount(RowCount() - 1);
}

void StringGrid::DeleteColumn(int col) {
  if (col < 0 || col >= colCount_ || colCount_ <= 1) return;
  MoveColumn(col, colCount_ - 1);
  SetColCount(colCount_ - 1);
}

unsigned StringGrid::DrawStateOf(int col, int row) const {
  unsigned state = 0;
  if (row < kFixedRows) return gdFixed;
  const bool current = row == row_ && ((options_ & goRowSelect) || col == col_);
  if (current) state |= gdSelected;
  if (current && col == col_ && hasFocus()) state |= gdFocused;
  return state;
}

void StringGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, unsigned state) {
  const QPalette& pal = palette();
  QColor back = (state & gdFixed) ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
  QColor ink = (state & gdFixed) ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Text);
  if (state & gdSelected) {
    back = pal.color(QPalette::Highlight);
    ink = pal.color(QPalette::HighlightedText);
  }
  painter.fillRect(rect, back);
  painter.setPen(ink);
  painter.drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, ToQt(Cell(col, row)));
}

void StringGrid::ColumnMoved(int, int) {}
void StringGrid::RowMoved(int, int) {}
void StringGrid::ColWidthsChanged() {}
void StringGrid::RowHeightsChanged() {}
void StringGrid::SizeChanged(int, int) {}

void StringGrid::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QPalette& pal = palette();
  p.fillRect(viewport()->rect(), pal.color(QPalette::Window));
  const QColor fixedLine = pal.color(QPalette::Dark);
  const QColor dataLine = pal.color(QPalette::Midlight);
  auto drawRow = [&](int row) {
    for (int c = leftCol_; c < colCount_; ++c) {
      const QRect r = CellRect(c, row);
      if (r.isEmpty()) break;
      p.save();
      p.setClipRect(r);
      DrawCell(p, c, row, r, DrawStateOf(c, row));
      p.restore();
      const bool fixed = row < kFixedRows;
      const bool vert = options_ & (fixed ? goFixedVertLine : goVertLine);
      const bool horz = options_ & (fixed ? goFixedHorzLine : goHorzLine);
      p.setPen(fixed ? fixedLine : dataLine);
      if (vert) p.drawLine(r.right() + 1, r.top(), r.right() + 1, r.bottom() + 1);
      if (horz) p.drawLine(r.left(), r.bottom() + 1, r.right() + 1, r.bottom() + 1);
    }
  };
  drawRow(0);
  for (int row = topRow_; row < RowCount(); ++row) {
    if (CellRect(leftCol_, row).isEmpty()) break;
    drawRow(row);
  }
}

int StringGrid::ColumnBorderAt(int x) const {
  int right = 0;
  for (int c = leftCol_; c < colCount_; ++c) {
    right += ColWidth(c) + kGridLineWidth;
    if (std::abs(x - right) <= kSizingMargin) return c;
    if (right > x + kSizingMargin) break;
  }
  return -1;
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton && (options_ & goColSizing) && pos.y() < RowHeight(0) + kGridLineWidth) {
    const int c = ColumnBorderAt(pos.x());
    if (c >= 0) {
      sizingCol_ = c;
      sizingStartX_ = pos.x();
      sizingStartWidth_ = ColWidth(c);
      return;
    }
  }
  int col, row;
  if (event->button() == Qt::LeftButton && MouseToCell(pos, col, row) && row >= kFixedRows) FocusCell(col, row);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (sizingCol_ >= 0) {
    colWidths_[size_t(sizingCol_)] = std::max(kMinColWidth, sizingStartWidth_ + pos.x() - sizingStartX_);
    viewport()->update();
    return;
  }
  const bool border = (options_ & goColSizing) && pos.y() < RowHeight(0) + kGridLineWidth && ColumnBorderAt(pos.x()) >= 0;
  viewport()->setCursor(border ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void StringGrid::mouseReleaseEvent(QMouseEvent*) {
  if (sizingCol_ < 0) return;
  sizingCol_ = -1;
  UpdateScrollBars();
  ColWidthsChanged();
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int page = std::max(1, VisibleRowCount());
  int col = col_, row = row_;
  switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    case Qt::Key_Home:
      if (ctrl || (options_ & goRowSelect)) row = kFixedRows;
      else col = 0;
      break;
    case Qt::Key_End:
      if (ctrl || (options_ & goRowSelect)) row = RowCount() - 1;
      else col = colCount_ - 1;
      break;
    case Qt::Key_Left:
      if (options_ & goRowSelect) SetLeftCol(leftCol_ - 1);
      else --col;
      break;
    case Qt::Key_Right:
      if (options_ & goRowSelect) SetLeftCol(leftCol_ + 1);
      else ++col;
      break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  FocusCell(col, row);
  event->accept();
}

void StringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  SetTopRow(topRow_);
}

void StringGrid::scrollContentsBy(int, int) { viewport()->update(); }

void StringGrid::MakeCurrentVisible() {
  if (row_ < topRow_) {
    SetTopRow(row_);
  } else {
    const int visible = std::max(1, VisibleRowCount());
    if (row_ >= topRow_ + visible) SetTopRow(row_ - visible + 1);
  }
  if (options_ & goRowSelect) return;
  if (col_ < leftCol_) {
    SetLeftCol(col_);
  } else {
    while (col_ >= leftCol_ + std::max(1, VisibleColCount()) && leftCol_ < col_) SetLeftCol(leftCol_ + 1);
  }
}

void StringGrid::UpdateScrollBars() {
  updatingScrollBars_ = true;
  const int maxTop = std::max(kFixedRows, RowCount() - RowCapacity());
  verticalScrollBar()->setRange(kFixedRows, maxTop);
  verticalScrollBar()->setValue(topRow_);
  int total = 0;
  for (int c = 0; c < colCount_; ++c) total += ColWidth(c) + kGridLineWidth;
  horizontalScrollBar()->setRange(0, total > viewport()->width() ? colCount_ - 1 : 0);
  horizontalScrollBar()->setValue(leftCol_);
  updatingScrollBars_ = false;
}

}  // namespace platform
