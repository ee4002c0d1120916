/*
 * Orders and searches grid cells as plain texts, without touching the widget. A caller picks a
 * style, by DetectSortStyle if need be, and SortEntries then merges the entries with
 * CompareSortedEntries, which passes each pair to the comparison of that style. SortKeys gives the
 * columns to sort by.
 */
#include "shell/grid_sorting.h"

#include <cstring>
#include <optional>

#include "platform/locale_convert.h"
#include "platform/text.h"

namespace {

int Sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

int CompareConverted(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a || !b) return 0;
  // The sign is taken of the double itself; cutting the difference of 0.4 and 0.1 to an int would
  // give 0 and make them equal.
  return Sign(*a - *b);
}

}  // namespace

int CompareAsString(const std::string& a, const std::string& b) {
  const int r = std::strcmp(a.c_str(), b.c_str());
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CompareAsNumber(const std::string& a, const std::string& b) {
  static constexpr double kEmpty = -999999999999.0;
  auto value = [](const std::string& s) { return s.empty() ? std::optional<double>(kEmpty) : platform::TextToFloat(s); };
  return CompareConverted(value(a), value(b));
}

int CompareAsDate(const std::string& a, const std::string& b) {
  auto value = [](const std::string& s) { return s.empty() ? std::optional<double>(-1.0) : platform::TextToDate(s); };
  return CompareConverted(value(a), value(b));
}

int CompareAsTime(const std::string& a, const std::string& b) {
  return CompareConverted(platform::TextToTime(a), platform::TextToTime(b));
}

TSortStyle DetectSortStyle(const std::vector<std::string>& cells) {
  bool numeric = true, date = true;
  for (const std::string& cell : cells) {
    if (Blank(cell)) continue;
    // Trailing spaces are cut before the conversion. The cell is not blank here, so a last
    // character other than a space exists.
    std::string trimmed = cell.substr(0, cell.find_last_not_of(' ') + 1);
    if (numeric && !platform::TextToFloat(trimmed)) numeric = false;
    if (date && !platform::TextToDate(trimmed)) date = false;
    if (!numeric && !date) break;
  }
  return numeric ? ssNumeric : date ? ssDateTime : ssNormal;
}

std::string LowerLatin1(const std::string& s) {
  std::string out = s;
  for (char& ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    // Capitals lie 0x20 below their small letters, so 0xC9 becomes 0xE9. 0xD7 is the
    // multiplication sign in the middle of that range and stays.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) ch = char(c + 0x20);
  }
  return out;
}

int CompareSortedEntries(const TSortedListEntry& a, const TSortedListEntry& b, const SortKeyOrder& order) {
  const std::string ta = order.caseSensitive ? a.text : LowerLatin1(a.text);
  const std::string tb = order.caseSensitive ? b.text : LowerLatin1(b.text);
  int r;
  switch (order.style) {
    case ssNumeric: r = CompareAsNumber(ta, tb); break;
    case ssDateTime: r = CompareAsDate(ta, tb); break;
    case ssTime: r = CompareAsTime(ta, tb); break;
    // Styles without a comparison of their own, such as ssExtended, compare as text.
    default: r = CompareAsString(ta, tb); break;
  }
  if (r != 0) return order.direction == sdDescending ? -r : r;
  return a.row < b.row ? -1 : a.row > b.row ? 1 : 0;
}

void SortEntries(std::vector<TSortedListEntry>& entries, const SortKeyOrder& order) {
  // Bottom-up merge sort: every step reads within its two runs, whatever the comparison says.
  std::vector<TSortedListEntry> buffer(entries.size());
  for (size_t width = 1; width < entries.size(); width *= 2) {
    for (size_t lo = 0; lo < entries.size(); lo += 2 * width) {
      // Both ends are clamped to the size: with 5 entries, width 2 and lo 4, mid and hi are both
      // 5, so the right run is empty and the last entry is just moved over.
      const size_t mid = std::min(lo + width, entries.size()), hi = std::min(lo + 2 * width, entries.size());
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi)
        buffer[k++] = CompareSortedEntries(entries[j], entries[i], order) < 0 ? std::move(entries[j++])
                                                                              : std::move(entries[i++]);
      while (i < mid) buffer[k++] = std::move(entries[i++]);
      while (j < hi) buffer[k++] = std::move(entries[j++]);
    }
    // The merged runs become the input of the next pass; the moved-from entries in the buffer are
    // overwritten there.
    entries.swap(buffer);
  }
}

// An empty search text is found in every cell.
bool CellMatches(const std::string& cell, const std::string& searchText, bool caseSensitive) {
  if (caseSensitive) return cell.find(searchText) != std::string::npos;
  return LowerLatin1(cell).find(LowerLatin1(searchText)) != std::string::npos;
}

std::vector<int> SortKeys(int col, const std::string& secondaryIndex, int colCount) {
  std::vector<int> keys{col};
  size_t start = 0;
  // The <= lets an empty last item through, and ParseInt32 decides on it; start then passes the
  // size and ends the loop. With col 2, "0, 2,5" and 5 columns the keys are 2 and 0: 2 is already
  // there and 5 is no column.
  while (start <= secondaryIndex.size()) {
    size_t end = secondaryIndex.find(',', start);
    if (end == std::string::npos) end = secondaryIndex.size();
    std::string item = secondaryIndex.substr(start, end - start);
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    if (auto n = platform::ParseInt32(item); n && *n >= 0 && *n < colCount && *n != col) keys.push_back(*n);
    start = end + 1;
  }
  return keys;
}
