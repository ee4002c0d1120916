#include "core/catalog.h"

#include <algorithm>
#include <optional>

#include "core/games_dat.h"
#include "core/helpers.h"
#include "core/run_state.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

constexpr int kCustomRecordLines = 30;
constexpr int kLastCustomGame = 9999;

std::optional<int> EntryNumber(const std::string& entry) {
  auto n = ParseDecimal(LineField(entry, 5, 3));
  if (!n) return std::nullopt;
  return int(*n);
}

// The position of the entry of the game: the position = number first, then a search.
int EntryPosition(const GamesCatalog& catalog, int gameNumber) {
  if (gameNumber < 0 || gameNumber >= kFirstCustomGame) return -1;
  const auto& entries = catalog.entries;
  if (size_t(gameNumber) < entries.size() && EntryNumber(entries[size_t(gameNumber)]) == gameNumber)
    return gameNumber;
  for (size_t k = 0; k < entries.size(); ++k)
    if (EntryNumber(entries[k]) == gameNumber) return int(k);
  return -1;
}

std::string EntryName(const std::string& entry) { return TrimTrailingSpaces(LineField(entry, 11, kCatalogNameWidth)); }

std::string CustomGamesPath(const GamesCatalog& catalog) { return catalog.programFolder + "DATA\\GAM_CUST.DAT"; }

struct CustomRecord {
  int number;
  std::string nameField;  // characters 5-54 as stored
  std::string baseField;  // characters 55-58 as stored
  std::string ruleLine;
};

// The records of the custom games file, in file order; nullopt when the file is missing.
// Line 0 is a heading; a record is 30 lines. Records numbered outside 8000..9999 (or not at
// all) are skipped: they would stand for catalogue games.
std::optional<std::vector<CustomRecord>> ReadCustomGames(const GamesCatalog& catalog) {
  auto lines = platform::ReadTextLines(CustomGamesPath(catalog));
  if (!lines) return std::nullopt;
  std::vector<CustomRecord> records;
  for (size_t first = 1; first < lines->size(); first += kCustomRecordLines) {
    const std::string& head = (*lines)[first];
    auto number = ParseDecimal(LineField(head, 1, 4));
    if (!number || *number < kFirstCustomGame || *number > kLastCustomGame) continue;
    std::string rule = first + 1 < lines->size() ? (*lines)[first + 1] : std::string();
    records.push_back({int(*number), LineField(head, 5, kCatalogNameWidth), LineField(head, 55, 4), rule});
  }
  return records;
}

// The first record of the custom game.
std::optional<CustomRecord> FindCustomGame(const GamesCatalog& catalog, int gameNumber) {
  for (CustomRecord& r : ReadCustomGames(catalog).value_or(std::vector<CustomRecord>{}))
    if (r.number == gameNumber) return r;
  return std::nullopt;
}

int BaseGameOf(const std::string& field) {
  auto base = ParseDecimal(field);
  return base && *base >= 0 && *base < kFirstCustomGame ? int(*base) : -1;
}

bool LessNoCase(const std::string& a, const std::string& b) { return platform::NameLess(a, b); }

}  // namespace

std::string GamesDatPath(const GamesCatalog& catalog) { return catalog.programFolder + "GAMES.DAT"; }

void CreateLists(GamesCatalog& catalog) { catalog = GamesCatalog{}; }

void FreeLists(GamesCatalog& catalog) {
  std::vector<std::string>().swap(catalog.entries);
  catalog.programFolder.clear();
}

bool CheckDataFile(const std::string& path) {
  if (platform::FileExists(path)) return true;
  platform::GetDialogs().MessageBox(platform::BoxIcon::Error, "Error",
                                    "Cannot find file:\r" + path +
                                        "\rCopy the file into the directory that above is specified\r"
                                        "or reinstall the program.");
  platform::TerminateProcess(1);
}

void LoadGamesCatalog(GamesCatalog& catalog, const std::string& programFolder) {
  catalog.programFolder = programFolder;
  std::string path = GamesDatPath(catalog);
  CheckDataFile(path);
  catalog.entries.clear();
  auto lines = platform::ReadTextLines(path);
  if (!lines) {
    platform::GetDialogs().MessageBox(platform::BoxIcon::Error, "Error",
                                      "Cannot read file:\r" + path + "\rReinstall the program.");
    platform::TerminateProcess(1);
  }
  for (const char* header : {"[Sect1]", "[Sect2]"}) {
    const bool present = std::any_of(lines->begin(), lines->end(),
                                     [&](const std::string& line) { return line.rfind(header, 0) == 0; });
    if (!present) {
      platform::GetDialogs().MessageBox(platform::BoxIcon::Error, "Error",
                                        "The game data file is damaged:\r" + path + "\rthe section " + header +
                                            " is missing\rReinstall the program.");
      platform::TerminateProcess(1);
    }
  }
  std::vector<std::string> section;
  ExtractIniSection(section, *lines, "[Sect1]");
  for (const std::string& line : section) catalog.entries.push_back(ShiftCharsText(line));
}

void LoadGamesCatalog(RunState& state) { LoadGamesCatalog(state.gamesCatalog, ProgramFolder(state.settings)); }

int FindGameByName(const GamesCatalog& catalog, const std::string& name) {
  std::string wanted = platform::LowerCase(TrimTrailingSpaces(name));
  for (const std::string& entry : catalog.entries) {
    if (platform::LowerCase(EntryName(entry)) != wanted) continue;
    auto number = EntryNumber(entry);
    if (number) return *number;
  }
  return -1;
}

