#include "core/game_definitions.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <set>

#include "core/helpers.h"
#include "core/piles.h"
#include "platform/text.h"

namespace {

constexpr int kLastGameNumber = 999;
constexpr int kLastGameType = 999;
constexpr int kDefaultColumnGame = 1;

}  // namespace

const std::vector<ParamName>& ParamNames() {
#define MIRTELLO_ONE(n) ParamName{#n, gp::n, 1, PileKind::None}
#define MIRTELLO_PILES(n, kind) ParamName{#n, gp::n.first, gp::n.count, PileKind::kind}
  static const std::vector<ParamName> kNames = [] {
    std::vector<ParamName> v = {
        MIRTELLO_ONE(FoundationBaseMode),
        MIRTELLO_ONE(StackSequenceRule),
        MIRTELLO_ONE(TableauFanType),
        MIRTELLO_ONE(FoundationFanType),
        MIRTELLO_ONE(ReserveFanType),
        MIRTELLO_ONE(SplitColumnFans),
        MIRTELLO_ONE(StockFaceDown),
        MIRTELLO_ONE(WasteFaceDown),
        MIRTELLO_ONE(HasStock),
        MIRTELLO_ONE(HasWaste),
        MIRTELLO_ONE(FirstCardToFoundation),
        MIRTELLO_ONE(StackMoveRule),
        MIRTELLO_ONE(ReserveAccessRule),
        MIRTELLO_ONE(StockPasses),
        MIRTELLO_ONE(RedealMode),
        MIRTELLO_ONE(WasteDealRule),
        MIRTELLO_ONE(FoundationTakeBack),
        MIRTELLO_ONE(AutoplayAllowed),
        MIRTELLO_ONE(NoHistory),
        MIRTELLO_ONE(CardsPerStockClick),
        MIRTELLO_ONE(AutoFillRule),
        MIRTELLO_ONE(DealByColumn),
        MIRTELLO_ONE(FixedBlockRows),
        MIRTELLO_ONE(FixedBlockCols),
        MIRTELLO_ONE(GridWidth),
        MIRTELLO_ONE(FoundationMaxCards),
        MIRTELLO_ONE(TableauMaxCards),
        MIRTELLO_ONE(DealVariant),
        MIRTELLO_ONE(StockFirstRule),
        MIRTELLO_ONE(ClickMovesAlways),
        MIRTELLO_ONE(TableSizeClass),
        MIRTELLO_ONE(SelectionGame),
        MIRTELLO_ONE(FirstMoveToFoundation),
        MIRTELLO_ONE(FillAfterFirstMove),
        MIRTELLO_ONE(AutoTurnUpAllowed),
        MIRTELLO_ONE(GridCardsPerRow),
        MIRTELLO_ONE(HasJokers),
        MIRTELLO_ONE(ScoreBonusUnits),
        MIRTELLO_ONE(StrippedDeck),
        MIRTELLO_ONE(SuitDisplay),
        MIRTELLO_ONE(WinningScore),
        MIRTELLO_ONE(SpecialRule),
        MIRTELLO_PILES(FoundationBaseCodes, Foundation),
        MIRTELLO_PILES(FoundationDirections, Foundation),
        MIRTELLO_PILES(FoundationBuildCodes, Foundation),
        MIRTELLO_PILES(FoundationStartCards, Foundation),
        MIRTELLO_PILES(FoundationFullCounts, Foundation),
        MIRTELLO_PILES(TableauBaseCodes, Tableau),
        MIRTELLO_PILES(TableauDirections, Tableau),
        MIRTELLO_PILES(TableauBuildCodes, Tableau),
        MIRTELLO_PILES(TableauCornerRules, Tableau),
        MIRTELLO_PILES(TableauStockDealModes, Tableau),
        MIRTELLO_PILES(ReserveRuleCodes, Reserve),
        MIRTELLO_PILES(ReserveStockDealModes, Reserve),
        MIRTELLO_ONE(DiscardStartCard),
        MIRTELLO_ONE(WasteDirection),
        MIRTELLO_ONE(WasteBuildCode),
        MIRTELLO_ONE(StockLayoutCode),
        MIRTELLO_ONE(StockLayoutRow),
        MIRTELLO_ONE(FoundationLayoutCode),
        MIRTELLO_ONE(FoundationLayoutRow),
        MIRTELLO_ONE(TableauLayoutCode),
        MIRTELLO_ONE(TableauLayoutRow),
        MIRTELLO_ONE(TableauRowCount),
        MIRTELLO_ONE(ReserveLayoutCode),
        MIRTELLO_ONE(ReserveLayoutRow),
        MIRTELLO_ONE(DiscardLayoutCode),
        MIRTELLO_ONE(DiscardLayoutRow),
        MIRTELLO_ONE(StockPileCount),
        MIRTELLO_ONE(FoundationCount),
        MIRTELLO_ONE(TableauCount),
        MIRTELLO_ONE(ReserveCount),
        MIRTELLO_ONE(DiscardPileCount),
        MIRTELLO_ONE(CardCount),
        MIRTELLO_ONE(StockDealCount),
        MIRTELLO_ONE(WasteDealCount),
        MIRTELLO_ONE(JokerCount),
        MIRTELLO_PILES(TableauDealCounts, Tableau),
        MIRTELLO_PILES(TableauFaceUpCounts, Tableau),
        MIRTELLO_ONE(DiscardDealCount),
        MIRTELLO_PILES(ReserveDealCounts, Reserve),
        MIRTELLO_PILES(ReserveFaceUpCounts, Reserve),
        MIRTELLO_ONE(GameLengthClass),
        MIRTELLO_ONE(RulesDifficultyClass),
        MIRTELLO_ONE(SkillClass),
        MIRTELLO_ONE(WinChanceClass),
        MIRTELLO_ONE(WinOddsWon),
        MIRTELLO_ONE(WinOddsPlayed),
    };
    std::sort(v.begin(), v.end(), [](const ParamName& a, const ParamName& b) { return a.first < b.first; });
    return v;
  }();
#undef MIRTELLO_ONE
#undef MIRTELLO_PILES
  return kNames;
}

