// The won test and the score of every special rule over small positions, the standard score,
// AddToScore, the question before a deal is abandoned and the end of a deal.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/resources.h"
#include "engine/end_of_game.h"
#include "engine/game_setup.h"
#include "engine_fixture.h"

namespace {

// Checks how each special rule decides that a game is won and what score it gives, then the
// scoring helpers, the question before a deal is abandoned and the end of a deal. The rule table
// lays a position over a common base, and one test runs ComputeScore and IsGameWon on each row.
// The last part uses EndFixture, a running deal with leftovers in its state, and compares the
// window's recorded calls, because the order of sound, animation and chooser matters. Hooks that
// run inside the animation or the wait change the shared flags to imitate a player acting at that
// moment.
struct RuleCase {
  const char* name;
  int rule;
  std::function<void(EngineFixture&)> position;
  bool won;
  std::optional<int> score;  // none: the rule keeps no score
};

// Four columns, one reserve, four foundations, one deck; WinningScore as the position sets it.
void Base(EngineFixture& f) {
  f.P(gp::TableauCount, 4);
  f.P(gp::ReserveCount, 1);
  f.P(gp::FoundationCount, 4);
}

const std::vector<RuleCase>& RuleCases() {
  using F = EngineFixture;
  // In the standard rows the score starts at minus the number of cards and gains five for each
  // card on a foundation or discarded: ten home and two discarded give -52 + 60 = 8. A pile of
  // zeros holds gaps, which count as cards except under rule 4. Rule 47 pays for the whole deck
  // once the columns are empty: -52 + 5 * 52 = 208, although only ten cards are in the discard
  // pile.
  static const std::vector<RuleCase> cases{
      {"standard game, all empty, ten cards home, two discarded", 0,
       [](F& f) { f.Foundation(1) = F::Run(1, 10); f.Discard() = F::Pile({20, 21}); }, true, -52 + 60},
      {"standard game, a card left in a column", 0, [](F& f) { f.Column(4) = F::Pile({7}); }, false, -52},
      {"standard game, a card left on the stock", -3, [](F& f) { f.Stock() = F::Pile({7}); }, false, -52},
      {"standard game, a card left on the waste", 1, [](F& f) { f.Waste() = F::Pile({7}); }, false, -52},
      {"standard game, a card left in a used reserve", 0, [](F& f) { f.Reserve(1) = F::Pile({7}); }, false, -52},
      {"standard game, cards beyond the used piles do not count", 0,
       [](F& f) { f.Column(5) = F::Pile({7}); f.Reserve(2) = F::Pile({8}); }, true, -52},
      {"gaps are cards in the standard game", 3, [](F& f) { f.Column(2) = F::Pile({0, 0}); }, false, -52},
      {"pyramid: a column of gaps counts as empty", 4, [](F& f) { f.Column(2) = F::Pile({0, 0}); }, true, -52},
      {"pyramid: a gap under a card is not empty", 4, [](F& f) { f.Column(2) = F::Pile({0, 5}); }, false, -52},
      {"rule 9: every column holds a card; no score", 9,
       [](F& f) { for (int c = 1; c <= 4; ++c) f.Column(c) = F::Pile({c}); }, true, std::nullopt},
      {"rule 9: an empty column", 9, [](F& f) { f.Column(1) = F::Pile({1}); }, false, std::nullopt},
      {"rule 9 without columns", 9, [](F& f) { f.P(gp::TableauCount, 0); }, true, std::nullopt},
      {"rule 59 as rule 9", 59, [](F& f) { for (int c = 1; c <= 4; ++c) f.Column(c) = F::Pile({c}); }, true,
       std::nullopt},
      {"rule 21: stock empty, four cards in column 1", 21,
       [](F& f) { f.Column(1) = F::Run(1, 4); f.Column(2) = F::Pile({9}); }, true, -52},
      {"rule 21: five cards in column 1", 21, [](F& f) { f.Column(1) = F::Run(1, 5); }, false, -52},
      {"rule 22: a stock card left", 22, [](F& f) { f.Stock() = F::Pile({9}); }, false, -52},
      {"rule 27: every column one card", 27, [](F& f) { for (int c = 1; c <= 4; ++c) f.Column(c) = F::Pile({c}); },
       true, -52},
      {"rule 27: a column of two", 27,
       [](F& f) { for (int c = 1; c <= 4; ++c) f.Column(c) = F::Pile({c}); f.Column(3) = F::Pile({3, 4}); }, false,
       -52},
      {"rule 27 without columns", 27, [](F& f) { f.P(gp::TableauCount, 0); }, true, -52},
      {"rule 31: four lone Aces", 31,
       [](F& f) { for (int c = 1; c <= 4; ++c) f.Column(c) = F::Pile({1 + 13 * (c - 1)}); }, true, -52},
      {"rule 31: a King among the Aces", 31,
       [](F& f) { for (int c = 1; c <= 4; ++c) f.Column(c) = F::Pile({1 + 13 * (c - 1)}); f.Column(2) = F::Pile({13}); },
       false, -52},
      {"rule 31: the stock not empty", 31,
       [](F& f) { for (int c = 1; c <= 4; ++c) f.Column(c) = F::Pile({1 + 13 * (c - 1)}); f.Stock() = F::Pile({5}); },
       false, -52},
      {"rule 32: never won, score 0", 32, [](F&) {}, false, 0},
      {"rule 34: bottoms 1, 15, 3, 30 count three columns", 34,
       [](F& f) {
         // The first card listed is the bottom one; the 9 lying on the Ace in column 1 plays no
         // part.
         f.Column(1) = F::Pile({1, 9}); f.Column(2) = F::Pile({15}); f.Column(3) = F::Pile({3}); f.Column(4) = F::Pile({30});
         // Three counted columns at ten points each give -52 + 30 = -22, exactly the winning
         // score, so reaching it is enough. In the next row nothing counts and -52 falls short.
         f.P(gp::WinningScore, -22);
       },
       true, -52 + 30},
      {"rule 34: an empty column 1 counts nothing", 34,
       [](F& f) { f.Column(2) = F::Pile({2}); f.P(gp::WinningScore, -22); }, false, -52},
      {"rule 35: ten points per discarded card", 35,
       [](F& f) { f.Discard() = F::Run(1, 4); f.P(gp::WinningScore, -10); }, false, -52 + 40},
      {"rule 36: a sequence of three, two misses", 36,
       [](F& f) {
         f.Reserve(1) = F::Pile({1, 15, 3});
         f.rs.gameObject.SetWord(mg::MemoryMisses, 2);
         // The sequence brings 45 and each miss costs one point: 45 - 2 - 52 = -9, again exactly
         // the winning score.
         f.P(gp::WinningScore, -9);
       },
       true, 45 - 2 - 52},
      {"rule 36: a sequence that does not start counts 0", 36,
       [](F& f) { f.Reserve(1) = F::Pile({2}); f.P(gp::WinningScore, -9); }, false, -52},
      {"rule 37: six pairs, three misses", 37,
       [](F& f) { f.Discard() = F::Run(1, 12); f.rs.gameObject.SetWord(mg::MemoryMisses, 3); f.P(gp::WinningScore, 2); },
       true, 2},
      {"rule 38: all empty, score 0", 38, [](F&) {}, true, 0},
      {"rule 39: six pairs, three misses", 39,
       [](F& f) { f.Discard() = F::Run(1, 13); f.rs.gameObject.SetWord(mg::MemoryMisses, 3); f.P(gp::WinningScore, 26); },
       false, -52 - 3 + 42},
      {"rule 40: score 0 reaches a winning score of 0", 40, [](F& f) { f.Column(1) = F::Pile({4}); }, true, 0},
      {"rule 42: score 0 misses a winning score of 1", 42, [](F& f) { f.P(gp::WinningScore, 1); }, false, 0},
      {"rule 41: foundations 2 to 4 empty", 41, [](F& f) { f.Foundation(1) = F::Run(1, 3); f.Foundation(5) = F::Pile({9}); },
       true, 0},
      {"rule 41: a card on foundation 4", 41, [](F& f) { f.Foundation(4) = F::Pile({9}); }, false, 0},
      {"rule 43: nine down to Ace in one column", 43,
       [](F& f) { f.Column(3) = F::Pile({9, 8, 7, 6, 5, 4, 3, 2, 1}); f.Column(1) = F::Pile({10}); }, true, -52 + 225},
      {"rule 43: nine cards out of order", 43, [](F& f) { f.Column(3) = F::Pile({9, 8, 7, 6, 5, 4, 3, 1, 2}); }, false,
       -52},
      {"rule 43: ten cards", 43, [](F& f) { f.Column(3) = F::Pile({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}); }, false, -52},
      {"rule 43 without columns", 43, [](F& f) { f.P(gp::TableauCount, 0); }, false, -52},
      {"rule 44: never won, minus the cards", 44, [](F& f) { f.P(gp::CardCount, 104); }, false, -104},
      {"rule 45: exactly four columns hold cards", 45,
       [](F& f) { f.P(gp::TableauCount, 6); for (int c = 1; c <= 4; ++c) f.Column(c) = F::Pile({c}); }, true, -52},
      {"rule 45: five columns hold cards", 45,
       [](F& f) { f.P(gp::TableauCount, 6); for (int c = 1; c <= 5; ++c) f.Column(c) = F::Pile({c}); }, false, -52},
      {"rule 46: never won, score 0", 46, [](F&) {}, false, 0},
      {"rule 47: cards left, five points per discarded card", 47,
       [](F& f) { f.Column(2) = F::Pile({3}); f.Discard() = F::Run(1, 10); f.P(gp::WinningScore, 208); }, false,
       -52 + 50},
      {"rule 47: every column empty gives the whole deck", 47,
       [](F& f) { f.Discard() = F::Run(1, 10); f.P(gp::WinningScore, 208); }, true, -52 + 260},
      {"rule 48: never won; bonus and foundation 2", 48,
       [](F& f) { f.P(gp::ScoreBonusUnits, 2); f.Foundation(2) = F::Run(1, 3); f.Foundation(1) = F::Run(4, 3); }, false,
       10 - 52 + 15},
      {"rule 49: columns 1 to 24 of four cards", 49,
       [](F& f) {
         // Two more columns than the rule looks at, so that a card beyond column 24 can be tried.
         // The one bonus unit adds 5 points.
         f.P(gp::TableauCount, 26); f.P(gp::CardCount, 104); f.P(gp::ScoreBonusUnits, 1);
         // 24 columns of four cards at five points each make the 480 of the expected score; with a
         // column of three, the next row has 95 cards.
         for (int c = 1; c <= 24; ++c) f.Column(c) = F::Run(1, 4);
         // Neither prevents the win nor adds to the score.
         f.Column(25) = F::Pile({5});
       },
       true, 5 - 104 + 480},
      {"rule 49: a column of three", 49,
       [](F& f) { f.P(gp::TableauCount, 24); for (int c = 1; c <= 23; ++c) f.Column(c) = F::Run(1, 4); f.Column(24) = F::Run(1, 3); },
       false, -52 + 5 * 95},
      {"rule 52: eight cards on reserve 1", 52, [](F& f) { f.Reserve(1) = F::Run(1, 8); }, true, -52},
      {"rule 52: seven cards on reserve 1", 52, [](F& f) { f.Reserve(1) = F::Run(1, 7); }, false, -52},
      {"rule 52: a card on the waste", 52, [](F& f) { f.Reserve(1) = F::Run(1, 8); f.Waste() = F::Pile({9}); }, false,
       -52},
      {"rule 55: stock empty; five points per column card", 55,
       [](F& f) { f.Column(1) = F::Run(1, 3); f.Column(4) = F::Run(5, 2); }, true, -52 + 25},
      {"rule 55: a stock card", 55, [](F& f) { f.Stock() = F::Pile({1}); }, false, -52},
      {"rule 62: stock and columns 17 to 25 empty", 62,
       [](F& f) {
         f.P(gp::TableauCount, 25); f.P(gp::FoundationCount, 8);
         // Three cards in columns 1 to 16 give 15 points and two on foundation 8 give 10. The card
         // on foundation 9 lies beyond the eight foundations in use and gives nothing.
         f.Column(1) = F::Run(1, 2); f.Column(16) = F::Pile({5}); f.Foundation(8) = F::Run(10, 2); f.Foundation(9) = F::Pile({30});
       },
       true, -52 + 15 + 10},
      {"rule 62: a card in column 25", 62, [](F& f) { f.P(gp::TableauCount, 25); f.Column(25) = F::Pile({1}); }, false,
       -52},
      {"an unknown rule plays as the standard game", 99, [](F& f) { f.Foundation(2) = F::Run(1, 2); }, true, -42},
  };
  return cases;
}

TEST(SpecialRules, WonTestAndScoreOfEveryRule) {
  for (const RuleCase& c : RuleCases()) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    Base(f);
    f.P(gp::SpecialRule, c.rule);
    // A marker that no row expects as its score. If it is still there afterwards, and the window
    // got no call, the rule wrote no score at all.
    f.Set(sb::CurrentScore, "777");
    // Runs last so that a position can replace the base values, as the rows with 24 or more
    // columns do.
    c.position(f);
    ComputeScore(f.engine);
    if (c.score) {
      EXPECT_EQ(f.Get(sb::CurrentScore), std::to_string(*c.score));
      EXPECT_EQ(f.window.scoreText, std::to_string(*c.score));
    } else {
      EXPECT_EQ(f.Get(sb::CurrentScore), "777");
      EXPECT_TRUE(f.window.calls.empty());
    }
    // Asked in the scoreless rows as well: rule 9 can be won without keeping a score.
    EXPECT_EQ(IsGameWon(f.rs), c.won);
  }
}