void GetGameName(const GamesCatalog& catalog, int gameNumber, std::string& name) {
  if (gameNumber >= kFirstCustomGame) return;
  name.clear();
  int k = EntryPosition(catalog, gameNumber);
  if (k >= 0) name = EntryName(catalog.entries[size_t(k)]);
}

int GetGameType(const GamesCatalog& catalog, int gameNumber) {
  if (gameNumber >= kFirstCustomGame) return kCustomGameType;
  int k = EntryPosition(catalog, gameNumber);
  if (k < 0) return -1;
  auto type = ParseDecimal(LineField(catalog.entries[size_t(k)], 1, 3));
  return type ? int(*type) : -1;
}

int FindGameIndex(const GamesCatalog& catalog, int gameNumber) { return EntryPosition(catalog, gameNumber); }

void GetAllGameNames(const GamesCatalog& catalog, std::vector<std::string>& out) {
  out.clear();
  for (const std::string& entry : catalog.entries) out.push_back(LineField(entry, 11, kCatalogNameWidth));
  std::vector<std::string> names, rules;
  std::vector<int> numbers, bases;
  LoadCustomGames(catalog, names, numbers, bases, rules);
  out.insert(out.end(), names.begin(), names.end());
  std::stable_sort(out.begin(), out.end(), LessNoCase);
}

bool LoadCustomGames(const GamesCatalog& catalog, std::vector<std::string>& names, std::vector<int>& numbers,
                     std::vector<int>& baseGames, std::vector<std::string>& ruleFields) {
  names.clear();
  numbers.clear();
  baseGames.clear();
  ruleFields.clear();
  auto records = ReadCustomGames(catalog);
  if (!records) return false;
  // Sorted as the joined text name (50) + number (4) + base (4) + rule (7), so by name first.
  std::vector<std::pair<std::string, const CustomRecord*>> keyed;
  for (const CustomRecord& r : *records)
    keyed.emplace_back(PadRightTo(r.nameField, kCatalogNameWidth) + IntToZeroPadded(r.number, 4) +
                           PadRightTo(r.baseField, 4) + PadRightTo(r.ruleLine.substr(0, 7), 7),
                       &r);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return LessNoCase(a.first, b.first); });
  for (const auto& [key, r] : keyed) {
    names.push_back(TrimTrailingSpaces(r->nameField));
    numbers.push_back(r->number);
    baseGames.push_back(BaseGameOf(r->baseField));
    ruleFields.push_back(r->ruleLine.substr(0, 7));
  }
  return true;
}

bool GetCustomGameBase(const GamesCatalog& catalog, int gameNumber, int& base, std::string& ruleLine) {
  base = -1;
  if (auto r = FindCustomGame(catalog, gameNumber)) {
    base = BaseGameOf(r->baseField);
    ruleLine = r->ruleLine;
  }
  return true;
}

bool CheckGameScreenSize(const GamesCatalog& catalog, int16_t gameNumber) {
  if (platform::GetScreen().width >= kNarrowScreenWidth) return true;
  int lookup = gameNumber;
  std::string name;
  if (gameNumber >= kFirstCustomGame) {
    auto custom = FindCustomGame(catalog, gameNumber);
    lookup = custom ? BaseGameOf(custom->baseField) : -1;
    if (lookup < 0) return true;
    name = TrimTrailingSpaces(custom->nameField);  // the message names the game the user chose
  }
  int k = FindGameIndex(catalog, lookup);
  if (k < 0) return true;
  const std::string& entry = catalog.entries[size_t(k)];
  if (LineField(entry, 9, 1) != "1") return true;
  if (name.empty()) name = EntryName(entry);
  ShowInfoMessage("Your video card's display is 640x480 pixels.\rYou can't play: " + name +
                  "\rPlease set your screen resolution to 800x600 pixels or higher.");
  return false;
}

std::string GameTypeBitmapName(int type) {
  static const char* const kNames[] = {
      "TREE5_CANFIELD_TYPE",        "TREE5_FORTYTHIEVES_TYPE", "TREE5_FREECELL_TYPE",     "TREE5_KLONDIKE_TYPE",
      "TREE5_PAIRING_TYPE",         "TREE5_SIMPLEGAMES_TYPE",  "TREE5_SPIDER_TYPE",       "TREE5_1DECK_TYPE",
      "TREE5_2DECK_TYPE",           "TREE5_FAN_TYPE",          "TREE5_BAKERSDOZEN_TYPE",  "TREE5_ROW_TYPE",
      "TREE5_PUZZLE_TYPE",          "TREE5_ADDITION_TYPE",     "TREE5_MEMORY_TYPE",       "TREE5_BELEAGUEREDCASTLE_TYPE",
      "TREE5_QUEENOFITALY_TYPE",    "TREE5_YUKON_TYPE",        "TREE5_MATHEMATICAL_TYPE", "TREE5_SIRTOMMY_TYPE",
      "TREE5_NONBUILDERS_TYPE",     "TREE5_STRIPPEDDECK_TYPE",
  };
  if (type == kCustomGameType) return "TREE5_CUSTOMIZED_GAMES";
  if (type >= 2 && type <= 23) return kNames[type - 2];
  return "";
}
