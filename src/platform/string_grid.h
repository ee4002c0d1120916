#pragma once
// A string grid with the class library's semantics, painted by itself: one fixed header row
// (row 0) that stays on top while the data rows scroll by whole rows, columns that scroll by
// whole columns, cell texts with an object value per cell, column widths and row heights, a
// current cell that a veto (SelectCell) may refuse, and protected row and column moves and
// deletions. Derived grids override DrawCell and the change notifications.
//
// Texts are the program's single-byte strings. Row and column numbers count from 0; rows
// 1 to RowCount - 1 are the data rows.
#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Grid options.
enum GridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRowSelect = 1u << 4,
  goColSizing = 1u << 5,
  goRowSizing = 1u << 6,
  goAlwaysShowEditor = 1u << 7,
};
// Drawing states of a cell.
enum GridDrawState : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };

class StringGrid : public QAbstractScrollArea {
 public:
  static constexpr int kFixedRows = 1;
  static constexpr int kGridLineWidth = 1;

  explicit StringGrid(QWidget* parent = nullptr);

  int ColCount() const { return colCount_; }
  int RowCount() const { return int(cells_.size()); }
  // At least one column and the header plus one row; SizeChanged follows a change.
  void SetColCount(int count);
  void SetRowCount(int count);

  // Empty (0) outside the grid; writes outside it are ignored.
  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  intptr_t Object(int col, int row) const;
  void SetObject(int col, int row, intptr_t object);

  int ColWidth(int col) const;
  void SetColWidth(int col, int width);  // ColWidthsChanged follows
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  // Every row takes the height; RowHeightsChanged follows.
  void SetDefaultRowHeight(int height);
  int RowHeight(int row) const;

  unsigned Options() const { return options_; }
  void SetOptions(unsigned options);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool on) { defaultDrawing_ = on; }

  // The current cell.
  int Col() const { return col_; }
  int Row() const { return row_; }
  // Makes the cell current when the veto allows it and scrolls it into view; false when refused.
  bool FocusCell(int col, int row);
  // The veto asked before the current cell changes (the default asks OnSelectCell).
  virtual bool SelectCell(int col, int row);
  std::function<bool(int col, int row)> OnSelectCell;

  int TopRow() const { return topRow_; }
  void SetTopRow(int row);  // kept within 1 .. RowCount - VisibleRowCount
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int col);
  // Data rows and columns wholly visible from TopRow and LeftCol.
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // How many data rows the viewport holds wholly (at least 1), however many there are.
  int RowCapacity() const;

  // A cell's rectangle in the viewport; empty when it is not shown.
  QRect CellRect(int col, int row) const;
  // The cell under a viewport point; false outside every cell.
  bool MouseToCell(const QPoint& p, int& col, int& row) const;
  // True while the user drags a column border.
  bool Sizing() const { return sizingCol_ >= 0; }

  // The scroll bars' page sizes (0: the plain thumb).
  void SetScrollPages(int vertical, int horizontal);

  // Repaints the grid now.
  void Refresh();

 protected:
  // Moves a row or column to another place (the rows or columns between shift by one); the
  // current cell stays where it stands.
  void MoveRow(int from, int to);
  void MoveColumn(int from, int to);
  // Deletes a row or column (the counts shrink by one, not below their minimum).
  void DeleteRow(int row);
  void DeleteColumn(int col);
  // Makes the cell current without asking the veto (the caller asked it).
  void SetCurrentCell(int col, int row);
  // No cell editor is offered; derived grids ask here.
  bool EditorMode() const { return false; }

  // Draws one cell; the painter is clipped to the rectangle. The default fills it and draws the
  // text at 2 pixels of margin.
  virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect, unsigned state);
  virtual void ColumnMoved(int from, int to);
  virtual void RowMoved(int from, int to);
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void SizeChanged(int oldColCount, int oldRowCount);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

  // The state of a cell for drawing.
  unsigned DrawStateOf(int col, int row) const;
  // Scrolls so that the current cell is shown.
  void MakeCurrentVisible();
  void UpdateScrollBars();

 private:
  int ColumnBorderAt(int x) const;

  std::vector<std::vector<std::string>> cells_;
  std::vector<std::vector<intptr_t>> objects_;
  std::vector<int> colWidths_;
  int colCount_ = 5;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  unsigned options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
  bool defaultDrawing_ = true;
  int col_ = 0, row_ = 1;
  int topRow_ = 1, leftCol_ = 0;
  int sizingCol_ = -1;
  int sizingStartX_ = 0, sizingStartWidth_ = 0;
  bool updatingScrollBars_ = false;
};

}  // namespace platform
