#pragma once
// The player list TfrmPlayers (add, rename, delete, choose the current player) and the name
// dialog TfrmPlayers2; the players are the twenty keys User001..User020 of the settings file's
// section Users.
#include <string>
#include <vector>

#include "shell/advanced_form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct SettingsBuffer;
class TfrmMain;

constexpr int kMaxPlayers = 20;
constexpr int kPlayerNameLength = 30;
inline constexpr const char* kTooManyPlayers =
    "There can be at most 20 players. Delete a player before you add another one.";
inline constexpr const char* kUnstorableName =
    "This name holds characters that cannot be stored. Please use the letters, digits and signs of "
    "Western European languages.";

// The non-empty names of the twenty Users keys, sorted without regard to case.
void LoadPlayerList(const SettingsBuffer& settings, std::vector<std::string>& list);
// A combo box with these names.
void FillPlayerCombo(const SettingsBuffer& settings, QComboBox& combo);
// Why an entered name cannot be a player's name ("" when it can); the name is taken without
// leading and trailing blanks, as the settings file keeps it.
std::string PlayerNameRefusal(const QString& entered, std::string& name);

class TfrmPlayers2 : public C_TAdvancedForm {
  Q_OBJECT

 public:
  // The main window is repainted when the dialog closes.
  TfrmPlayers2(QWidget* owner, QWidget* mainWindow);
  QGroupBox* grpName = nullptr;
  QLineEdit* edtOperatore = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnAnnulla = nullptr;

 protected:
  void FormClose() override;

 private:
  QWidget* mainWindow_;
};

class TfrmPlayers : public C_TAdvancedForm {
  Q_OBJECT

 public:
  explicit TfrmPlayers(TfrmMain& w);

  QLabel* lblSelect = nullptr;
  QListWidget* lboOperatori = nullptr;
  QPushButton *btnNuovo = nullptr, *btnModifica = nullptr, *btnCancella = nullptr, *btnOK = nullptr,
              *btnAnnulla = nullptr;

  // The working copy of the list, in list order, and its selection (-1: none).
  const std::vector<std::string>& Players() const { return players_; }
  int Selected() const;
  void SelectPlayer(const std::string& name);

  void FormShow();
  void EditPlayerName(bool rename);
  void DeleteSelectedPlayer();
  void btnOKClick();
  void UpdatePlayerButtons();
  // Whether Select made another player current (the chooser then opens for him).
  bool PlayerChanged() const { return playerChanged_; }

 protected:
  void FormClose() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SavePlayersAndSelect(const std::string& name);
  void RefillList(const std::string& select);
  bool PlayerNameExists(const std::string& name) const;

  TfrmMain& w_;
  std::vector<std::string> players_;
  std::string remembered_;
  bool changed_ = false;
  bool saveOnClose_ = false;
  bool playerChanged_ = false;
  bool loaded_ = false;
};

// File > Players: the list shown modally and freed; when Select made another player current,
// the table is cleared and the chooser opens for him.
void ShowPlayersDialog(TfrmMain& w);
