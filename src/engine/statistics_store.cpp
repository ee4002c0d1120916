#include "engine/statistics_store.h"

#include <climits>
#include <optional>

#include "core/helpers.h"
#include "core/stat_files.h"
#include "platform/busy_cursor.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

// The counter file's coding. It is obfuscation of the program's own: tamper evidence that shows
// when a value was edited by hand, not secrecy. Anyone who reads this source (or the program)
// can compute valid values; nothing confidential is kept with it. Reader and writer must use
// the same key, piece places (PickInterleavedChars modes 1 and 2) and check value.
constexpr const char* kCounterCipherKey = "4815";
constexpr int kCounterDigits = 6;
constexpr int kCheckDigits = 6;
constexpr size_t kBodyLength = 10;
constexpr int kCounterLimit = 999999;  // the most the six digits hold
constexpr int kWonMode = 1;
constexpr int kLostMode = 2;
// The value of a key never written: thirty "0" enciphered (a counter of 0 with check 0).
const std::string kNeverWritten(30, '0');

constexpr int64_t kCorruptResetWaitMs = 2000;

std::string CounterKey(const char* kind, int game) { return std::string(kind) + IntToZeroPadded(game, 4); }

int CheckValue(const std::string& key, const std::string& body) {
  return TextCheckValue(key + body) % 1000000;
}

// A run of exactly count decimal digits; nullopt for anything else.
std::optional<int> Digits(const std::string& text, size_t count) {
  if (text.size() != count) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Deciphers a stored value into its record and counter; false when it does not read as
// numbers or its check value differs.
bool DecodeCounter(const std::string& key, const std::string& stored, int mode, int& counter,
                   std::string& record) {
  record = SubtractKeyText(stored, kCounterCipherKey);
  auto value = Digits(PickInterleavedChars(record, mode), kCounterDigits);
  auto check = record.size() >= kBodyLength + kCheckDigits ? Digits(record.substr(kBodyLength, kCheckDigits), kCheckDigits)
                                                           : std::nullopt;
  if (!value || !check) return false;
  if ((*value != 0 || *check != 0) && *check != CheckValue(key, record.substr(0, kBodyLength))) return false;
  counter = *value;
  return true;
}

std::string EncodeCounter(const std::string& key, int counter, int mode) {
  std::string filler;
  for (int i = 0; i < 4; ++i) filler += char('0' + platform::Random(10));
  const std::string body = PlaceInterleavedChars(IntToZeroPadded(counter, kCounterDigits), filler, mode);
  return AddKeyText(body + IntToZeroPadded(CheckValue(key, body), kCheckDigits), kCounterCipherKey);
}

enum class CounterRead { Ok, Corrupt };

CounterRead ReadCounterPair(const std::string& path, int game, const std::string& player, SingleGameCounters& out) {
  CreateEmptyFile(path);
  const std::string wonKey = CounterKey("GW-", game), lostKey = CounterKey("GL-", game);
  const std::string absent = AddKeyText(kNeverWritten, kCounterCipherKey);
  std::vector<std::string> values;
  ReadSectionValues(path, player, {wonKey, lostKey}, values, {absent, absent});
  SingleGameCounters read;
  if (!DecodeCounter(wonKey, values[0], kWonMode, read.won, read.wonRecord) ||
      !DecodeCounter(lostKey, values[1], kLostMode, read.lost, read.lostRecord))
    return CounterRead::Corrupt;
  out = read;
  return CounterRead::Ok;
}

std::string CounterPath(const RunState& state) { return ProgramFolder(state.settings) + kCounterFileName; }

bool CountedGame(int game) { return game >= 0 && game <= kLastCountedGame; }

std::string Trimmed(const std::string& s) { return TrimLeadingSpaces(TrimTrailingSpaces(s)); }

// A name that can be written as a key or section (its length aside).
bool Storable(const std::string& name) { return StatsNameRefusal(name, INT_MAX).empty(); }

int SectionGame(const std::string& name) { return platform::ParseInt32(name).value_or(-1); }

// The game log without the lines of the reset's scope, written back whole.
void ResetGameLog(const std::string& path, std::optional<int> game, const std::string& player, bool allPlayers) {
  auto lines = platform::ReadTextLines(path);
  if (!lines) return;
  std::string out;
  bool dropped = false;
  for (const std::string& line : *lines) {
    const std::string number = line.size() >= size_t(kLogGameNumberColumn)
                                   ? line.substr(kLogGameNumberColumn - 1, kLogGameNumberWidth)
                                   : std::string();
    const int lineGame = platform::ParseInt32(TrimLeadingSpaces(number)).value_or(-1);
    const std::string linePlayer =
        line.size() >= size_t(kLogPlayerColumn) ? Trimmed(line.substr(kLogPlayerColumn - 1, kPlayerNameWidth)) : "";
    const bool gameInScope = !game || lineGame == *game;
    const bool playerInScope = allPlayers || linePlayer == player;
    if (gameInScope && playerInScope) {
      dropped = true;
      continue;
    }
    out += line + "\r\n";
  }
  if (dropped) ReplaceStatsFile(path, out);
}

}  // namespace

