#include "core/game_params_load.h"

#include <string>
#include <vector>

#include "core/games_dat.h"
#include "core/run_state.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

namespace {

constexpr int kBackupFoundationStart = gp::TableauBaseCodes.count;  // 40

void RefuseGame(const std::string& path, const std::string& fault) {
  platform::GetDialogs().MessageBox(platform::BoxIcon::Error, "Error",
                                    "The game data file is damaged:\r" + path + "\r" + fault +
                                        "\rThe game cannot be loaded; reinstall the program.");
}

}  // namespace

void SaveRestorePileParams(bool restore, GameParamsT& params, RuleRowBackup& backup) {
  auto copy = [&](gp::PileRow row, int backupStart) {
    for (int i = 0; i < row.count; ++i) {
      int16_t& saved = backup.values[size_t(backupStart + i)];
      if (restore) params.Set(row.first + i, saved);
      else saved = params[row.first + i];
    }
  };
  copy(gp::TableauBaseCodes, 0);
  copy(gp::FoundationBaseCodes, kBackupFoundationStart);
}

bool LoadGameParams(const GamesCatalog& catalog, int gameNumber, GameParamsT& params, RuleRowBackup& backup) {
  int k = FindGameIndex(catalog, gameNumber);
  std::string path = GamesDatPath(catalog);
  auto lines = platform::ReadTextLines(path);
  if (!lines) {
    RefuseGame(path, "the file cannot be read");
    return false;
  }
  GameParamsT loaded;
  std::array<bool, kGameParamCount> present{};
  for (size_t i : IniSectionLineIndexes(*lines, "[Sect2]")) {
    std::string fault;
    auto row = ParamRowNumber((*lines)[i], &fault);
    std::optional<int16_t> value;
    if (row) value = ParamCellValue((*lines)[i], k, &fault);
    if (!value) {
      RefuseGame(path, "line " + std::to_string(i + 1) + ": " + fault);
      return false;
    }
    loaded.Set(*row, *value);
    present[size_t(*row)] = true;
  }
  // Every row the file format holds (row 0 has no line): a game without one would be dealt from
  // a zero in its place.
  for (int row = 1; row <= kLastParamRow; ++row)
    if (!present[size_t(row)]) {
      RefuseGame(path, "the parameter row " + std::to_string(row) + " is missing");
      return false;
    }
  params = loaded;
  SaveRestorePileParams(false, params, backup);
  return true;
}

bool LoadGameParams(RunState& state) {
  int gameNumber = ReadSettingNumber(state.settings, sb::GameNumber, -1);
  return LoadGameParams(state.gamesCatalog, gameNumber, state.gameParams, state.ruleRowBackup);
}

bool ReadGameParamsForGame(const GamesCatalog& catalog, int gameNumber, const std::array<int, 9>& rows,
                           std::array<int, 9>& results) {
  results.fill(-99);
  auto lines = platform::ReadTextLines(GamesDatPath(catalog));
  if (!lines) return false;
  std::vector<std::string> section;
  ExtractIniSection(section, *lines, "[Sect2]");
  int k = FindGameIndex(catalog, gameNumber);
  bool ok = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    int row = rows[i];
    if (row < 0) continue;
    // Row n stands on line n of the section (from 1); row 0 has no line.
    std::optional<int16_t> value;
    if (row >= 1 && size_t(row) <= section.size() && ParamRowNumber(section[size_t(row - 1)]) == row)
      value = ParamCellValue(section[size_t(row - 1)], k);
    if (value) results[i] = *value;
    else ok = false;
  }
  return ok;
}
