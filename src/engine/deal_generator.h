#pragma once
// The deck order of a deal: a fixed function of the 13-digit deal number and four rule
// parameters (CardCount, HasJokers, JokerCount, StrippedDeck). The same number always gives the
// same deck, card for card, so a deal can be played again from its number.
#include <string>
#include <vector>

#include "core/game_params.h"
#include "core/piles.h"  // kEmptySlot

// The working deck of one deal: 3-character cells, index 0 the first card the deal takes.
// A cell holds "000" while its position is free.
using DeckList = std::vector<std::string>;

struct RunState;
class MainWindowPort;

inline constexpr int kDealNumberDigits = 13;

// A fresh deal number from the process-wide random generator, 13 digits.
std::string DrawDealNumber();
// Draws a new deal number, stores it in DealNumber and rebuilds the window caption.
void NewDealNumber(RunState& state, MainWindowPort& window);

// The deal number as the deck order reads it: digits only (anything else counts as 0),
// left-padded with zeros to 13 and cut to the last 13 characters.
std::string NormalizedDealNumber(const std::string& dealNumber);

// Cells in the deck of a game: CardCount, plus JokerCount when HasJokers is not 0 (jokers are
// then both counted and placed, so no card is pushed out); never below 0. Jokers count only up
// to 4, the jokers that exist.
int DeckSize(const GameParamsT& params);
int EffectiveJokerCount(const GameParamsT& params);

// Clears the list and fills it with the deck order of the deal number under the parameters.
// A CardCount other than up to 52 or 104 shows "Error 01 - fnGameNumberCardsArray" and leaves
// every cell "000", jokers' included, so that no game is dealt.
void fnGameNumberCardsArray(DeckList& deck, const std::string& dealNumber, const GameParamsT& params);
// The same for the current DealNumber and rule parameters.
void fnGameNumberCardsArray(DeckList& deck, const RunState& state);

// The first "000" cell from start onward (forward) or downward (backward), else the first one
// from the front; -1 when none is free.
int FindFreeDeckSlot(const DeckList& deck, int start, bool forward);

// Puts jokers 105 .. 104 + jokerCount (at most 4) into the first N cells, advancing a cursor
// from startCursor by the offsets of rowDigit.
void PlaceJokersInDeck(DeckList& deck, int size, int rowDigit, int startCursor, int jokerCount);

// Five distinct digits taken from the deal number (positions 3, 5, 8, 10 and 12).
std::string DealDigits(const std::string& dealNumber);
// Appends the digit, raised (9 wraps to 0) until it is not in the text yet.
void AppendUniqueDigit(int digit, std::string& text);
// The sum of the five deal digits, a 0 counting as 10: 15 to 40.
int TargetSumFromDeal(const std::string& dealNumber);
