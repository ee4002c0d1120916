#include "core/help_sources.h"

#include <algorithm>
#include <map>

#include "core/game_params.h"
#include "platform/text.h"

namespace {

// The chooser's level texts, by class.
const char* const kGameTime[] = {"Long", "Medium", "Quick"};
const char* const kDifficulty[] = {"Easy", "Medium", "Hard"};
const char* const kChance[] = {"Very high", "High", "Medium", "Low", "Very low"};
const char* const kSkill[] = {"Difficult", "Mostly skill", "Moderate", "Mostly chance", "Chance only"};

template <size_t N>
std::string Level(const char* const (&texts)[N], int value) {
  return value >= 0 && size_t(value) < N ? texts[value] : "-";
}

std::string FamilyName(int type) {
  static const std::map<int, const char*> names = {
      {2, "Canfield"},         {3, "Forty Thieves"},      {4, "Freecell"},     {5, "Klondike"},
      {6, "Pairing games"},    {7, "Simple games"},       {8, "Spider"},       {9, "One-deck games"},
      {10, "Two-deck games"},  {11, "Fan games"},         {12, "Baker's Dozen"}, {13, "Row games"},
      {14, "Puzzles"},         {15, "Adding games"},      {16, "Memory"},      {17, "Beleaguered Castle"},
      {18, "Queen of Italy"},  {19, "Yukon"},             {20, "Mathematical games"}, {21, "Sir Tommy"},
      {22, "Non-builders"},    {23, "Stripped decks"}};
  auto it = names.find(type);
  return it == names.end() ? std::string() : it->second;
}

// Markup has no escapes: the few characters that would start markup are kept apart.
std::string PlainText(std::string text) {
  for (size_t p; (p = text.find("[[")) != std::string::npos;) text.replace(p, 2, "[ [");
  for (size_t p; (p = text.find("**")) != std::string::npos;) text.replace(p, 2, "* *");
  return text;
}

}  // namespace

platform::HelpTopic RulesTopic(const GamesDatGame& game, const std::string& statement) {
  const GameParamsT& p = game.params;
  platform::HelpTopic t;
  t.id = kRulesTopicBase + game.entry.number;
  t.window = "rules";
  t.title = game.entry.name;
  std::string family = FamilyName(game.entry.type);
  if (!family.empty()) t.keywords.push_back(family);

  int cards = p[gp::CardCount];
  std::string decks = cards > 0 && cards % 52 == 0 ? std::to_string(cards / 52) : std::to_string(cards) + " cards";
  int passes = p[gp::StockPasses];
  std::string redeals = passes == -1 ? "Unlimited" : passes == 0 ? "0" : std::to_string(passes - 1);
  std::string chance = Level(kChance, p[gp::WinChanceClass]);
  if (p[gp::WinOddsPlayed] != 0)
    chance += " (about " + std::to_string(p[gp::WinOddsWon]) + " in " + std::to_string(p[gp::WinOddsPlayed]) + ")";

  std::string& b = t.body;
  b += PlainText(statement) + "\n\n";
  b += "## At a glance\n";
  if (!family.empty()) b += "| Family: | " + family + " |\n";
  b += "| Decks: | " + decks + " |\n";
  b += "| Redeals: | " + redeals + " |\n";
  b += "| Game time: | " + Level(kGameTime, p[gp::GameLengthClass]) + " |\n";
  b += "| Difficulty level: | " + Level(kDifficulty, p[gp::RulesDifficultyClass]) + " |\n";
  b += "| Skill level: | " + Level(kSkill, p[gp::SkillClass]) + " |\n";
  b += "| Chance of winning: | " + chance + " |\n";
  b += std::string("| Autoplay: | ") + (p[gp::AutoplayAllowed] != 0 ? "Available" : "Not in this game") + " |\n";
  if (game.entry.narrow) b += "| Screen: | At least 650 pixels wide |\n";
  b += "\n";
  b += "## See also\n";
  b += "- [[" + std::to_string(kHowToPlayTopic) + "]]\n";
  b += "- [[4015]]";
  if (p[gp::AutoplayAllowed] != 0) b += "\n- [[4007]]";
  return t;
}

std::optional<platform::HelpFileData> CompileHelp(const std::vector<HelpSource>& topics,
                                                  const std::vector<DefinitionSource>& games,
                                                  std::vector<std::string>& errors) {
  errors.clear();
  platform::HelpFileData data;
  std::map<int, std::string> origin;  // topic id -> where it was defined
  std::string contentsSource;
  for (const HelpSource& s : topics) {
    bool isContents = false;
    auto topic = platform::ParseHelpSource(s.name, s.text, &isContents, errors);
    if (!topic) continue;
    if (isContents) {
      if (!contentsSource.empty())
        errors.push_back(s.name + ": a second contents topic (the first is " + contentsSource + ")");
      contentsSource = s.name;
      data.contents = topic->id;
    }
    auto [it, fresh] = origin.emplace(topic->id, s.name);
    if (!fresh) {
      errors.push_back(s.name + ": topic " + std::to_string(topic->id) + " is also defined in " + it->second);
      continue;
    }
    data.topics.push_back(std::move(*topic));
  }
  if (contentsSource.empty()) errors.push_back("no topic source is marked \"Contents: yes\"");

  std::vector<std::string> gameErrors;
  auto catalogue = CompileGameDefinitions(games, gameErrors);
  for (const std::string& e : gameErrors) errors.push_back(e);
  if (!catalogue) return std::nullopt;
  std::map<int, std::string> statements = GameRulesStatements(games);
  std::vector<const GamesDatGame*> byName;
  for (const GamesDatGame& g : catalogue->games) {
    auto rules = statements.find(g.entry.number);
    if (rules == statements.end()) {
      errors.push_back(DefinitionFileName(g.entry) + ": game " + std::to_string(g.entry.number) + " \"" +
                       g.entry.name + "\" has no \"Rules:\" statement, which its help topic needs");
      continue;
    }
    platform::HelpTopic t = RulesTopic(g, rules->second);
    auto [it, fresh] = origin.emplace(t.id, "the rules of game " + std::to_string(g.entry.number));
    if (!fresh) {
      errors.push_back(it->second + ": topic " + std::to_string(t.id) + " is the rules topic of game " +
                       std::to_string(g.entry.number) + " \"" + g.entry.name + "\"");
      continue;
    }
    data.topics.push_back(std::move(t));
    byName.push_back(&g);
  }
  std::sort(byName.begin(), byName.end(), [](const GamesDatGame* a, const GamesDatGame* b) {
    return platform::LowerCase(a->entry.name) < platform::LowerCase(b->entry.name);
  });
  std::string list;
  for (const GamesDatGame* g : byName)
    list += (list.empty() ? "" : "\n") + std::string("- [[") + std::to_string(kRulesTopicBase + g->entry.number) + "]]";
  for (platform::HelpTopic& t : data.topics) {
    for (size_t p; (p = t.body.find(kGameListMarker)) != std::string::npos;)
      t.body.replace(p, sizeof kGameListMarker - 1, list);
  }
  std::sort(data.topics.begin(), data.topics.end(),
            [](const platform::HelpTopic& a, const platform::HelpTopic& b) { return a.id < b.id; });
  if (!platform::CheckHelpTopics(data, errors) || !errors.empty()) return std::nullopt;
  return data;
}
