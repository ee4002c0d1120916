#pragma once
// The result of a Memory game (special rules 36 to 39): the page of the game's kind explains
// the score with the start score, the points per match and per miss, the counts, their
// products and the total, with a green (won) or red (lost) mark.
//
//   ShowMemoryEndDialog(host, won, MemorySequenceLength(""), CountMemoryMatches());
#include <array>
#include <string>

#include "shell/advanced_form.h"
#include "shell/dialog_host.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
struct RunState;

// What the engine counts for the dialog beside the run state: the length of the sequence on
// reserve 1 (the sequence game) and the matched columns of the match game.
struct MemoryEndCounts {
  int sequenceLength = 0;
  int forgetMeNotMatches = 0;
};

class TfrmMemoryEnd : public C_TAdvancedForm {
  Q_OBJECT

 public:
  // The labels of one page.
  struct Page {
    QWidget* page = nullptr;
    QGroupBox* grpGame = nullptr;  // "Grid: 6 x 4 ", "Sequence ", "Cards: 10 ", "Cards: 52 "
    QLabel* picture = nullptr;     // imgPair, imgSequence, imgForgetMeNot, imgConcentration
    QLabel* startScore = nullptr;
    QLabel* eachMatch = nullptr;
    QLabel* eachMatch2 = nullptr;
    QLabel* eachMiss = nullptr;
    QLabel* eachMiss2 = nullptr;
    QLabel* matches = nullptr;
    QLabel* misses = nullptr;
    QLabel* totMatches = nullptr;
    QLabel* totMisses = nullptr;
    QLabel* total = nullptr;
    QLabel* scoreToWin = nullptr;
  };

  static constexpr int kClientWidth = 372;
  static constexpr int kClientHeight = 262;

  TfrmMemoryEnd(const DialogHost& host, bool won);

  // Fills the page of the game's special rule (36 to 39) and shows it; false for any other rule.
  bool Fill(const RunState& rs, const MemoryEndCounts& counts);

  bool ResultWon = false;
  QPushButton* btnOK = nullptr;
  QPushButton* btnNuova = nullptr;
  QPushButton* btnApriPartita = nullptr;
  QPushButton* btnRipeti = nullptr;
  QStackedWidget* Notebook1 = nullptr;
  QLabel* imgGreen = nullptr;
  QLabel* imgRed = nullptr;
  std::array<Page, 4> pages;

 protected:
  void showEvent(QShowEvent* event) override;
  void FormClose() override;

 private:
  DialogHost host_;
};

// Shows the result for special rules 36 to 39 (any other rule shows nothing), then refreshes the
// main window.
void ShowMemoryEndDialog(const DialogHost& host, bool won, const MemoryEndCounts& counts);
