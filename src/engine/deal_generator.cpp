/*
 * Turns a 13-digit deal number into a deck order by pure arithmetic on its digits; randomness
 * enters only when a new number is drawn. The deck starts as empty cells, jokers go in first, then
 * thirteen steps each draw one rank from a shrinking pool and place it once per suit pass. A
 * single cursor runs through all the steps, so every placement depends on the ones before it, and
 * changing a table entry or the order of steps changes the deals that existing numbers stand for.
 * Stripped ranks are erased last, once the full order is fixed.
 */
#include "engine/deal_generator.h"

#include <array>
#include <cstdint>

#include "core/cards.h"
#include "core/helpers.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "engine/main_window_port.h"
#include "platform/random.h"

namespace {

// Suit of pass i (entries 1-4 the first deck, 5-8 the second), one row per step.
constexpr std::array<std::array<int, 8>, 13> kSuitPermutationTable{{
    {4, 2, 3, 1, 4, 2, 1, 3},
    {1, 3, 2, 4, 4, 3, 2, 1},
    {2, 4, 3, 1, 3, 4, 1, 2},
    {3, 4, 2, 1, 2, 3, 1, 4},
    {4, 2, 3, 1, 1, 3, 4, 2},
    {1, 4, 2, 3, 4, 1, 2, 3},
    {2, 1, 3, 4, 3, 1, 2, 4},
    {3, 2, 1, 4, 2, 4, 1, 3},
    {4, 3, 1, 2, 1, 2, 3, 4},
    {2, 1, 4, 3, 4, 2, 1, 3},
    {3, 1, 4, 2, 1, 2, 4, 3},
    {3, 2, 4, 1, 1, 4, 3, 2},
    {2, 3, 4, 1, 4, 1, 3, 2},
}};

// Cursor advance of pass i (and of joker i), one row per digit.
constexpr std::array<std::array<int, 8>, 10> kDeckOffsetTable{{
    {25, 18, 13, 22, 21, 20, 15, 15},
    {20, 19, 12, 13, 18, 18, 23, 17},
    {30, 21, 19, 19, 13, 22, 20, 18},
    {51, 16, 14, 18, 21, 21, 17, 19},
    {18, 19, 19, 23, 13, 16, 15, 20},
    {17, 21, 14, 19, 19, 16, 18, 17},
    {48, 16, 13, 14, 19, 20, 20, 16},
    {11, 21, 21, 23, 17, 18, 22, 20},
    {22, 16, 13, 13, 19, 17, 22, 13},
    {24, 13, 20, 21, 21, 14, 15, 22},
}};

constexpr int kMaxJokers = 4;

// Value of a run of digits (all digits, by construction).
int64_t DigitsValue(const std::string& digits) {
  int64_t v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

// The cursor stays inside the deck: past the end it wraps, below 0 it stops at 0.
int WrapCursor(int y, int size) {
  if (y >= size) return y % size;
  if (y < 0) return 0;
  return y;
}

}  // namespace

std::string DrawDealNumber() {
  const int64_t a = platform::Random(9'999'999);  // 0 .. 9,999,998
  const int64_t b = platform::Random(999'999);    // 0 .. 999,998
  // The largest product, 9,999,998 * 999,998 = 9,999,978,000,004, has 13 digits, so it needs 64
  // bits but is never cut; smaller ones are padded with zeros.
  return NormalizedDealNumber(std::to_string(a * b));
}

void NewDealNumber(RunState& state, MainWindowPort& window) {
  WriteSetting(state.settings, sb::DealNumber, DrawDealNumber());
  window.UpdateMainCaption();
}

std::string NormalizedDealNumber(const std::string& dealNumber) {
  std::string digits;
  digits.reserve(dealNumber.size());
  for (char c : dealNumber) digits.push_back(c >= '0' && c <= '9' ? c : '0');
  if (digits.size() >= size_t(kDealNumberDigits)) return digits.substr(digits.size() - kDealNumberDigits);
  return std::string(kDealNumberDigits - digits.size(), '0') + digits;
}

int EffectiveJokerCount(const GameParamsT& params) {
  if (params[gp::HasJokers] == 0) return 0;
  const int j = params[gp::JokerCount];
  return j < 0 ? 0 : (j > kMaxJokers ? kMaxJokers : j);
}

int DeckSize(const GameParamsT& params) {
  const int n = params[gp::CardCount] + EffectiveJokerCount(params);
  return n < 0 ? 0 : n;
}

int FindFreeDeckSlot(const DeckList& deck, int start, bool forward) {
  const int n = int(deck.size());
  if (forward) {
    for (int i = start < 0 ? 0 : start; i < n; ++i)
      if (deck[size_t(i)] == kEmptySlot) return i;
  } else {
    for (int i = start >= n ? n - 1 : start; i >= 0; --i)
      if (deck[size_t(i)] == kEmptySlot) return i;
  }
  // The directional scan covers only one side of start; this pass covers the other, so -1 means
  // the deck is full.
  for (int i = 0; i < n; ++i)
    if (deck[size_t(i)] == kEmptySlot) return i;
  return -1;
}

void PlaceJokersInDeck(DeckList& deck, int size, int rowDigit, int startCursor, int jokerCount) {
  // The size is a divisor in WrapCursor and the digit a table row, so both are checked before use.
  if (size <= 0 || size > int(deck.size()) || rowDigit < 0 || rowDigit > 9) return;
  const int count = jokerCount > kMaxJokers ? kMaxJokers : jokerCount;
  int a = startCursor;
  for (int i = 1; i <= count; ++i) {
    // The cursor advances from its own position, not from the slot the previous joker ended up in.
    a = WrapCursor(a + kDeckOffsetTable[size_t(rowDigit)][size_t(i - 1)], size);
    const int slot = FindFreeDeckSlot(deck, a, true);
    if (slot >= 0) deck[size_t(slot)] = IntToZeroPadded(104 + i, 3);
  }
}

void fnGameNumberCardsArray(DeckList& deck, const std::string& dealNumber, const GameParamsT& params) {
  const int size = DeckSize(params);
  deck.assign(size_t(size), kEmptySlot);
  if (size == 0) return;

  const int cardCount = params[gp::CardCount];
  int passes = 0;
  if (cardCount <= 52) {
    passes = 4;
  } else if (cardCount == 104) {
    passes = 8;
  } else {
    ShowInfoMessage("Error 01 - fnGameNumberCardsArray");
    return;  // no deck: not even its jokers
  }

  const std::string t = NormalizedDealNumber(dealNumber);
  auto d = [&](int k) { return t[size_t(k - 1)] - '0'; };  // digit k, counted from 1

  std::vector<int> rankPool;
  for (int r = 1; r <= 13; ++r) rankPool.push_back(r);

  int y = d(2) * 100 + d(6) * 10 + d(12);
  int p1 = 1, p2 = 7, p3 = 13;

  // Jokers claim their cells before any card, and the cards then fill in around them. The cursor
  // is passed by value, so the cards still start from the same y.
  if (const int jokers = EffectiveJokerCount(params); jokers > 0) PlaceJokersInDeck(deck, size, d(1), y, jokers);

  for (int k = 1; k <= 13; ++k) {
    const int digit = d(k);
    const bool forward = digit == 0;

    std::string rest;
    // Leaves out the four digits k to k+3, so nine remain. At k = 10 the tail starts at the very
    // end of the text, which substr still accepts; k = 11 would throw.
    if (k <= 10) {
      rest = t.substr(0, size_t(k - 1)) + t.substr(size_t(k + 3));
    } else {
      rest = t.substr(size_t(k - 9), 9);  // k 11: digits 3-11, 12: 4-12, 13: 5-13
    }
    const int e = int(DigitsValue(rest) % 13);

    int c = (d(p1) * 100 + d(p2) * 10 + d(p3)) % 13;
    // The pool loses a rank each step while c still ranges over 0 to 12. An index past the end
    // takes the last rank when the digit is 0, else the first.
    if (c >= int(rankPool.size())) c = forward ? int(rankPool.size()) - 1 : 0;
    const int rank = rankPool[size_t(c)];
    rankPool.erase(rankPool.begin() + c);

    p1 = p1 == 13 ? 1 : p1 + 1;
    p2 = p2 == 13 ? 1 : p2 + 1;
    p3 = p3 == 13 ? 1 : p3 + 1;

    y -= digit;
    for (int i = 1; i <= passes; ++i) {
      y = WrapCursor(y + kDeckOffsetTable[size_t(digit)][size_t(i - 1)], size);
      // Suit 4 and rank 5 give 3 * 13 + 5 = 44; in passes 5 to 8 the second deck's copy is 96.
      int card = (kSuitPermutationTable[size_t(e)][size_t(i - 1)] - 1) * 13 + rank;
      if (i > 4) card += 52;
      // The cursor moves to the slot really used, and the next pass advances from there.
      if (deck[size_t(y)] != kEmptySlot) y = FindFreeDeckSlot(deck, y, forward);
      // With a CardCount below 52 all 52 cards are still offered; those that come after the deck
      // is full get -1 and are dropped.
      if (y >= 0) deck[size_t(y)] = IntToZeroPadded(card, 3);
    }
  }

  const int stripped = params[gp::StrippedDeck];
  if (stripped == 1 || stripped == 2) {
    // Erasing closes the gaps and keeps the order, so the deck ends up shorter than DeckSize: 52
    // cards become 32, or 28 with the Kings gone too. Jokers and empty cells stay.
    std::erase_if(deck, [&](const std::string& cell) {
      const int card = CellValue(cell, 0);
      if (card < 1 || IsJoker(card)) return false;
      const int rank = CardRank(card);
      return (rank >= 2 && rank <= 6) || (stripped == 2 && rank == 13);
    });
  }
}

void fnGameNumberCardsArray(DeckList& deck, const RunState& state) {
  fnGameNumberCardsArray(deck, ReadSetting(state.settings, sb::DealNumber), state.gameParams);
}

void AppendUniqueDigit(int digit, std::string& text) {
  // The double modulo brings negative input into range as well: -3 becomes 7.
  char c = char('0' + ((digit % 10 + 10) % 10));
  // Ten digits exist; a text that already holds all of them takes the digit as it is.
  for (int tries = 0; tries < 10 && text.find(c) != std::string::npos; ++tries) c = c == '9' ? '0' : char(c + 1);
  text.push_back(c);
}

// Digits 9, 9, 0, 0, 1 at the five positions become "90123", as each repeat is raised past those
// already taken; TargetSumFromDeal makes that 9 + 10 + 1 + 2 + 3 = 25.
std::string DealDigits(const std::string& dealNumber) {
  std::string text;
  for (int pos : {3, 5, 8, 10, 12}) {
    const size_t i = size_t(pos - 1);
    // The text is read as given, without normalizing, so positions count from its left end and a
    // missing or non-digit character counts as 0.
    const int digit = i < dealNumber.size() && dealNumber[i] >= '0' && dealNumber[i] <= '9' ? dealNumber[i] - '0' : 0;
    AppendUniqueDigit(digit, text);
  }
  return text;
}

int TargetSumFromDeal(const std::string& dealNumber) {
  int sum = 0;
  for (char c : DealDigits(dealNumber)) sum += c == '0' ? 10 : c - '0';
  return sum;
}
