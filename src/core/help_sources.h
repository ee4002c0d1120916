#pragma once
// The help file built from its readable sources: the topics of data/help/*.topic and one rules
// topic per game of data/games/*.game (topic 3000 + the game number, window "rules"), made from
// the game's rules statement and its chooser description. For the build's help compiler and the
// tests; the program reads only the compiled file.
#include <optional>
#include <string>
#include <vector>

#include "core/game_definitions.h"
#include "platform/help_file.h"

constexpr int kRulesTopicBase = 3000;
// The topic every rules topic points to for the play in general.
constexpr int kHowToPlayTopic = 10;
// A line of a topic source that is replaced by the list of every game's rules, by name.
constexpr char kGameListMarker[] = "{{games}}";

struct HelpSource {
  std::string name;  // as shown in messages (the path)
  std::string text;
};

// The topic of a game's rules.
platform::HelpTopic RulesTopic(const GamesDatGame& game, const std::string& statement);

// Compiles every topic: exactly one source marked "Contents: yes", ids unique over the sources
// and the rules topics, every game with a rules statement, every link to an existing topic.
// On errors, nullopt and one message per fault.
std::optional<platform::HelpFileData> CompileHelp(const std::vector<HelpSource>& topics,
                                                  const std::vector<DefinitionSource>& games,
                                                  std::vector<std::string>& errors);
