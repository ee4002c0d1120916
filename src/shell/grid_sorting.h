#pragma once
// Sorting and searching of the sortable grid's cells, free of the widget: the value type of a
// column, the comparisons of text, numbers, dates and times, and the stable sort of a key's cells.
#include <string>
#include <vector>

enum TSortStyle { ssAutomatic, ssNormal, ssNumeric, ssExtended, ssDateTime, ssTime };
enum TSortDirection { sdAscending, sdDescending };

// -1, 0 or 1.
// Byte-wise, up to a terminating zero.
int CompareAsString(const std::string& a, const std::string& b);
// As numbers; an empty text counts as -999999999999, a text that does not convert makes the
// pair equal.
int CompareAsNumber(const std::string& a, const std::string& b);
// As dates; an empty text counts as -1 (before every real date), a text that does not convert
// makes the pair equal.
int CompareAsDate(const std::string& a, const std::string& b);
// As times; a text that does not convert (the empty one too) makes the pair equal.
int CompareAsTime(const std::string& a, const std::string& b);

// The value type of a column's cells: ssNumeric when every cell that is not blank converts to a
// number (also when all are blank), else ssDateTime when every one converts to a date, else
// ssNormal.
TSortStyle DetectSortStyle(const std::vector<std::string>& cells);

// One data row's key cell and the row's number before the sort.
struct TSortedListEntry {
  std::string text;
  int row = 0;
};

struct SortKeyOrder {
  TSortStyle style = ssNormal;  // not ssAutomatic: the caller detects first
  bool caseSensitive = false;
  TSortDirection direction = sdAscending;
};

// Texts lower-cased unless case-sensitive, compared by the style, negated for descending; equal
// keys keep the order of their rows (the lower number first, in both directions).
int CompareSortedEntries(const TSortedListEntry& a, const TSortedListEntry& b, const SortKeyOrder& order);
// Sorts by CompareSortedEntries. A merge sort: the comparisons that call a pair equal when a
// text does not convert are no strict order, and must not break the sort.
void SortEntries(std::vector<TSortedListEntry>& entries, const SortKeyOrder& order);

// Latin-1 lower case (the accented capitals too).
std::string LowerLatin1(const std::string& s);
// True when the cell holds the search text (both lower-cased unless case-sensitive).
bool CellMatches(const std::string& cell, const std::string& searchText, bool caseSensitive);
// The sort keys of a click on column col: col first, then the columns of the comma-separated
// secondary index without col (numbers that are not columns of the grid are left out).
std::vector<int> SortKeys(int col, const std::string& secondaryIndex, int colCount);