const ParamName* FindParamName(const std::string& name) {
  for (const ParamName& p : ParamNames())
    if (name == p.name) return &p;
  return nullptr;
}

namespace {

struct PileCount {
  PileKind kind;
  int index;
  int most;
  const char* name;
  const char* piles;
};
constexpr PileCount kPileCounts[] = {
    {PileKind::Foundation, gp::FoundationCount, kFoundationPileCount, "FoundationCount", "foundations"},
    {PileKind::Tableau, gp::TableauCount, kTableauPileCount, "TableauCount", "tableau columns"},
    {PileKind::Reserve, gp::ReserveCount, kReservePileCount, "ReserveCount", "reserves"},
};

std::string Values(size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

const PileCount& CountOf(PileKind kind) {
  for (const PileCount& c : kPileCounts)
    if (c.kind == kind) return c;
  return kPileCounts[0];
}

// The game's pile count for a per-pile row, limited to what the row holds.
int PilesOf(const GameParamsT& params, const ParamName& p) {
  return std::clamp(int(params[CountOf(p.pile).index]), 0, p.count);
}

struct Located {
  std::string value;
  int line = 0;
};

struct ParamLine {
  const ParamName* param;
  std::vector<int16_t> values;
  bool fillAll;  // "v*": every pile of the game's count
  int line;
};

struct Definition {
  std::string source;
  std::map<std::string, Located> header;  // by canonical key
  std::vector<ParamLine> params;
  // Filled while compiling.
  int number = -1;
  bool bad = false;
};

const char* const kHeaderKeys[] = {"Number", "Type", "Name", "WideScreen", "New", "Extends", "Rules"};
const char* const kRequiredKeys[] = {"Number", "Type", "Name"};

class Compiler {
 public:
  explicit Compiler(std::vector<std::string>& errors) : errors_(errors) {}

  void Error(const std::string& source, int line, const std::string& message) {
    errors_.push_back(source + ":" + std::to_string(line) + ": " + message);
  }

  // Reads the lines of one file; faults are reported and the definition marked bad.
  Definition Parse(const DefinitionSource& src) {
    Definition d;
    d.source = src.name;
    std::set<std::string> seenParams;
    std::string lastKey;
    int lineNo = 0;
    size_t pos = 0;
    const std::string& text = src.text;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      std::string raw = text.substr(pos, end - pos);
      pos = end + 1;
      ++lineNo;
      auto fail = [&](const std::string& m) {
        Error(d.source, lineNo, m);
        d.bad = true;
      };
      if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
      std::string line = Trim(raw);
      if (line.empty()) {
        lastKey.clear();
        continue;
      }
      bool indented = raw[0] == ' ' || raw[0] == '\t';
      if (indented && lastKey == "Rules") {
        d.header["Rules"].value += " " + line;
        continue;
      }
      lastKey.clear();
      size_t colon = line.find(':');
      size_t equals = line.find('=');
      if (equals != std::string::npos && (colon == std::string::npos || equals < colon)) {
        ParseParam(d, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), lineNo, seenParams, fail);
      } else if (colon != std::string::npos) {
        std::string key = Trim(line.substr(0, colon));
        std::string canonical;
        for (const char* k : kHeaderKeys)
          if (platform::SameTextNoCase(key, k)) canonical = k;
        if (canonical.empty()) {
          fail("unknown header key \"" + key + "\"");
        } else if (d.header.count(canonical)) {
          fail("header \"" + canonical + "\" given twice (first on line " +
               std::to_string(d.header[canonical].line) + ")");
        } else {
          d.header[canonical] = {Trim(line.substr(colon + 1)), lineNo};
          lastKey = canonical;
        }
      } else {
        fail("expected \"Key: value\" or \"Name = value\"");
      }
    }
    for (const char* k : kRequiredKeys)
      if (!d.header.count(k)) {
        Error(d.source, 1, std::string("missing required header \"") + k + ":\"");
        d.bad = true;
      }
    return d;
  }