// Columns 1 to 16 as four rows of four single cards, each row adding up to its target.
void SumGrid(EngineFixture& f) {
  f.P(gp::TableauCount, 16);
  f.P(gp::SpecialRule, 57);
  // Yields only the numbers 1 to 10, which are cards of the first suit, so card number and rank
  // are the same and no court card appears. Column 9 gets the 10 and column 10 the Ace.
  for (int c = 1; c <= 16; ++c) f.Column(c) = EngineFixture::Pile({c % 10 + 1});
  for (int row = 0; row < 4; ++row) {
    int sum = 0;
    // Repeats the formula of the columns, with row * 4 + c as the column number. Row 0 is 2 + 3 +
    // 4 + 5 = 14, and the last row, columns 13 to 16, is 4 + 5 + 6 + 7 = 22.
    for (int c = 1; c <= 4; ++c) sum += (row * 4 + c) % 10 + 1;
    f.rs.gameObject.SetWord(mg::SumTargets.first + row, sum);
  }
}

TEST(SpecialRules, GridSums) {
  struct Case {
    const char* name;
    std::function<void(EngineFixture&)> change;
    bool solved;
  };
  // Each change breaks a single row and leaves the other three solved, so one wrong row must be
  // enough to fail the grid. Appending "001" puts a second card on column 7, which then no longer
  // counts as a card.
  const std::vector<Case> cases{
      {"every row adds up", [](EngineFixture&) {}, true},
      {"the last row is one off", [](EngineFixture& f) { f.rs.gameObject.SetWord(mg::SumTargets.first + 3, 1); }, false},
      {"an empty column", [](EngineFixture& f) { f.Column(7).clear(); }, false},
      {"a column of two cards reads as no card", [](EngineFixture& f) { f.Column(7) += "001"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    SumGrid(f);
    c.change(f);
    int score = 0;
    EXPECT_EQ(CheckGridSums(f.rs, score), c.solved);
    EXPECT_EQ(score, c.solved ? 48 : -52);
    EXPECT_EQ(IsGameWon(f.rs), c.solved);
    // The check hands its score back through the reference only; this call has to store the same
    // number in the settings.
    ComputeScore(f.engine);
    EXPECT_EQ(f.Get(sb::CurrentScore), c.solved ? "48" : "-52");
  }
}

TEST(SpecialRules, FoundationSum) {
  // Deal 0000000000000 picks the digits 0 1 2 3 4, a 0 counting 10: the target is 20.
  struct Case {
    const char* name;
    std::vector<std::string> foundations;
    bool solved;
  };
  // Each card is three digits, and the rank repeats every 13 cards: 010 is a 10, 014 an Ace, 028 a
  // 2, 042 a 3 and 004 a 4, together 20. With two cards on the last foundation the sum is 10 + 1 +
  // 2 + 3 - 1 = 15.
  const std::vector<Case> cases{
      {"ranks 10 + 1 + 2 + 3 + 4", {"010", "014", "028", "042", "004"}, true},
      {"ranks adding up to 21", {"010", "014", "028", "042", "005"}, false},
      {"an empty foundation", {"010", "014", "028", "042", ""}, false},
      {"two cards on a foundation read as rank -1", {"010", "014", "028", "042", "004001"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.P(gp::SpecialRule, 58);
    f.P(gp::FoundationCount, 5);
    for (int i = 0; i < 5; ++i) f.Foundation(i + 1) = c.foundations[size_t(i)];
    int score = 0;
    EXPECT_EQ(CheckFoundationSum(f.rs, score), c.solved);
    EXPECT_EQ(score, c.solved ? 23 : -52);
    EXPECT_EQ(IsGameWon(f.rs), c.solved);
  }
}

TEST(StandardScore, BaseByStrippedDeckBonusAndJokers) {
  struct Case {
    int stripped, cards, bonus, jokers, expected;
  };
  // Setting 1 takes 32 points for each 52 cards, so 104 cards cost 64, while setting 2 costs 28
  // for either deck size and setting 3 nothing. In the last row three bonus units add 15 and two
  // jokers take 10.
  const std::vector<Case> cases{
      {0, 52, 0, 0, -52}, {0, 104, 0, 0, -104}, {1, 104, 0, 0, -64}, {1, 52, 0, 0, -32},
      {2, 52, 0, 0, -28}, {2, 104, 0, 0, -28}, {3, 52, 0, 0, 0},     {0, 52, 3, 2, -52 + 15 - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stripped " << c.stripped << " cards " << c.cards);
    EngineFixture f;
    f.P(gp::StrippedDeck, c.stripped);
    f.P(gp::CardCount, c.cards);
    f.P(gp::ScoreBonusUnits, c.bonus);
    f.P(gp::JokerCount, c.jokers);
    EXPECT_EQ(ComputeStandardScore(f.rs), c.expected);
  }
}

TEST(StandardScore, OnlyTheStandardSystemScores) {
  EngineFixture f;
  f.P(gp::FoundationCount, 4);
  f.Foundation(1) = EngineFixture::Run(1, 5);
  f.Set(sb::ScoringSystem, "02");
  EXPECT_EQ(ComputeStandardScore(f.rs), 0);
  f.Set(sb::CurrentScore, "10");
  AddToScore(f.engine, 3);
  EXPECT_EQ(f.Get(sb::CurrentScore), "10");
  // The stored score stays the same but is still shown in the window, unlike rules 9 and 59, where
  // the window text stays empty.
  EXPECT_EQ(f.window.scoreText, "10");
}

TEST(AddToScoreTest, FivePointsPerUnitExceptWhereNoScoreIsKept) {
  for (int rule : {0, 9, 59}) {
    SCOPED_TRACE(rule);
    EngineFixture f;
    f.P(gp::SpecialRule, rule);
    f.Set(sb::CurrentScore, "-52");
    AddToScore(f.engine, 2);
    // Two units are worth ten points, so -52 becomes -42. For the other two rules neither the
    // setting nor the window may change.
    const bool kept = rule == 0;
    EXPECT_EQ(f.Get(sb::CurrentScore), kept ? "-42" : "-52");
    EXPECT_EQ(f.window.scoreText, kept ? "-42" : "");
  }
}

TEST(AddToScoreTest, TheDealScoresThroughTheEngine) {
  EngineFixture f;
  f.P(gp::FoundationCount, 4);
  f.Set(sb::CurrentScore, "0");
  EngineDealScoring scoring(f.engine);
  scoring.AddToScore(1);
  EXPECT_EQ(f.Get(sb::CurrentScore), "5");
  f.Foundation(1) = EngineFixture::Run(1, 2);
  // Works the score out anew from the piles and replaces the running 5: two cards on a foundation
  // give -52 + 10 = -42.
  scoring.ComputeScore();
  EXPECT_EQ(f.Get(sb::CurrentScore), "-42");
}

TEST(MemorySequence, LengthOnReserve1) {
  struct Case {
    std::vector<int> cards;
    int length;
  };
  // Suits do not matter: 14 is an Ace too, and 1, 15, 29 are an Ace, a 2 and a 3. A wrong fourth
  // card leaves the length at 3, but a wrong second card gives 0, although a lone Ace counts 1.
  const std::vector<Case> cases{{{}, 0}, {{1}, 1}, {{14}, 1}, {{2}, 0}, {{1, 2}, 2}, {{1, 15, 29, 5}, 3}, {{1, 3}, 0}};
  for (const Case& c : cases) {
    EngineFixture f;
    for (int card : c.cards) f.Reserve(1) += IntToZeroPadded(card, 3);
    EXPECT_EQ(MemorySequenceOnReserve(f.rs), c.length) << f.Reserve(1);
  }
}

// ---- The question before a deal is abandoned ----

TEST(ConfirmQuit, AsksOnlyForARunningUnwonDealWhenTheSettingsWantIt) {
  struct Case {
    const char* name;
    const char* confirm;
    int running, won, animation;
    bool answerOk;
    std::string question;
    bool expected;
    const char* asked;  // nullptr: no question
  };
  // In the animation rows the answer is no without a question, even with confirmation off or OK
  // prepared as the reply, so the animation takes precedence over both. An empty question text
  // stands for the standard one.
  const std::vector<Case> cases{
      {"confirm off", "N", 1, 0, 0, false, "", true, nullptr},
      {"running, OK", "Y", 1, 0, 0, true, "", true, "Quit this game?"},
      {"running, Cancel", "Y", 1, 0, 0, false, "", false, "Quit this game?"},
      {"the caller's own question", "Y", 1, 0, 0, false, "Change the player?", false, "Change the player?"},
      {"no deal running", "Y", 0, 0, 0, false, "", true, nullptr},
      {"a won deal", "Y", 1, 1, 0, false, "", true, nullptr},
      {"during the winning animation", "N", 1, 0, 1, true, "", false, nullptr},
      {"during the winning animation, confirm on", "Y", 1, 0, 1, true, "", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.Set(sb::QuitGameConfirm, c.confirm);
    SetStateFlag(f.rs.state, GameRunningFlag, c.running);
    SetStateFlag(f.rs.state, GameWonFlag, c.won);
    SetStateFlag(f.rs.state, WinAnimationRunningFlag, c.animation);
    // Has to be set before the call, since the dialog replies at once with this prepared answer.
    f.dialogs.confirmAnswer = c.answerOk;
    EXPECT_EQ(ConfirmQuitCurrentGame(f.engine, c.question), c.expected);
    if (c.asked) {
      ASSERT_EQ(f.dialogs.confirmations.size(), 1u);
      EXPECT_EQ(f.dialogs.confirmations[0], c.asked);
    } else {
      EXPECT_TRUE(f.dialogs.confirmations.empty());
    }
  }
}

// ---- The end of a deal ----

struct EndFixture : EngineFixture {
  EndFixture() {
    // The library holds a sound named "Won", which is the name WonSoundPlayed looks for among the
    // recorded events.
    SetResLibHandle(rs.state, testing_support::MakeLibrary({testing_support::WaveResource("Won")}));
    Set(sb::SoundsEnabled, "Y");
    Set(sb::SoundsGameWon, "Y");
    Set(sb::GameNumber, "0017");
    Set(sb::CurrentScore, "0");
    SetStateFlag(rs.state, GameRunningFlag, 1);
    SetStateFlag(rs.state, ClockRunningFlag, 1);
    // Left over on purpose, so that ExpectDealOver can see it being cleared.
    rs.gameObject.SetWord(mg::DraggedCard, 12);
    // Stands for a close request from before the end of the deal. It must be dropped early: if it
    // survived, a win would close the window and not open the chooser.
    rs.gameObject.SetWord(mg::CloseRequested, 1);
  }
  bool WonSoundPlayed() const {
    for (const auto& e : sound.events)
      if (e.name == "Won") return true;
    return false;
  }
  // The state that an ended deal leaves, won or abandoned. The won flag is cleared too, so a win
  // is known only from the return value of the call. The filter has to be the saved one again and
  // each busy cursor undone.
  void ExpectDealOver() const {
    EXPECT_EQ(Flag(GameRunningFlag), 0);
    EXPECT_EQ(Flag(GameWonFlag), 0);
    EXPECT_EQ(Flag(ClockRunningFlag), 0);
    EXPECT_EQ(Flag(StopAutoPlayFlag), 1);
    EXPECT_EQ(Flag(WinAnimationRunningFlag), 0);
    EXPECT_EQ(rs.gameObject.Word(mg::DraggedCard), 0);
    EXPECT_EQ(window.filter, "saved");
    EXPECT_EQ(window.busyDepth, 0);
  }
};

TEST(EndCurrentGameTest, NoDealRunningDoesNothing) {
  EndFixture f;
  SetStateFlag(f.rs.state, GameRunningFlag, 0);
  EXPECT_FALSE(EndCurrentGame(f.engine));
  // Still set, which shows that the call returned before it touched any state.
  EXPECT_EQ(f.Flag(ClockRunningFlag), 1);
  EXPECT_TRUE(f.window.calls.empty());
}

TEST(EndCurrentGameTest, AnAbandonedDealStopsTheClockWithoutCelebration) {
  EndFixture f;
  EXPECT_FALSE(EndCurrentGame(f.engine));
  f.ExpectDealOver();
  EXPECT_EQ(f.rs.gameObject.Word(mg::CloseRequested), 0);
  // The setting "0017" arrives as the number 17, without its leading zeros.
  EXPECT_TRUE(f.window.Called("chooser icons 17"));
  EXPECT_FALSE(f.window.Called("winning animation"));
  EXPECT_FALSE(f.window.Called("open chooser"));
  EXPECT_FALSE(f.WonSoundPlayed());
  EXPECT_FALSE(EndCurrentGame(f.engine)) << "a deal ends once";
}

TEST(EndCurrentGameTest, AWinCelebratesClearsTheTableAndOpensTheChooser) {
  EndFixture f;
  SetStateFlag(f.rs.state, GameWonFlag, 1);
  // Runs in the middle of EndCurrentGame, the one moment when the animation's filter and flag can
  // be seen; both are gone again when the call returns. The sound must have been started before
  // the animation.
  f.window.onWinningAnimation = [&] {
    EXPECT_EQ(f.window.filter, "animation");
    EXPECT_EQ(f.Flag(WinAnimationRunningFlag), 1);
    EXPECT_TRUE(f.WonSoundPlayed());
  };
  EXPECT_TRUE(EndCurrentGame(f.engine));
  f.ExpectDealOver();
  // The full list pins the order: the busy cursor surrounds only the icon update, and the filter
  // is installed before the animation and taken back before the chooser opens.
  const std::vector<std::string> expected{"busy cursor",    "chooser icons 17", "cursor restored",
                                          "install animation filter", "winning animation", "restore saved hook",
                                          "open chooser",   "restore saved hook"};
  EXPECT_EQ(f.window.calls, expected);
  // Counted by the fixture's clock. Messages are handled during this pause, so a player's action
  // can arrive before the animation starts.
  EXPECT_EQ(f.clock.waitedMs, 200);
  EXPECT_GE(f.clock.messagePasses, 1);
}

TEST(EndCurrentGameTest, TheWinningScoreDecidesWhateverTheWonTestSaid) {
  struct Case {
    const char* score;
    int wonFlag;
    bool won;
  };
  // With a winning score of 100, reaching it wins without the won flag, and 99 loses in spite of
  // the flag.
  for (const Case& c : {Case{"100", 0, true}, Case{"99", 1, false}, Case{"250", 0, true}}) {
    SCOPED_TRACE(c.score);
    EndFixture f;
    f.P(gp::WinningScore, 100);
    f.Set(sb::CurrentScore, c.score);
    SetStateFlag(f.rs.state, GameWonFlag, c.wonFlag);
    EXPECT_EQ(EndCurrentGame(f.engine), c.won);
    EXPECT_EQ(f.window.Called("winning animation"), c.won);
  }
}

TEST(EndCurrentGameTest, MemoryGamesShowTheirResult) {
  for (int rule : {35, 36, 37, 38, 39, 40}) {
    SCOPED_TRACE(rule);
    EndFixture f;
    f.P(gp::SpecialRule, rule);
    // Below the score of 30, so each of these deals counts as won and the dialog for a lost game
    // must not appear.
    f.P(gp::WinningScore, 26);
    f.Set(sb::CurrentScore, "30");
    EndCurrentGame(f.engine);
    // Rules 35 and 40 are in the loop as the neighbours just outside this range.
    const bool memory = rule >= 36 && rule <= 39;
    EXPECT_EQ(f.window.Called("memory dialog won"), memory);
    EXPECT_FALSE(f.window.Called("memory dialog lost"));
  }
}

TEST(EndCurrentGameTest, ACloseDuringTheAnimationClosesTheWindowAfterIt) {
  EndFixture f;
  SetStateFlag(f.rs.state, GameWonFlag, 1);
  // Comes after the fixture's own request was dropped, so this one is new and has to be honoured:
  // the window closes in place of opening the chooser.
  f.window.onWinningAnimation = [&] { f.rs.gameObject.SetWord(mg::CloseRequested, 1); };
  EXPECT_TRUE(EndCurrentGame(f.engine));
  f.ExpectDealOver();
  EXPECT_TRUE(f.window.Called("close main window"));
  EXPECT_FALSE(f.window.Called("open chooser"));
  EXPECT_EQ(f.window.calls.back(), "close main window");
}

TEST(EndCurrentGameTest, ACloseDuringTheWaitSkipsTheCelebration) {
  EndFixture f;
  SetStateFlag(f.rs.state, GameWonFlag, 1);
  // What the close query does while a winning animation runs: stop it, hold the close back.
  bool heldBack = false;
  // A timer of zero fires at the first message pass, which here is the pause before the animation.
  QTimer::singleShot(0, [&] {
    // Passes only if the animation flag is already up during the pause, so heldBack also shows
    // that the flag is raised before the wait begins.
    if (GetStateFlag(f.rs.state, WinAnimationRunningFlag)) {
      SetStateFlag(f.rs.state, WinAnimationRunningFlag, 0);
      f.rs.gameObject.SetWord(mg::CloseRequested, 1);
      heldBack = true;
    }
  });
  // Still reports a win: clearing the flag skips the sound and the animation but does not change
  // the result.
  EXPECT_TRUE(EndCurrentGame(f.engine));
  EXPECT_TRUE(heldBack);
  EXPECT_FALSE(f.window.Called("winning animation"));
  EXPECT_FALSE(f.WonSoundPlayed());
  EXPECT_TRUE(f.window.Called("close main window"));
  f.ExpectDealOver();
}

TEST(EndCurrentGameTest, ANewDealDuringTheAnimationKeepsTheTable) {
  EndFixture f;
  SetStateFlag(f.rs.state, GameWonFlag, 1);
  // Sets the flag that EndCurrentGame has already cleared, as a deal started from within the
  // animation would.
  f.window.onWinningAnimation = [&] { SetStateFlag(f.rs.state, GameRunningFlag, 1); };
  EXPECT_TRUE(EndCurrentGame(f.engine));
  EXPECT_FALSE(f.window.Called("open chooser"));
  // ExpectDealOver cannot be used here, because it wants this flag at 0; the new deal's flag must
  // survive the rest of the call.
  EXPECT_EQ(f.Flag(GameRunningFlag), 1);
  EXPECT_EQ(f.window.filter, "saved");
}

TEST(EndCurrentGameTest, AtShutDownAWinIsNotCelebrated) {
  EndFixture f;
  SetStateFlag(f.rs.state, GameWonFlag, 1);
  // Takes the same clean-up as a normal end, but neither waits nor opens anything, and the close
  // request left by the fixture leads to no call to close the window.
  EXPECT_TRUE(EndCurrentGameAtShutDown(f.engine));
  f.ExpectDealOver();
  EXPECT_FALSE(f.window.Called("winning animation"));
  EXPECT_FALSE(f.window.Called("open chooser"));
  EXPECT_FALSE(f.window.Called("close main window"));
  EXPECT_FALSE(f.WonSoundPlayed());
  EXPECT_EQ(f.clock.waitedMs, 0);
}

TEST(EndCurrentGameTest, TheWonSoundFollowsItsSwitch) {
  EndFixture f;
  // The general sound switch stays on, so the silence comes from this setting alone, and the
  // animation runs all the same.
  f.Set(sb::SoundsGameWon, "N");
  SetStateFlag(f.rs.state, GameWonFlag, 1);
  EXPECT_TRUE(EndCurrentGame(f.engine));
  EXPECT_FALSE(f.WonSoundPlayed());
  EXPECT_TRUE(f.window.Called("winning animation"));
}

}  // namespace
