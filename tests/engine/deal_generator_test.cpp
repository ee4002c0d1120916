#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "core/cards.h"
#include "engine/deal_generator.h"
#include "platform/random.h"
#include "support/fakes.h"

namespace {

GameParamsT DeckParams(int cardCount, int hasJokers = 0, int jokerCount = 0, int stripped = 0) {
  GameParamsT p;
  p.Set(gp::CardCount, int16_t(cardCount));
  p.Set(gp::HasJokers, int16_t(hasJokers));
  p.Set(gp::JokerCount, int16_t(jokerCount));
  p.Set(gp::StrippedDeck, int16_t(stripped));
  return p;
}

DeckList Cells(const std::string& spaced) {
  DeckList cells;
  std::istringstream in(spaced);
  for (std::string c; in >> c;) cells.push_back(c);
  return cells;
}

DeckList Deal(const std::string& number, const GameParamsT& p) {
  DeckList deck{"junk"};  // the generator clears what the caller passes
  fnGameNumberCardsArray(deck, number, p);
  return deck;
}

TEST(DealGenerator, KnownDecksCardForCard) {
  struct Case {
    const char* number;
    GameParamsT params;
    const char* deck;
  };
  const Case cases[] = {
      {"0000000000000", DeckParams(52),
       "002 043 004 020 027 045 029 006 031 036 022 047 050 012 026 025 033 015 008 017 049 011 013 019 035 040 "
       "001 042 003 044 028 005 030 046 021 010 032 024 007 023 038 052 039 014 048 016 009 018 034 051 037 041"},
      {"1234567890123", DeckParams(52),
       "005 014 028 037 035 006 002 043 003 040 023 034 022 018 020 046 045 015 012 038 001 044 042 017 021 011 "
       "052 026 033 049 050 009 019 013 039 041 030 051 027 016 031 036 008 048 029 032 047 007 010 024 004 025"},
      {"0000000000000", DeckParams(52, 0, 0, 1),
       "020 027 036 022 047 050 012 026 025 033 008 049 011 013 035 040 001 046 021 010 024 007 023 038 052 039 "
       "014 048 009 034 051 037"},
      // The empty field reads as thirteen zeros, and a short number is padded on the left.
      {"", DeckParams(52),
       "002 043 004 020 027 045 029 006 031 036 022 047 050 012 026 025 033 015 008 017 049 011 013 019 035 040 "
       "001 042 003 044 028 005 030 046 021 010 032 024 007 023 038 052 039 014 048 016 009 018 034 051 037 041"},
  };
  for (const Case& c : cases) EXPECT_EQ(Deal(c.number, c.params), Cells(c.deck)) << c.number;

  EXPECT_EQ(Deal("991234567890123", DeckParams(52)), Deal("1234567890123", DeckParams(52)));  // last 13 digits
}

TEST(DealGenerator, TwoDecksAndJokersLandWhereExpected) {
  DeckList two = Deal("0000000000000", DeckParams(104));
  ASSERT_EQ(two.size(), 104u);
  EXPECT_EQ(DeckList(two.begin(), two.begin() + 16),
            Cells("044 068 059 048 074 088 026 004 057 102 025 042 020 077 078 066"));

  DeckList jokers = Deal("0000000000000", DeckParams(52, 1, 2));
  ASSERT_EQ(jokers.size(), 54u);
  EXPECT_EQ(jokers[25], "105");
  EXPECT_EQ(jokers[43], "106");

  DeckList four = Deal("0000000000000", DeckParams(52, 1, 4));
  ASSERT_EQ(four.size(), 56u);
  EXPECT_EQ(four[25], "105");
  EXPECT_EQ(four[43], "106");
  EXPECT_EQ(four[0], "107");
  EXPECT_EQ(four[22], "108");

  DeckList kings = Deal("0000000000000", DeckParams(52, 0, 0, 2));
  ASSERT_EQ(kings.size(), 28u);
  EXPECT_EQ(DeckList(kings.begin(), kings.begin() + 8), Cells("020 027 036 022 047 050 012 025"));
}

// Every deck holds each of its cards exactly once, whatever the deal number.
TEST(DealGenerator, EveryDeckIsAPermutation) {
  struct Kind {
    GameParamsT params;
    int firstCard, lastCard;
    bool (*keeps)(int card);
  };
  auto all = [](int) { return true; };
  auto noLow = [](int c) { return IsJoker(c) || CardRank(c) < 2 || CardRank(c) > 6; };
  auto noLowNoKing = [](int c) { return IsJoker(c) || (CardRank(c) != 13 && (CardRank(c) < 2 || CardRank(c) > 6)); };
  const Kind kinds[] = {
      {DeckParams(52), 1, 52, all},
      {DeckParams(104), 1, 104, all},
      {DeckParams(52, 1, 3), 1, 52, all},
      {DeckParams(104, 1, 4), 1, 104, all},
      {DeckParams(52, 0, 0, 1), 1, 52, noLow},
      {DeckParams(52, 0, 0, 2), 1, 52, noLowNoKing},
      {DeckParams(104, 1, 2, 1), 1, 104, noLow},
  };
  platform::SeedRandom(20261219);
  for (int n = 0; n < 150; ++n) {
    const std::string number = DrawDealNumber();
    ASSERT_EQ(number.size(), 13u);
    for (const Kind& k : kinds) {
      std::map<int, int> seen;
      for (const std::string& cell : Deal(number, k.params)) ++seen[CellValue(cell, 0)];
      std::map<int, int> expected;
      for (int c = k.firstCard; c <= k.lastCard; ++c)
        if (k.keeps(c)) expected[c] = 1;
      for (int j = 1; j <= EffectiveJokerCount(k.params); ++j) expected[104 + j] = 1;
      ASSERT_EQ(seen, expected) << number << " cards " << k.params[gp::CardCount];
    }
  }
}

TEST(DealGenerator, OutOfModelParametersStayInsideTheCards) {
  testing_support::RecordingDialogs dialogs;
  // More than four jokers: only the four that exist, each once.
  DeckList many = Deal("1234567890123", DeckParams(52, 1, 9));
  ASSERT_EQ(many.size(), 56u);
  for (int j = 105; j <= 108; ++j) EXPECT_EQ(std::count(many.begin(), many.end(), std::to_string(j)), 1);

  // A short deck deals what fits and nothing outside 1..52.
  DeckList short20 = Deal("5555555555555", DeckParams(20));
  ASSERT_EQ(short20.size(), 20u);
  for (const std::string& cell : short20) {
    EXPECT_GE(CellValue(cell, 0), 1);
    EXPECT_LE(CellValue(cell, 0), 52);
  }
  EXPECT_TRUE(dialogs.boxes.empty());

  // Counts of no deck at all: the error, and only empty cells.
  for (int count : {60, 105, 200}) {
    DeckList odd = Deal("1234567890123", DeckParams(count));
    EXPECT_EQ(odd.size(), size_t(count));
    EXPECT_TRUE(std::all_of(odd.begin(), odd.end(), [](const std::string& c) { return c == "000"; }));
  }
  DeckList jokers = Deal("1234567890123", DeckParams(60, 1, 4));
  EXPECT_TRUE(std::all_of(jokers.begin(), jokers.end(), [](const std::string& c) { return c == "000"; }));
  ASSERT_EQ(dialogs.boxes.size(), 4u);
  EXPECT_EQ(dialogs.boxes[0].text, "Error 01 - fnGameNumberCardsArray");

  EXPECT_TRUE(Deal("1234567890123", DeckParams(0)).empty());
  EXPECT_TRUE(Deal("1234567890123", DeckParams(-5)).empty());
  // Anything but a digit in a damaged field counts as 0.
  EXPECT_EQ(Deal("000000000000x", DeckParams(52)), Deal("0000000000000", DeckParams(52)));
}

// Parameters of any 16-bit value: every cell is empty or a card of 1..108, no card twice, no
// joker but the four that exist, and never more cells than cards and jokers.
TEST(DealGenerator, AnyParametersGiveOnlyCardsOfTheDeck) {
  testing_support::RecordingDialogs dialogs;
  const int counts[] = {-32768, -1, 0, 1, 7, 20, 51, 52, 53, 103, 104, 105, 108, 32767};
  const int jokerFlags[] = {0, 1, 2, -1};
  const int jokerCounts[] = {-32768, -1, 0, 1, 4, 5, 9, 32767};
  const int strips[] = {0, 1, 2, 3};
  for (const char* number : {"0000000000000", "9876543210987"})
    for (int count : counts)
      for (int hasJokers : jokerFlags)
        for (int jokers : jokerCounts)
          for (int stripped : strips) {
            if (count == 32767 && (hasJokers != 1 || stripped != 0)) continue;  // a long deck of empty cells
            const DeckList deck = Deal(number, DeckParams(count, hasJokers, jokers, stripped));
            ASSERT_LE(deck.size(), size_t(std::max(count, 0) + 4));
            std::map<int, int> seen;
            for (const std::string& cell : deck) {
              ASSERT_EQ(cell.size(), 3u);
              const int card = CellValue(cell, 0);
              if (cell == kEmptySlot) continue;
              ASSERT_TRUE(card >= 1 && card <= 108)
                  << cell << " in " << number << " cards " << count << " jokers " << hasJokers << "/" << jokers;
              ASSERT_EQ(++seen[card], 1) << card << " twice in " << number << " cards " << count;
            }
          }
}

TEST(DealGenerator, FreeSlotSearch) {
  const DeckList d = Cells("001 000 002 000 003");
  EXPECT_EQ(FindFreeDeckSlot(d, 2, true), 3);
  EXPECT_EQ(FindFreeDeckSlot(d, 2, false), 1);
  EXPECT_EQ(FindFreeDeckSlot(d, 4, true), 1);   // nothing after: from the front
  EXPECT_EQ(FindFreeDeckSlot(d, 0, false), 1);  // nothing before: from the front
  EXPECT_EQ(FindFreeDeckSlot(Cells("001 002"), 0, true), -1);
}

TEST(DealGenerator, DealDigitsAndTargetSum) {
  struct Case {
    const char* number;
    const char* digits;
    int sum;
  };
  const Case cases[] = {
      {"0000000000000", "01234", 20},
      {"1234567890123", "35802", 28},
      {"9999999999999", "90123", 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DealDigits(c.number), c.digits) << c.number;
    EXPECT_EQ(TargetSumFromDeal(c.number), c.sum) << c.number;
  }
  std::string text = "0123456789";
  AppendUniqueDigit(4, text);  // no digit is free: the digit as it is, no endless search
  EXPECT_EQ(text.back(), '4');
}

}  // namespace
