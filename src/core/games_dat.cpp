#include "core/games_dat.h"

#include <limits>

#include "core/helpers.h"
#include "platform/text.h"

std::vector<size_t> IniSectionLineIndexes(const std::vector<std::string>& lines, const std::string& header) {
  std::vector<size_t> out;
  bool inside = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!header.empty() && line.compare(0, header.size(), header) == 0) {
      inside = true;
      continue;
    }
    if (!line.empty() && line[0] == '[') {
      inside = false;
      continue;
    }
    if (inside) out.push_back(i);
  }
  return out;
}

void ExtractIniSection(std::vector<std::string>& out, const std::vector<std::string>& lines,
                       const std::string& header) {
  out.clear();
  for (size_t i : IniSectionLineIndexes(lines, header)) out.push_back(lines[i]);
}

std::optional<int64_t> ParseDecimal(const std::string& text) {
  return platform::ParseDecimalText(platform::TrimBlanks(text, true, true));
}

std::string LineField(const std::string& line, int from, int count) {
  size_t start = size_t(from - 1);
  if (from < 1 || count <= 0 || start >= line.size()) return "";
  return line.substr(start, size_t(count));
}

std::string FormatCatalogLine(const CatalogLine& e) {
  return IntToZeroPadded(e.type, 3) + " " + IntToZeroPadded(e.number, 3) + " " + (e.narrow ? "1" : "0") +
         (e.isNew ? "1" : "0") + PadRightTo(e.name, kCatalogNameWidth);
}

std::optional<CatalogLine> ParseCatalogLine(const std::string& line) {
  auto type = ParseDecimal(LineField(line, 1, 3));
  auto number = ParseDecimal(LineField(line, 5, 3));
  if (!type || !number || *type < 0 || *number < 0) return std::nullopt;
  CatalogLine e;
  e.type = int(*type);
  e.number = int(*number);
  e.narrow = LineField(line, 9, 1) == "1";
  e.isNew = LineField(line, 10, 1) == "1";
  e.name = TrimTrailingSpaces(LineField(line, 11, kCatalogNameWidth));
  return e;
}

namespace {

std::string ScrambledCell(int16_t value) { return ShiftCharsText(PadRightTo(std::to_string(value), kParamCellWidth)); }

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

}  // namespace

std::string FormatParamRow(int row, int16_t defaultValue, const std::vector<int16_t>& cells) {
  std::string line = IntToZeroPadded(row, 4) + " " + ScrambledCell(defaultValue);
  for (int16_t v : cells) line += " " + ScrambledCell(v);
  return line;
}

std::optional<int> ParamRowNumber(const std::string& line, std::string* error) {
  std::string field = LineField(line, 1, 4);
  auto row = ParseDecimal(field);
  if (!row) {
    SetError(error, "the row number \"" + field + "\" is not a number");
    return std::nullopt;
  }
  if (*row < 0 || *row > kLastParamRow) {
    SetError(error, "the row number " + std::to_string(*row) + " lies outside 0.." + std::to_string(kLastParamRow));
    return std::nullopt;
  }
  return int(*row);
}

std::optional<int16_t> ParamCellValue(const std::string& line, int k, std::string* error) {
  int start = ParamCellStart(k);
  std::string column = k < 0 ? "the default column" : "column " + std::to_string(k + 1);
  if (line.size() < size_t(start)) {
    SetError(error, "the line ends before " + column);
    return std::nullopt;
  }
  std::string cell = ShiftCharsText(LineField(line, start, kParamCellWidth));
  auto v = ParseDecimal(cell);
  if (!v) {
    SetError(error, "the cell of " + column + " is not a number");
    return std::nullopt;
  }
  if (*v < std::numeric_limits<int16_t>::min() || *v > std::numeric_limits<int16_t>::max()) {
    SetError(error, "the value " + std::to_string(*v) + " of " + column + " does not fit 16 bits");
    return std::nullopt;
  }
  return int16_t(*v);
}

std::string EncodeGamesDat(const GamesDatData& data) {
  std::string out = "[Sect1]\r\n";
  for (const GamesDatGame& g : data.games) out += ShiftCharsText(FormatCatalogLine(g.entry)) + "\r\n";
  out += "[Sect2]\r\n";
  std::vector<int16_t> cells(data.games.size());
  for (int row = 1; row <= kLastParamRow; ++row) {
    for (size_t k = 0; k < data.games.size(); ++k) cells[k] = data.games[k].params[row];
    out += FormatParamRow(row, data.defaults[row], cells) + "\r\n";
  }
  return out;
}

std::optional<GamesDatData> DecodeGamesDat(const std::vector<std::string>& lines, std::string* error) {
  GamesDatData data;
  auto fail = [&](size_t index, const std::string& message) {
    SetError(error, "line " + std::to_string(index + 1) + ": " + message);
    return std::nullopt;
  };
  for (size_t i : IniSectionLineIndexes(lines, "[Sect1]")) {
    auto entry = ParseCatalogLine(ShiftCharsText(lines[i]));
    if (!entry) return fail(i, "not a catalogue line");
    data.games.push_back({*entry, {}});
  }
  std::vector<bool> seen(kGameParamCount, false);
  for (size_t i : IniSectionLineIndexes(lines, "[Sect2]")) {
    std::string message;
    auto row = ParamRowNumber(lines[i], &message);
    if (!row) return fail(i, message);
    if (seen[size_t(*row)]) return fail(i, "row " + std::to_string(*row) + " appears twice");
    seen[size_t(*row)] = true;
    for (int k = -1; k < int(data.games.size()); ++k) {
      auto v = ParamCellValue(lines[i], k, &message);
      if (!v) return fail(i, message);
      (k < 0 ? data.defaults : data.games[size_t(k)].params).Set(*row, *v);
    }
  }
  return data;
}
