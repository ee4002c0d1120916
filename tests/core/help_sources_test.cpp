#include <gtest/gtest.h>

#include <QTextBrowser>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/game_params.h"
#include "core/games_dat.h"
#include "core/help_sources.h"
#include "platform/help_file.h"
#include "platform/help_viewer.h"
#include "platform/paths.h"

using namespace platform;

namespace {

const char kContents[] = "Id: 1\nTitle: Help\nContents: yes\n\n[[2]]\n";
const char kGameList[] = "Id: 2\nTitle: Games\n\n{{games}}\n";
const char kCommands[] =
    "Id: 10\nTitle: How to play\n\nPlay.\n";
const char kMore[] = "Id: 4015\nTitle: Open a game\n\nChoose.\n";
const char kAutoplay[] = "Id: 4007\nTitle: Autoplay\n\nAuto.\n";

std::vector<HelpSource> Topics(std::vector<HelpSource> extra = {}) {
  std::vector<HelpSource> t = {{"contents.topic", kContents}, {"games.topic", kGameList},
                               {"play.topic", kCommands},     {"open.topic", kMore},
                               {"auto.topic", kAutoplay}};
  t.insert(t.end(), extra.begin(), extra.end());
  return t;
}

DefinitionSource Game(int number, const std::string& name, const std::string& rules, const std::string& params = "") {
  std::string text = "Number: " + std::to_string(number) + "\nType: 4\nName: " + name + "\n";
  if (!rules.empty()) text += "Rules: " + rules + "\n";
  text += "CardCount = 52\n" + params;
  char file[16];
  std::snprintf(file, sizeof file, "%04d-x.game", number);
  return {file, text};
}

std::vector<DefinitionSource> Games() {
  return {Game(1, "Freecell", "Build down in\n  alternating colours; the usual doubling does not apply."),
          Game(2, "Baker's Game", "Build down in suit.")};
}

std::string AllErrors(const std::vector<std::string>& errors) {
  std::string s;
  for (const std::string& e : errors) s += e + "\n";
  return s;
}

TEST(HelpCompiler, MakesARulesTopicPerGameAndTheGameList) {
  std::vector<std::string> errors;
  auto data = CompileHelp(Topics(), Games(), errors);
  ASSERT_TRUE(data) << AllErrors(errors);
  EXPECT_EQ(data->contents, 1);
  const HelpTopic* freecell = data->Find(3001);
  ASSERT_TRUE(freecell);
  EXPECT_EQ(freecell->window, "rules");
  EXPECT_EQ(freecell->title, "Freecell");
  EXPECT_EQ(freecell->body.rfind("Build down in alternating colours; the usual doubling does not apply.\n", 0), 0u)
      << freecell->body;
  ASSERT_TRUE(data->Find(3002));
  EXPECT_EQ(data->Find(2)->body, "- [[3002]]\n- [[3001]]");  // by name: Baker's Game, Freecell
}

TEST(HelpCompiler, RefusesBrokenLinksAndDuplicateIds) {
  struct Case {
    const char* what;
    std::vector<HelpSource> extra;
    const char* message;
  };
  const Case cases[] = {
      {"a broken link", {{"new.topic", "Id: 4014\nTitle: New game\n\nSee [[4099]].\n"}},
       "topic 4014 links to topic 4099, which does not exist"},
      {"a duplicate id", {{"again.topic", "Id: 4015\nTitle: Open again\n\nx\n"}},
       "again.topic: topic 4015 is also defined in open.topic"},
      {"the id of a rules topic", {{"rules.topic", "Id: 3002\nTitle: My rules\n\nx\n"}},
       "rules.topic: topic 3002 is the rules topic of game 2 \"Baker's Game\""},
      {"a second contents", {{"c2.topic", "Id: 5\nTitle: More\nContents: yes\n\nx\n"}},
       "c2.topic: a second contents topic (the first is contents.topic)"},
      {"a faulty source", {{"bad.topic", "Id: x\nTitle: Bad\n\nx\n"}}, "bad.topic:1: Id must be a number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(CompileHelp(Topics(c.extra), Games(), errors)) << c.what;
    EXPECT_NE(AllErrors(errors).find(c.message), std::string::npos) << c.what << "\n" << AllErrors(errors);
  }
}

TEST(HelpCompiler, EveryGameNeedsItsRules) {
  std::vector<std::string> errors;
  std::vector<DefinitionSource> games = Games();
  games.push_back(Game(7, "Forty Thieves", ""));
  EXPECT_FALSE(CompileHelp(Topics(), games, errors));
  EXPECT_NE(AllErrors(errors).find("game 7 \"Forty Thieves\" has no \"Rules:\" statement"), std::string::npos)
      << AllErrors(errors);

  // Faulty game definitions stop the help as they stop the game data.
  games = Games();
  games.push_back(Game(1, "Freecell Again", "x"));
  EXPECT_FALSE(CompileHelp(Topics(), games, errors));
  EXPECT_NE(AllErrors(errors).find("game 1 is also defined"), std::string::npos) << AllErrors(errors);

  EXPECT_FALSE(CompileHelp({{"games.topic", kGameList}}, Games(), errors));
  EXPECT_NE(AllErrors(errors).find("no topic source is marked \"Contents: yes\""), std::string::npos);
}

TEST(HelpCompiler, RulesTopicDescribesTheGameAsTheChooserDoes) {
  struct Case {
    int cards, passes, oddsWon, oddsPlayed;
    const char* decks;
    const char* redeals;
    const char* chance;
  };
  const Case cases[] = {
      {52, -1, 1, 6, "| Decks: | 1 |", "| Redeals: | Unlimited |", "| Chance of winning: | Low (about 1 in 6) |"},
      {104, 3, 0, 0, "| Decks: | 2 |", "| Redeals: | 2 |", "| Chance of winning: | Low |"},
      {32, 0, 0, 0, "| Decks: | 32 cards |", "| Redeals: | 0 |", "| Chance of winning: | Low |"},
      {52, 1, 0, 0, "| Decks: | 1 |", "| Redeals: | 0 |", "| Chance of winning: | Low |"},
  };
  for (const Case& c : cases) {
    GamesDatGame g;
    g.entry = {5, 2, false, false, "Klondike"};
    g.params.Set(gp::CardCount, int16_t(c.cards));
    g.params.Set(gp::StockPasses, int16_t(c.passes));
    g.params.Set(gp::WinChanceClass, 3);
    g.params.Set(gp::WinOddsWon, int16_t(c.oddsWon));
    g.params.Set(gp::WinOddsPlayed, int16_t(c.oddsPlayed));
    g.params.Set(gp::SkillClass, 1);
    HelpTopic t = RulesTopic(g, "Seven columns. [[1]] and **x**");
    g.entry.narrow = true;
    g.params.Set(gp::AutoplayAllowed, 1);
    HelpTopic wide = RulesTopic(g, "x");
    EXPECT_NE(wide.body.find("| Autoplay: | Available |"), std::string::npos);
    EXPECT_NE(wide.body.find("| Screen: | At least 650 pixels wide |"), std::string::npos);
    EXPECT_EQ(t.id, 3002);
    EXPECT_NE(t.body.find(c.decks), std::string::npos) << t.body;
    EXPECT_NE(t.body.find(c.redeals), std::string::npos) << t.body;
    EXPECT_NE(t.body.find(c.chance), std::string::npos) << t.body;
    EXPECT_NE(t.body.find("| Family: | Klondike |"), std::string::npos);
    EXPECT_NE(t.body.find("| Skill level: | Mostly skill |"), std::string::npos);
    EXPECT_NE(t.body.find("| Autoplay: | Not in this game |"), std::string::npos);
    EXPECT_EQ(t.body.find("| Screen:"), std::string::npos);
    // Markup in a statement is shown as text, not followed.
    EXPECT_EQ(t.body.rfind("Seven columns. [ [1]] and * *x* *\n", 0), 0u) << t.body;
  }
}

// The help file the build made: every topic that the program opens is there, and every game of
// the catalogue has its rules in the rules window.
TEST(BuiltHelpFile, HoldsEveryTopicTheProgramOpens) {
  const std::string folder = std::string(MIRTELLO_PROGRAM_FOLDER) + "/";
  auto bytes = ReadFileBytes(folder + "trivanto.hlp");
  ASSERT_TRUE(bytes);
  std::string error;
  auto help = DecodeHelpFile(*bytes, &error);
  ASSERT_TRUE(help) << error;
  std::vector<std::string> errors;
  EXPECT_TRUE(CheckHelpTopics(*help, errors)) << AllErrors(errors);

  const int opened[] = {4014, 4015, 1002, 1003, 1018, 4041, 4004, 4007, 4008, 4009, 1007, 1008, 1009, 1012,
                        1019, 4013, 4012, 4017, 4036, 4038, 4021, 4035, 4040, 2005, 5935, 5932, 5904, 5930,
                        5903, 5933, 1026, kHowToPlayTopic};
  for (int id : opened) EXPECT_TRUE(help->Find(id)) << "topic " << id;
  EXPECT_TRUE(help->Find(help->contents));

  auto lines = ReadTextLines(folder + "GAMES.DAT");
  ASSERT_TRUE(lines);
  auto games = DecodeGamesDat(*lines, &error);
  ASSERT_TRUE(games) << error;
  std::vector<DefinitionSource> sources;
  for (const auto& e : std::filesystem::directory_iterator(std::string(MIRTELLO_SOURCE_DIR) + "/data/games"))
    if (e.path().extension() == ".game") sources.push_back({e.path().string(), *ReadFileBytes(e.path().string())});
  auto statements = GameRulesStatements(sources);
  ASSERT_GE(games->games.size(), 40u);
  for (const GamesDatGame& g : games->games) {
    const HelpTopic* t = help->Find(kRulesTopicBase + g.entry.number);
    ASSERT_TRUE(t) << g.entry.name;
    EXPECT_EQ(t->window, "rules");
    EXPECT_EQ(t->title, g.entry.name);
    ASSERT_TRUE(statements.count(g.entry.number)) << g.entry.name;
    EXPECT_EQ(t->body.rfind(statements[g.entry.number], 0), 0u) << g.entry.name;
  }
  // What a game's rules say they leave out is in its topic.
  EXPECT_NE(help->Find(3001)->body.find("the usual doubling for each empty column does not apply"), std::string::npos);
}

}  // namespace

namespace {

// The viewer with the real file: a game's rules in the rules window, the contents with the
// index. MIRTELLO_HELP_SHOTS names a folder for pictures of both.
TEST(BuiltHelpFile, ViewerShowsRulesAndContents) {
  const std::string file = std::string(MIRTELLO_PROGRAM_FOLDER) + "/trivanto.hlp";
  platform::HelpWindows help;
  help.ShowTopic(file, "rules", 3001);
  platform::HelpViewer* rules = help.Window("rules");
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->CurrentTopic(), 3001);
  QString text = rules->Browser()->toPlainText();
  EXPECT_NE(text.indexOf("At a glance"), -1);
  EXPECT_NE(text.indexOf("Very high (about 9 in 10)"), -1);
  help.ShowContents(file, "");
  platform::HelpViewer* proc = help.Window("proc");
  ASSERT_TRUE(proc);
  EXPECT_EQ(proc->CurrentTopic(), 1);
  EXPECT_EQ(proc->SearchIndex("klondike t"), "Klondike Turn Three");
  if (const char* dir = std::getenv("MIRTELLO_HELP_SHOTS")) {
    rules->resize(700, 560);
    proc->resize(760, 560);
    rules->grab().save(QString(dir) + "/built_rules.png");
    proc->grab().save(QString(dir) + "/built_contents.png");
  }
}

}  // namespace
