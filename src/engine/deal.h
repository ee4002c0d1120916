#pragma once
// Dealing to the piles: the deck of the current deal number becomes the opening position of the
// game, driven by its rule parameters alone (deal counts and face-up patterns per pile,
// foundation start cards and base modes, the deal variant and the special-rule deal steps).
// Apart from deal variant 10 the result is a fixed function of the deal number and the game's
// parameters.
//
// The deal never reads past the end of the deck, never puts a card on a pile the game does not
// have and never puts a card on the table twice; a card that leaves play (a deck filter, a gap
// of a variant, the rest of the deck) is named in the optional DealReport.
#include <vector>

#include "core/run_state.h"
#include "engine/deal_generator.h"

// What the deal asks of the scoring: one unit per card that a deal-time move puts onto a
// foundation, and the score of the opening position once the deal is done.
class DealScoring {
 public:
  virtual ~DealScoring() = default;
  virtual void AddToScore(int units) = 0;
  virtual void ComputeScore() = 0;
};

// The cards of a deal that take no place on the table, and those placed without being in the
// deck (a fixed start card or joker that the deck does not hold). For every deal:
// cards on the table + leftOut == deck + added, each card once.
struct DealReport {
  std::vector<int> deck;     // the deck as the deal number ordered it
  std::vector<int> leftOut;  // filtered out, put out of play, or never dealt
  std::vector<int> added;
};

// One deal in progress: the run state, the working deck (front = index 0, the cards the deal
// has taken are gone from it) and the report.
class DealContext {
 public:
  DealContext(RunState& state, DealScoring& scoring, DealReport* report);

  RunState& state;
  DealScoring& scoring;

  // The deck from its front; a cell that holds no card, or a card twice, takes no part.
  void SetDeck(const DeckList& cells);
  int Size() const { return int(cards_.size() - front_); }
  int CardAt(int i) const { return i >= 0 && i < Size() ? cards_[front_ + size_t(i)] : 0; }
  int Front() const { return CardAt(0); }
  int Last() const { return CardAt(Size() - 1); }
  // Index of the first card from the front that pred accepts, or -1.
  template <typename Pred>
  int FindFirst(Pred pred) const {
    for (int i = 0; i < Size(); ++i)
      if (pred(CardAt(i))) return i;
    return -1;
  }
  int TakeAt(int i);        // takes the card out of the deck; 0 outside the deck
  bool TakeCard(int card);  // takes the first cell holding card; false when none does
  void LeaveOut(int card);  // the card leaves play (it is in no pile and not in the deck)
  // Removes every deck card that keep refuses (the rest keeps its order).
  template <typename Pred>
  void Filter(Pred keep) {
    for (int i = 0; i < Size();)
      if (keep(CardAt(i))) ++i;
      else LeaveOut(TakeAt(i));
  }
  // A card chosen by number: taken out of the deck when it is there, else placed all the same.
  // False, changing nothing, when the card lies on the table already or is no card.
  bool ClaimCard(int card);
  // Hands the rest of the deck to the report; the deal is over.
  void Finish();

 private:
  std::vector<int> cards_;
  size_t front_ = 0;  // cards before it were taken from the front
  DealReport* report_;
};

// Foundation base mode 5: the front card goes onto foundation 1 and each further card of its
// rank is pushed onto foundation 2, 3, ... (a foundation's start card, if any, stays under it);
// the other steps that give a pile a card as its whole text push likewise (deal_variants.h).
// Deals the current game from the current DealNumber into the (emptied) piles and ends by
// computing the score. False, with nothing dealt, when the deck of the game holds no card. The
// deal writes foundation and tableau base codes into GameParams; the caller puts the rows back
// from RuleRowBackup before the next deal.
bool DealNewGame(RunState& state, DealScoring& scoring, DealReport* report = nullptr);

// DealCountCode: <= 0 nothing; 1..1000 that many cards from the front, face down; 1001..1499
// the first card of rank value - 1000 (1100 a joker), face down; 1501..1504 joker 105..108,
// face up (taken from the deck when it holds it).
void DealToPile(DealContext& deal, int count, PileList& list, int index);

// Offers card to foundation index (0-based), or with -1 to foundations 1..FoundationCount in
// order; the first that accepts at deal time gets it face up and the score gains one unit.
bool DealCardToFoundation(DealContext& deal, int card, int index);
// Group 0..3 tries foundations 1..4, 6..9 foundations 5..8, any other foundations 1..8.
bool DealCardToFoundationGroup(DealContext& deal, int card, int group);
// Offers the dealt tableau cards to the foundations as foundation 1's start code (93, 94, 95)
// asks, scanning by rows or by columns (DealByColumn).
void MoveDealtCardsToFoundations(DealContext& deal);
// Start code 96: the tableau Aces go to the foundations, each replaced by the stock's top card
// (the waste's when the stock is empty) on top of its column.
void MoveTableauAcesToFoundations(DealContext& deal);
