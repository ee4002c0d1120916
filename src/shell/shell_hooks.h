#pragma once
// What the main window hands to the program's dialogs and services that are built on their
// own: each is an empty function until the program fills it in, and the command that needs it
// stays disabled (or does nothing, where the start-up calls it) while it is empty.
#include <functional>
#include <optional>
#include <string>

struct ShellHooks {
  // File > Open a game: the game chooser, shown modally; the game, its name and the player
  // chosen, or nothing when the chooser was left without a game.
  struct ChosenGame {
    int number = -1;
    std::string name;
    std::string player;
  };
  std::function<std::optional<ChosenGame>()> openGame;
  // The switch to another game or player (the chosen game dealt with a fresh deal number).
  std::function<bool(int game, const std::string& name, const std::string& player, bool writeChoice, int newNumber)>
      switchGame;
  // File > Players...: the player list.
  std::function<void()> players;
  // Statistics > "Single Game" Champions: the single-game score dialog.
  std::function<void()> singleGame;
  // Tools > Customize...
  std::function<void()> customize;
  // Help > Rules: the rules topic of the current game.
  std::function<void()> rules;
  // Help > Contents.
  std::function<void()> helpContents;
  // Help > Free Newsletter... (the check box of the offer hidden).
  std::function<void()> newsletter;
  // Help > About.
  std::function<void()> about;

  // The first activation: the score file brought up to date, the newsletter offer, and whether
  // a series statistics file exists (none: the chooser opens).
  std::function<void()> upgradeScoreFile;
  std::function<void()> newsletterOffer;
  std::function<bool()> seriesFileExists;
  // The colour advice of displays with 256 colours or fewer.
  std::function<void(const std::string& key, int page, const std::string& text)> showAdvice;
  // The per-game Autoplay switch (Autoplay scope 2): applied when a game is chosen, stored after
  // every change of the command.
  std::function<void(int game)> applyGameAutoplay;
  std::function<void(int game)> writeGameAutoplay;

  // The engine's calls into dialogs built on their own: the Memory result dialog and the
  // chooser's won and lost icons of a game.
  std::function<void(bool won)> memoryResult;
  std::function<void(int game)> refreshGameNodeIcons;
};
