#pragma once
// The game chooser TfrmOpenGame ("Open a game"): every game of the catalogue in a tree, the
// description and preview of the selected game, and the player who plays it. Created once, with
// the main window as owner, and shown modally from the Open command, the first activation, the
// end of a won game and the player list.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPixmap>

#include "shell/advanced_form.h"
#include "shell/shell_hooks.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmMain;

// The one category of the tree and its placeholder child before it is filled.
constexpr int kCategoryAllGames = -30;
constexpr int kPlaceholderNode = -1;
inline constexpr const char* kAllGamesCaption = "All games (alphabetically)";
constexpr int kPreviewWidth = 300, kPreviewHeight = 185;

// A row of ChooserTypeTable: a game type and its normal, won and lost image indexes.
struct ChooserTypeRow {
  int type, normal, won, lost;
};
const std::vector<ChooserTypeRow>& ChooserTypeTable();
// The resource names of the tree's 87 images, in image-list order.
std::vector<std::string> ChooserImageNames();
// The catalogue as the chooser lists it: name (50) + type (3) + number (3) + new flag (1), in
// the one name order.
std::vector<std::string> BuildChooserGameList(const std::vector<std::string>& catalogEntries);

// What the description shows for a game (from its rule parameters).
struct GameDescription {
  std::string decks, gameTime, difficulty, skill, chance, redeals;
  std::string timeIcon, difficultyIcon, chanceIcon, skillIcon;  // "" leaves the icon as it was
};
// From rows 483 to 488, StockPasses and CardCount, in that order.
GameDescription DescribeGame(const std::array<int, 8>& values);

class TfrmOpenGame : public C_TAdvancedForm {
  Q_OBJECT

 public:
  explicit TfrmOpenGame(TfrmMain& w);

  QTreeWidget* trvGames = nullptr;
  QFrame *pnlDescGame = nullptr, *pnlDesc1 = nullptr, *pnlDesc2 = nullptr;
  QLabel *lblGameName = nullptr, *imgGame = nullptr, *lblDecks = nullptr, *lblGameTime = nullptr,
         *lblDiffRules = nullptr, *lblSkill = nullptr, *lblDiffWin = nullptr, *lblRedeal = nullptr;
  QLabel *imgGameTime = nullptr, *imgDifficult = nullptr, *imgSkill = nullptr, *imgWinning = nullptr;
  QCheckBox *chkPreview = nullptr, *chkWonLost = nullptr;
  QLabel* lblPlayers = nullptr;
  QComboBox* cboPlayers = nullptr;
  QPushButton *btnOK = nullptr, *btnCancel = nullptr, *btnRules = nullptr, *btnOpen = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction *mnuRightClickRules = nullptr, *mnuRightClickPlayers = nullptr;

  bool GameChosen = false;
  const std::vector<std::string>& GameList() const { return chooserGameList_; }
  // The selected node's game number (its state index), or a category code; nothing: -1000.
  int SelectedCode() const;
  std::string SelectedText() const;
  // The pre-order index of the node among all nodes of the tree.
  static int AbsoluteIndex(const QTreeWidgetItem* item);
  static int StateIndex(const QTreeWidgetItem* item);
  // The image index a node shows (-1: the tree's default).
  static int ImageIndex(const QTreeWidgetItem* item);
  QTreeWidgetItem* CategoryNode(int code) const;
  QTreeWidgetItem* GameNode(int game) const;

  void FillCategoryNode(QTreeWidgetItem* node, int gameToSelect);
  void ShowGameDescription();
  void ShowGamePreview(int game);
  void btnOKClick();
  void btnRulesClick();
  void btnOpenClick();
  void chkWonLostClick();
  void RefreshGameNodeIcons(int game);
  void SelectCurrentPlayer();
  // The result mark of a game for the current player: 1 won, 2 lost, anything else none.
  int GetGameResult(int game);

 protected:
  void showEvent(QShowEvent* event) override;
  void FormClose() override;

 private:
  void FormShow();
  void SetGameNodeIcon(int game, const ChooserTypeRow* row, QTreeWidgetItem* node);
  void SetNodeImage(QTreeWidgetItem* node, int index);
  void SetIcon(QLabel* label, const std::string& name, bool whiteTransparent);
  void ClearPreview();
  const ChooserTypeRow* RowOfType(int type) const;

  TfrmMain& w_;
  std::vector<std::string> chooserGameList_;
  std::vector<QPixmap> images_;
  QImage previewBackdrop_;
  int rememberedCategory_ = kCategoryAllGames;
  bool firstShowing_ = true;
};

// The chooser of the main window, created on first use (nullptr from Existing... before).
TfrmOpenGame& GameChooser(TfrmMain& w);
TfrmOpenGame* ExistingGameChooser(TfrmMain& w);
// File > Open a game: the chooser shown modally; the game and the player chosen, or nothing.
std::optional<ShellHooks::ChosenGame> ShowGameChooser(TfrmMain& w);
