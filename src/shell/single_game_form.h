#pragma once
// The single-game score dialog TfrmStatInternetSingleGame: for one player, the deals of every
// game played, won and lost, and for a game that qualifies (30 deals counted, one of them won)
// the score code that the player copies into the page where single-game scores are published.
// Its Play button starts the selected game.
//
//   ShowSingleGameDialog(host, window, services);
#include <functional>
#include <string>
#include <vector>

#include "shell/advanced_form.h"
#include "shell/dialog_host.h"

class MainWindowPort;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TSortGrid;
struct RunState;

// A game qualifies for publishing with this many counted deals, one of them won.
constexpr int kPublishableDeals = 30;
constexpr int kSingleGameScoreLength = 46;
constexpr int kSingleGameScoreFillers = 8;

// The score code of a game: an 18-character head holding the game's 4 digits among fixed and
// filler digits (fillers: kSingleGameScoreFillers digits), the first ten characters of both
// counter records, the 8-digit check value of those 38 characters, all enciphered with the
// program's key. Empty when a record is shorter than ten characters.
std::string SingleGameScoreCode(int game, const std::string& wonRecord, const std::string& lostRecord,
                                const std::string& fillers);
// The "% Won" text: won / (won + lost) x 100 with two decimals in the locale's form; 100 when
// only won deals, 0 when none won.
std::string WonPercentText(int won, int lost);

// The non-empty names of the settings file's Users keys User001 to User020, sorted without
// regard to case.
std::vector<std::string> SingleGamePlayers(const struct SettingsBuffer& settings);

// What the dialog asks of the program around it.
struct SingleGameServices {
  // The player names for the combo box.
  std::vector<std::string> players;
  // The switch to another game for the current player; true when it was made (the running game
  // could be abandoned). Empty: Play only closes on the running game.
  std::function<bool(int game, const std::string& name, const std::string& player)> switchGame;
  // The game chooser window, when there is one (hidden while a switch runs).
  std::function<QWidget*()> chooserWindow;
};

class TfrmStatInternetSingleGame : public C_TAdvancedForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 477;
  static constexpr int kClientHeight = 343;
  static constexpr int kHelpContext = 1026;
  static constexpr int kPageDefault = 0;
  static constexpr int kPageInformation = 1;

  TfrmStatInternetSingleGame(const DialogHost& host, MainWindowPort& window, SingleGameServices services);

  // A counter file that could not be read while the table was built: the dialog closes (or is
  // not shown).
  bool CloseRequested() const { return closeRequested_; }

  // Rebuilds the table for the player and filter shown (the player's and filter's events).
  void m_cboChange();
  void rgbShowClick() { m_cboChange(); }
  bool stgGamesSelectCell(int col, int row);
  void BuildEncryptedScore();
  void ShowUnpublishableInfo(const std::string& name);
  void btnPlayClick();
  void btnMoreInfoClick();
  void edtWebClick();

  // The catalogue's game number of a table row (-1 for a custom game or an empty row).
  int RowGame(int row) const;

  TSortGrid* stgGames = nullptr;
  QLabel* lblPlayers = nullptr;
  QComboBox* cboPlayers = nullptr;
  QRadioButton* rbAllGames = nullptr;
  QRadioButton* rbPublishable = nullptr;
  QPushButton* btnPlay = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnMoreInfo = nullptr;
  QLabel* lblNote = nullptr;
  QStackedWidget* Notebook1 = nullptr;
  QLabel* lblGameName = nullptr;
  QLineEdit* edtWeb = nullptr;
  QLineEdit* edtScore = nullptr;
  QLabel* lblGame = nullptr;
  QLabel* lblGame2 = nullptr;
  QLabel* lblGame3 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string Player() const;
  void ShowPage(int page);
  // A catalogue game that can be switched to (or is running).
  bool Playable(int row) const;
  void UpdatePlayButton();

  DialogHost host_;
  RunState& rs_;
  MainWindowPort& window_;
  SingleGameServices services_;
  bool closeRequested_ = false;
  bool building_ = false;
};

// Creates the dialog under the hourglass, shows it modally (unless the table could not be built)
// and frees it.
void ShowSingleGameDialog(const DialogHost& host, MainWindowPort& window, SingleGameServices services);