  // The header field as a number in lo..hi; reports and marks the definition bad otherwise.
  std::optional<int> HeaderNumber(Definition& d, const char* key, int lo, int hi) {
    auto it = d.header.find(key);
    if (it == d.header.end()) return std::nullopt;
    auto v = ParseDecimal(it->second.value);
    if (!v || *v < lo || *v > hi) {
      Error(d.source, it->second.line,
            std::string(key) + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                ", not \"" + it->second.value + "\"");
      d.bad = true;
      return std::nullopt;
    }
    return int(*v);
  }

  std::optional<GamesDatData> Compile(const std::vector<DefinitionSource>& sources) {
    if (sources.empty()) {
      errors_.push_back("GAMES.DAT: no game definitions were given");
      return std::nullopt;
    }
    for (const DefinitionSource& s : sources) defs_.push_back(Parse(s));
    // Numbers, and the check that each number and name is defined once.
    std::map<std::string, size_t> byName;
    for (size_t i = 0; i < defs_.size(); ++i) {
      Definition& d = defs_[i];
      auto number = HeaderNumber(d, "Number", 0, kLastGameNumber);
      if (number) {
        d.number = *number;
        int line = d.header["Number"].line;
        std::string base = BaseName(d.source);
        const auto named = base.size() > 5 && base[4] == '-' &&
                                   std::all_of(base.begin(), base.begin() + 4, [](char c) { return c >= '0' && c <= '9'; })
                               ? ParseDecimal(base.substr(0, 4))
                               : std::nullopt;
        if (named && *named != *number)
          Error(d.source, line, "the file name says game " + std::to_string(*named) + " but Number is " +
                                    std::to_string(*number));
        auto [it, fresh] = byNumber_.emplace(*number, i);
        if (!fresh) {
          const Definition& first = defs_[it->second];
          Error(d.source, line, "game " + std::to_string(*number) + " is also defined in " + first.source + ":" +
                                    std::to_string(first.header.at("Number").line));
          d.bad = true;
        }
      }
      if (auto it = d.header.find("Name"); it != d.header.end()) {
        const std::string& name = it->second.value;
        if (name.empty() || name.size() > size_t(kCatalogNameWidth)) {
          Error(d.source, it->second.line, "Name must have 1 to " + std::to_string(kCatalogNameWidth) + " characters");
          d.bad = true;
        } else if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c <= 126; })) {
          Error(d.source, it->second.line, "Name may hold printable ASCII characters only");
          d.bad = true;
        } else {
          auto [nt, fresh] = byName.emplace(platform::LowerCase(name), i);
          if (!fresh) {
            const Definition& first = defs_[nt->second];
            Error(d.source, it->second.line, "the name \"" + name + "\" is also used by " + first.source + ":" +
                                                 std::to_string(first.header.at("Name").line));
            d.bad = true;
          }
        }
      }
      HeaderNumber(d, "Type", 0, kLastGameType);
      HeaderNumber(d, "WideScreen", 0, 1);
      HeaderNumber(d, "New", 0, 1);
      HeaderNumber(d, "Extends", 0, kLastGameNumber);
    }
    GamesDatData data;
    for (const auto& [number, i] : byNumber_) {
      auto params = Resolve(i);
      Definition& d = defs_[i];
      if (!params || d.bad) continue;
      GamesDatGame g;
      g.entry.number = number;
      g.entry.type = *HeaderNumber(d, "Type", 0, kLastGameType);
      g.entry.name = d.header["Name"].value;
      g.entry.narrow = HeaderNumber(d, "WideScreen", 0, 1).value_or(0) == 1;
      g.entry.isNew = HeaderNumber(d, "New", 0, 1).value_or(0) == 1;
      g.params = *params;
      data.games.push_back(g);
    }
    if (!byNumber_.count(kDefaultColumnGame))
      errors_.push_back("GAMES.DAT: no game " + std::to_string(kDefaultColumnGame) +
                        " is defined; its column is the default column of custom games");
    if (!errors_.empty()) return std::nullopt;
    for (const GamesDatGame& g : data.games)
      if (g.entry.number == kDefaultColumnGame) data.defaults = g.params;
    return data;
  }

 private:
  static std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
  }

  static std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

  template <typename Fail>
  void ParseParam(Definition& d, const std::string& name, const std::string& value, int lineNo,
                  std::set<std::string>& seen, Fail&& fail) {
    const ParamName* p = FindParamName(name);
    if (!p) return fail("unknown parameter \"" + name + "\"");
    if (!seen.insert(name).second) return fail("parameter " + name + " given twice");
    ParamLine pl{p, {}, false, lineNo};
    std::vector<std::string> tokens;
    for (size_t i = 0; i < value.size();) {
      size_t b = value.find_first_not_of(" \t", i);
      if (b == std::string::npos) break;
      size_t e = value.find_first_of(" \t", b);
      if (e == std::string::npos) e = value.size();
      tokens.push_back(value.substr(b, e - b));
      i = e;
    }
    if (tokens.empty()) return fail(name + " has no value");
    if (tokens.size() == 1 && tokens[0].size() > 1 && tokens[0].back() == '*') {
      if (p->count == 1) return fail(name + " is not a per-pile parameter; \"*\" cannot be used");
      pl.fillAll = true;
      tokens[0].pop_back();
    }
    if (p->count == 1 && tokens.size() > 1) return fail(name + " takes one value, not a list");
    if (int(tokens.size()) > p->count)
      return fail(name + " lists " + Values(tokens.size()) + "; the row holds " +
                  std::to_string(p->count) + " piles");
    for (const std::string& t : tokens) {
      auto v = ParseDecimal(t);
      if (!v) return fail("\"" + t + "\" is not a number (" + name + ")");
      if (*v < std::numeric_limits<int16_t>::min() || *v > std::numeric_limits<int16_t>::max())
        return fail("the value " + t + " of " + name + " lies outside -32768..32767");
      pl.values.push_back(int16_t(*v));
    }
    d.params.push_back(pl);
  }

  // The parameters of definition i (its base's first); nullopt when it or its base is faulty.
  std::optional<GameParamsT> Resolve(size_t i) {
    if (auto it = resolved_.find(i); it != resolved_.end()) return it->second;
    Definition& d = defs_[i];
    if (d.bad) return std::nullopt;
    if (!active_.insert(i).second) return std::nullopt;  // part of a cycle, reported by its start
    GameParamsT params;
    if (d.header.count("Extends")) {
      int line = d.header["Extends"].line;
      auto base = HeaderNumber(d, "Extends", 0, kLastGameNumber);
      auto it = base ? byNumber_.find(*base) : byNumber_.end();
      if (base && it == byNumber_.end()) {
        Error(d.source, line, "Extends names game " + std::to_string(*base) + ", which is not defined");
        d.bad = true;
      } else if (base && active_.count(it->second)) {
        Error(d.source, line, "Extends " + std::to_string(*base) + " makes a cycle of extended games");
        d.bad = true;
      } else if (base) {
        auto inherited = Resolve(it->second);
        if (!inherited) {
          Error(d.source, line, "game " + std::to_string(*base) + " that this game extends has errors");
          d.bad = true;
        } else {
          params = *inherited;
        }
      }
    }
    // Single values first, so that the lists meet the game's final pile counts.
    for (const ParamLine& pl : d.params)
      if (pl.param->count == 1) params.Set(pl.param->first, pl.values[0]);
    for (const PileCount& c : kPileCounts) {
      int n = params[c.index];
      if (n < 0 || n > c.most) {
        Error(d.source, LineOf(d, c.index), std::string(c.name) + " is " + std::to_string(n) + "; it must lie in 0.." +
                                                std::to_string(c.most));
        d.bad = true;
      }
    }
    if (!d.bad) {
      for (const ParamLine& pl : d.params) {
        if (pl.param->count == 1) continue;
        int piles = PilesOf(params, *pl.param);
        if (pl.fillAll) {
          for (int n = 0; n < piles; ++n) params.Set(pl.param->first + n, pl.values[0]);
        } else if (int(pl.values.size()) > piles) {
          const PileCount& c = CountOf(pl.param->pile);
          Error(d.source, pl.line, std::string(pl.param->name) + " lists " + Values(pl.values.size()) +
                                       " but the game has " + std::to_string(piles) + " " + c.piles + " (" +
                                       c.name + ")");
          d.bad = true;
        } else {
          for (size_t n = 0; n < pl.values.size(); ++n) params.Set(pl.param->first + int(n), pl.values[n]);
        }
      }
      // Entries beyond the game's piles (inherited from a game with more) are cleared: no pile reads them.
      for (const ParamName& p : ParamNames())
        if (p.count > 1)
          for (int n = PilesOf(params, p); n < p.count; ++n) params.Set(p.first + n, 0);
    }
    active_.erase(i);
    if (d.bad) return std::nullopt;
    resolved_[i] = params;
    return params;
  }

  static int LineOf(const Definition& d, int index) {
    for (const ParamLine& pl : d.params)
      if (pl.param->first == index) return pl.line;
    auto it = d.header.find("Extends");
    return it != d.header.end() ? it->second.line : 1;
  }

  std::vector<std::string>& errors_;
  std::vector<Definition> defs_;
  std::map<int, size_t> byNumber_;
  std::map<size_t, GameParamsT> resolved_;
  std::set<size_t> active_;
};

}  // namespace

