#pragma once
// TSortGrid: the program's sortable grid. A string grid with a header row (row 0); a click on a
// header cell sorts the data rows by that column (again: the other way round; a right click:
// descending), per-column text alignment, tinted row and column patterns, a highlighted current
// row, optional multi-row marks, first-letter search, and row and column editing that fires
// events. Sorting detects each key column's value type (number, date, text) and is stable over
// the secondary keys; the grid can also search its cells for a text or filter its rows down to
// the matching ones.
//
// The published properties are public members; a change shows at the next repaint (Refresh()).
// Painting changes no state of the grid: the header height is fitted to the font when the grid
// is shown or its font changes (UpdateHeaderMetrics), and the current row follows the marks when
// they change.
#include <QColor>
#include <QFont>

#include <functional>
#include <string>
#include <vector>

#include "platform/string_grid.h"
#include "shell/grid_sorting.h"

class TSortGrid;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TVertAlignment { taTopJustify, taBottomJustify, taMiddle };
enum TCellBevelStyle { cbNone, cbRaised, cbLowered };

// The format a cell is drawn with.
struct TFormatOptions {
  QColor brush;  // background
  QFont font;
  QColor fontColor;
  TAlignment alignmentHorz = taLeftJustify;
  TVertAlignment alignmentVert = taTopJustify;
  TCellBevelStyle bevelStyle = cbNone;
  QColor bevelHighlight;
  QColor bevelShadow;
  bool hideText = false;
};

struct TSortOptions {
  TSortStyle SortStyle = ssAutomatic;
  bool SortCaseSensitive = false;
  TSortDirection SortDirection = sdAscending;
  int SortCol() const { return sortCol_; }  // the column last sorted by

 private:
  friend class TSortGrid;
  int sortCol_ = 0;
};

class TSearchOptions {
 public:
  int SearchCol = -1;  // -1: every column
  bool CaseSensitive = false;
  std::string SearchText;

  bool Filtered() const { return filtered_; }
  // True filters the grid's rows by the search (the rows dropped do not come back when it is
  // set false again).
  void SetFiltered(bool on);

 private:
  friend class TSortGrid;
  TSortGrid* grid_ = nullptr;
  bool filtered_ = false;
};

struct TPrintOptions {  // kept with the form; nothing prints
  std::string JobTitle;
  std::string PageTitle;
  unsigned Copies = 1;
  unsigned FromRow = 0;
  unsigned ToRow = 0;
  unsigned PreviewPage = 0;
};

class TSortGrid : public platform::StringGrid {
  Q_OBJECT

 public:
  explicit TSortGrid(QWidget* parent = nullptr);

  // ---- Published properties ----
  int m_CellsColor = 2;          // pattern of the data rows: 0 the grid's, 1 to 3 tints, other black
  std::string m_CellsAlignment;  // per column "L", "R" or "C"; other letters keep AlignmentHorz
  TSearchOptions SearchOptions;
  TSortOptions SortOptions;
  TPrintOptions PrintOptions;
  bool MultiSelect = false;
  TAlignment AlignmentHorz = taLeftJustify;
  TVertAlignment AlignmentVert = taTopJustify;
  TCellBevelStyle BevelStyle = cbNone;
  bool ProportionalScrollBars = false;
  bool ExtendedKeys = false;
  bool UpdateOnSizeChange = false;
  std::string SecondaryIndex;  // comma-separated columns, further sort keys

  std::function<void(const TSortGrid& sender, int col, int row, unsigned state, TFormatOptions& format)>
      OnGetCellFormat;
  std::function<void(TSortGrid& sender, int index)> OnRowInsert, OnRowDelete, OnColumnInsert, OnColumnDelete;
  std::function<void(TSortGrid& sender)> OnColumnWidthsChanged, OnRowHeightsChanged;
  std::function<void(TSortGrid& sender, int oldColCount, int oldRowCount)> OnSizeChanged;
  std::function<void(TSortGrid& sender, int col)> OnBeginSort, OnEndSort;
  // Called after a cell is drawn (with default drawing).
  std::function<void(TSortGrid& sender, QPainter& painter, int col, int row, const QRect& rect, unsigned state)>
      OnDrawCell;

  // Assigning an options object copies its values into the grid's own.
  void AssignSortOptions(const TSortOptions& options);
  void AssignSearchOptions(const TSearchOptions& options);

  // ---- Operations ----
  virtual TSortStyle DetectSortStyle(int col);
  virtual void UpdateScrollPage();
  // Sorts the data rows by col, then by the SecondaryIndex columns (nothing while hidden).
  virtual void SortByColumn(int col);
  virtual void ClearGrid();
  virtual void BeginGridUpdate();
  virtual void EndGridUpdate();
  // Makes the cell current (col below 0 is 0, row below 1 is 1) unless the veto refuses it, and
  // shows its row as the second visible row where it can.
  virtual void GoToCell(int col, int row);
  virtual void InsertGridRow(int index);
  virtual void InsertGridColumn(int index);
  virtual void RemoveGridRow(int row);
  virtual void RemoveGridColumn(int col);
  virtual void MoveGridRow(int from, int to);
  virtual void MoveGridColumn(int from, int to);
  virtual void SwapGridRows(int a, int b);
  virtual void SwapGridColumns(int a, int b);
  virtual void AutoSizeGridColumn(int col);
  virtual void AutoSizeGridColumns();
  // Searches from the row; with SearchOptions.Filtered it filters. True when a cell matched.
  bool SearchGrid(int firstRow);
  // How many rows the last filter dropped.
  int FilteredOutRows() const { return droppedRows_; }

  // The format of a cell before it is drawn (ends with OnGetCellFormat).
  TFormatOptions CellFormat(int col, int row, unsigned state) const;
  // Where a text of that size starts inside a cell of that size, by the format and the column's
  // alignment letter.
  QPoint TextOffset(int col, const QSize& cell, const QSize& text, const TFormatOptions& format) const;
  // A header text that fits the width ("..", shortened from the end, never below 3 characters).
  static std::string FitHeaderText(const std::string& text, int width, const std::function<int(const std::string&)>& measure);
  // The header height from the font (text height + 3) and the columns widened in proportion to
  // fill the client width, when the height differs from DefaultRowHeight.
  void UpdateHeaderMetrics();

  // The marks of MultiSelect, one per row.
  bool RowMarked(int row) const;
  int MarkAnchorRow() const { return markAnchorRow_; }

 protected:
  void DrawCell(QPainter& painter, int col, int row, const QRect& rect, unsigned state) override;
  void ColumnMoved(int from, int to) override;
  void ColWidthsChanged() override;
  void RowHeightsChanged() override;
  void SizeChanged(int oldColCount, int oldRowCount) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SetFiltered(bool on);
  void ClearMarks();
  void MarkRange(int from, int to);
  // The current row moves to the first visible marked row when it is not marked itself.
  void FollowMarks();
  void SearchFirstLetter(char letter);
  void WithoutEditor(const std::function<void()>& action);
  void RearrangeRows(const std::vector<TSortedListEntry>& order);

  friend class TSearchOptions;
  std::vector<bool> rowMarks_;
  int markAnchorRow_ = 1;
  int pressRow_ = -1, pressCol_ = -1, pressLeftCol_ = 0;
  bool pressOnHeader_ = false;
  int invertedHeaderCol_ = -1;
  int droppedRows_ = 0;
  int updateDepth_ = 0;
  bool savedUpdateOnSizeChange_ = false;
};