bool ReadSingleGameCounters(const RunState& state, MainWindowPort& window, int game, const std::string& player,
                            SingleGameCounters& counters) {
  if (!CountedGame(game)) return true;
  if (!StatsNameRefusal(player).empty()) return false;
  if (ReadCounterPair(CounterPath(state), game, player, counters) == CounterRead::Corrupt) {
    ResetCorruptSingleGameCounters(state, window);
    return false;
  }
  return true;
}

bool UpdateSingleGameCounters(const RunState& state, MainWindowPort& window, int game, const std::string& player,
                              const std::string& /*scoringSystem*/, bool forceZero, bool won) {
  if (!CountedGame(game)) return true;
  const TMainGame& g = state.gameObject;
  const bool counts = g.Word(mg::CountsForStatistics) != 0 && g.Word(mg::StatisticsDisabled) != 1 &&
                      g.Word(mg::FirstMoveState) != 0;
  if (!forceZero && !counts) return true;
  if (!StatsNameRefusal(player).empty()) return false;
  const std::string path = CounterPath(state);
  SingleGameCounters c;
  if (ReadCounterPair(path, game, player, c) == CounterRead::Corrupt) {
    ResetCorruptSingleGameCounters(state, window);
    return false;
  }
  if (forceZero) {
    c.won = c.lost = 0;
  } else if (won) {
    c.won = std::min(c.won + 1, kCounterLimit);
  } else {
    c.lost = std::min(c.lost + 1, kCounterLimit);
  }
  const std::string wonKey = CounterKey("GW-", game), lostKey = CounterKey("GL-", game);
  return WriteSectionValue(path, player, wonKey, EncodeCounter(wonKey, c.won, kWonMode)) &&
         WriteSectionValue(path, player, lostKey, EncodeCounter(lostKey, c.lost, kLostMode));
}

void ResetCorruptSingleGameCounters(const RunState& state, MainWindowPort& window) {
  const std::string path = CounterPath(state);
  DeleteFileByName(path);
  // A file that could not be deleted is emptied, so the next read does not find it corrupt again.
  if (platform::FileExists(path)) platform::ReplaceFile(path, "");
  ShowInfoMessage(
      "It appears as if the Internet Single Game Values are incorrect or corrupted.\r"
      "The Internet Single Game Values will be deleted and reset to zero.");
  window.RefreshMainWindow();
  platform::BusyCursor busy;
  BusyWait(kCorruptResetWaitMs);
}

bool ResetStatistics(const RunState& state, MainWindowPort& window, const std::string& programFolder,
                     const std::string& game, const std::string& player, bool allGames, bool allPlayers) {
  platform::BusyCursor busy;
  const std::string name = Trimmed(player);
  if (!allPlayers) {
    const std::string refusal = StatsNameRefusal(name);
    if (!refusal.empty()) {
      ShowInfoMessage(refusal);
      return false;
    }
  }
  if (!allGames && !Storable(game)) {
    ShowInfoMessage(StatsNameRefusal(game, INT_MAX));
    return false;
  }

  const std::string statPath = programFolder + kStatFileName;
  bool ok = true;
  // Once the counter file was found corrupt it is gone, and every counter reads 0: no further
  // zeroing is needed (and no second message).
  bool countersLeft = true;
  auto resetEntry = [&](const std::string& section, const std::string& who) {
    if (!ok || !Storable(who)) return;
    ok = WriteSectionValue(statPath, section, who, kGameStatsResetLine);
    if (ok && countersLeft && StatsNameRefusal(who).empty())
      countersLeft = UpdateSingleGameCounters(state, window, SectionGame(section), who, "", true, false);
  };

  if (platform::FileExists(statPath)) {
    if (allGames && allPlayers) {
      DeleteFileByName(statPath);
      DeleteFileByName(programFolder + kCounterFileName);
      CreateStatFile(programFolder);
    } else if (allGames) {
      for (const std::string& section : ReadSectionNames(statPath))
        if (platform::LowerCase(section) != "version" && Storable(section)) resetEntry(section, name);
    } else if (allPlayers) {
      for (const std::string& line : ReadSectionLines(statPath, game)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos) resetEntry(game, line.substr(0, eq));
      }
    } else {
      resetEntry(game, name);
    }
  }

  const std::string logPath = programFolder + kGameLogFileName;
  if (platform::FileExists(logPath)) {
    if (allGames && allPlayers) {
      DeleteFileByName(logPath);
    } else {
      std::optional<int> scope;
      if (!allGames) scope = platform::ParseInt32(Trimmed(game)).value_or(INT_MIN);
      ResetGameLog(logPath, scope, name, allPlayers);
    }
  }
  return ok;
}

bool SeriesFileExists(const std::string& programFolder, bool searchNumbered) {
  const bool any = platform::FileExists(programFolder + "DATA\\Stat_e*.dat");
  if (!searchNumbered) return any;
  if (!any) {
    DeleteFileByName(programFolder + "DATA\\Series_e01.dat");
    return false;
  }
  for (int n = 0; n <= 99; ++n)
    if (platform::FileExists(programFolder + "DATA\\Stat_e" + IntToZeroPadded(n, 2) + ".dat")) return true;
  return false;
}