std::optional<GamesDatData> CompileGameDefinitions(const std::vector<DefinitionSource>& sources,
                                                   std::vector<std::string>& errors) {
  errors.clear();
  return Compiler(errors).Compile(sources);
}

std::map<int, std::string> GameRulesStatements(const std::vector<DefinitionSource>& sources) {
  std::vector<std::string> ignored;
  Compiler reader(ignored);
  std::map<int, std::string> out;
  for (const DefinitionSource& s : sources) {
    Definition d = reader.Parse(s);
    auto number = reader.HeaderNumber(d, "Number", 0, kLastGameNumber);
    auto rules = d.header.find("Rules");
    if (number && rules != d.header.end() && !rules->second.value.empty()) out[*number] = rules->second.value;
  }
  return out;
}

std::string DefinitionFileName(const CatalogLine& entry) {
  std::string slug;
  for (char c : entry.name) {
    if (std::isalnum(static_cast<unsigned char>(c))) slug += char(std::tolower(static_cast<unsigned char>(c)));
    else if (!slug.empty() && slug.back() != '-') slug += '-';
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return IntToZeroPadded(entry.number, 4) + "-" + (slug.empty() ? "game" : slug) + ".game";
}

std::string PrintGameDefinition(const GamesDatGame& game) {
  const CatalogLine& e = game.entry;
  std::string out = "Number: " + std::to_string(e.number) + "\nType: " + std::to_string(e.type) +
                    "\nName: " + e.name + "\nWideScreen: " + (e.narrow ? "1" : "0") +
                    "\nNew: " + (e.isNew ? "1" : "0") + "\n\n";
  std::vector<bool> named(kGameParamCount, false);
  for (const ParamName& p : ParamNames()) {
    std::vector<int16_t> values;
    for (int n = 0; n < p.count; ++n) {
      named[size_t(p.first + n)] = true;
      values.push_back(game.params[p.first + n]);
    }
    while (!values.empty() && values.back() == 0) values.pop_back();
    if (values.empty()) continue;
    out += std::string(p.name) + " =";
    int piles = p.count > 1 ? PilesOf(game.params, p) : 0;
    if (piles > 1 && int(values.size()) == piles &&
        std::all_of(values.begin(), values.end(), [&](int16_t v) { return v == values[0]; })) {
      out += " " + std::to_string(values[0]) + "*\n";
      continue;
    }
    for (int16_t v : values) out += " " + std::to_string(v);
    out += "\n";
  }
  for (int row = 0; row < kGameParamCount; ++row)
    if (!named[size_t(row)] && game.params[row] != 0)
      out += "# row " + std::to_string(row) + " (no name) = " + std::to_string(game.params[row]) + "\n";
  return out;
}

std::string PrintGamesDat(const GamesDatData& data) {
  GameParamsT gameOne;  // all 0 when there is no game 1
  for (const GamesDatGame& g : data.games)
    if (g.entry.number == kDefaultColumnGame) gameOne = g.params;
  std::string out;
  for (int row = 0; row < kGameParamCount; ++row)
    if (gameOne[row] != data.defaults[row]) {
      if (out.empty()) out = "# The default column differs from game 1's column:\n";
      out += "#   row " + std::to_string(row) + " = " + std::to_string(data.defaults[row]) + "\n";
    }
  if (!out.empty()) out += "\n";
  for (const GamesDatGame& g : data.games)
    out += "# ==== " + DefinitionFileName(g.entry) + "\n" + PrintGameDefinition(g) + "\n";
  return out;
}
