/*
 * Builds the dialog for choosing a game: a tree filled on demand from the catalogue, beside a
 * description of the selected game. The constructor prepares the lists, images and controls; the
 * first FormShow fills a category and enables the tree, and from then on a change of selection
 * refreshes the description. The state number stored in a node steers most methods: zero or more
 * is a game, below zero is not. The form is kept between showings, and ShowGameChooser tells OK
 * from other ways of closing by GameChosen. The current player is shared through the settings
 * buffer.
 */
#include "shell/game_chooser.h"

#include <QAction>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include "core/catalog.h"
#include "core/game_params.h"
#include "core/game_params_load.h"
#include "core/helpers.h"
#include "core/resources.h"
#include "core/settings.h"
#include "core/state.h"
#include "engine/statistics_store.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "presentation/table_marks.h"
#include "shell/game_switching.h"
#include "shell/main_window.h"
#include "shell/players_form.h"
#include "shell/startup.h"

namespace {

constexpr int kStateRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
// Stands for a missing item. Being negative, it fails the same tests as a category, so callers
// treat no selection and a selected category alike.
constexpr int kNoNode = -1000;
constexpr platform::TColor kClGreen = platform::RGBColor(0, 128, 0);
constexpr platform::TColor kImageMask = platform::RGBColor(128, 0, 0);

// Catalogue line fields (counted from 1): type 1-3, number 5-7, new flag 10, name 11-60.
constexpr int kNameWidth = 50;

// Rows of the rule-parameter matrix the description reads.
constexpr std::array<int, 9> kDescriptionRows = {gp::GameLengthClass, gp::RulesDifficultyClass, gp::SkillClass,
                                                 gp::WinChanceClass,  gp::WinOddsWon,           gp::WinOddsPlayed,
                                                 gp::StockPasses,     gp::CardCount,            -1};

// A class value read from the rule parameters is used directly as the index. The text and icon
// tables of a class run in the same order, so change them in pairs.
const char* const kTimeTexts[] = {"Long", "Medium", "Quick"};
const char* const kDifficultyTexts[] = {"Easy", "Medium", "Hard"};
const char* const kChanceTexts[] = {"Very high", "High", "Medium", "Low", "Very low"};
const char* const kSkillTexts[] = {"Difficult", "Mostly skill", "Moderate", "Mostly chance", "Chance only"};
const char* const kTimeIcons[] = {"PROG_TIME_LONG", "PROG_TIME_MEDIUM", "PROG_TIME_QUICK"};
const char* const kDifficultyIcons[] = {"PROG_DIFF_EASY", "PROG_DIFF_MEDIUM", "PROG_DIFF_HARD"};
const char* const kChanceIcons[] = {"PROG_CHAN_VERYHIGH", "PROG_CHAN_HIGH", "PROG_CHAN_MEDIUM", "PROG_CHAN_LOW",
                                    "PROG_CHAN_VERYLOW"};
const char* const kSkillIcons[] = {"PROG_SKILL_DIFFICULT", "PROG_SKILL_MOSTLYSKILL", "PROG_SKILL_MODERATE",
                                   "PROG_SKILL_MOSTLYCHANCE", "PROG_SKILL_CHANCEONLY"};

// The array size is deduced, so a longer table widens the accepted range by itself. A negative or
// too large index gives an empty string instead of a read outside the table.
template <size_t N>
std::string Level(const char* const (&table)[N], int index) {
  return index >= 0 && size_t(index) < N ? table[index] : "";
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h = 16) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(x, y, w, h);
  return l;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w = 75) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, 25);
  // Qt makes buttons in a dialog auto-default, so one with the focus would answer Enter. Turning
  // that off leaves Enter to btnOK, the default button.
  b->setAutoDefault(false);
  return b;
}

// Here pos counts from 0. An entry shorter than pos is caught first because substr would throw;
// text that does not parse also gives -1, so a caller sees one failure value.
int ParseField(const std::string& entry, size_t pos, size_t len) {
  if (entry.size() < pos) return -1;
  return platform::ParseInt32(TrimLeadingSpaces(TrimTrailingSpaces(entry.substr(pos, len)))).value_or(-1);
}

// Entries of the chooser list: the name's 50 characters, then type, number and new flag.
int EntryType(const std::string& e) { return ParseField(e, kNameWidth, 3); }
// The type takes offsets 50 to 52, the number 53 to 55 and the new flag 56, as
// BuildChooserGameList lays them out.
int EntryNumber(const std::string& e) { return ParseField(e, kNameWidth + 3, 3); }

}  // namespace

// A row holds a type, then the positions in ChooserImageNames of its normal, won and lost images.
// Type 12, for example, has its normal image at 25, its won image at 42 + (12 - 2) = 52 and its
// lost image at 63 + 10 = 73.
const std::vector<ChooserTypeRow>& ChooserTypeTable() {
  static const std::vector<ChooserTypeRow> table = {
      {12, 25, 52, 73}, {2, 11, 42, 63},  {11, 12, 51, 72}, {3, 13, 43, 64},  {4, 14, 44, 65},  {5, 15, 45, 66},
      {6, 16, 46, 67},  {13, 34, 53, 74}, {7, 17, 47, 68},  {8, 18, 48, 69},  {9, 19, 49, 70},  {10, 20, 50, 71},
      {14, 30, 54, 75}, {15, 31, 55, 76}, {16, 32, 56, 77}, {17, 33, 57, 78}, {18, 36, 58, 79}, {19, 24, 59, 80},
      {20, 37, 60, 81}, {21, 38, 61, 82}, {22, 39, 62, 83}, {800, 23, 40, 41}, {23, 84, 85, 86}};
  return table;
}

// The position of a name is its image index, on which ChooserTypeTable and the fixed indexes 0 and
// 1 rely. Inserting a name in the middle shifts the later ones; type 23 is therefore appended at
// 84 to 86, after the won block at 42 to 62 and the lost block at 63 to 83.
std::vector<std::string> ChooserImageNames() {
  std::vector<std::string> n = {"TREE1",   "TREE2",   "N_TREE3", "N_TREE4", "N_TREE5", "F_TREE1",
                                "F_TREE2", "S_TREE1", "S_TREE2", "D_TREE1", "D_TREE2"};
  auto type = [](int t) { return GameTypeBitmapName(t); };
  for (int t : {2, 11, 3, 4, 5, 6, 7, 8, 9, 10}) n.push_back(type(t));
  n.insert(n.end(), {"C_TREE1", "C_TREE2", "TREE5_CUSTOMIZED_GAMES", type(19), type(12), "T_TREE1", "T_TREE2",
                     "I_TREE1", "I_TREE2"});
  for (int t : {14, 15, 16, 17, 13}) n.push_back(type(t));
  n.push_back("TREE5_ORIGINAL_TYPE");
  for (int t : {18, 20, 21, 22}) n.push_back(type(t));
  n.insert(n.end(), {"TREE5_CUSTOMIZED_GAMES_WIN", "TREE5_CUSTOMIZED_GAMES_NOWIN"});
  for (int t = 2; t <= 22; ++t) n.push_back(type(t) + "_WIN");
  for (int t = 2; t <= 22; ++t) n.push_back(type(t) + "_NOWIN");
  n.insert(n.end(), {type(23), type(23) + "_WIN", type(23) + "_NOWIN"});
  return n;
}

// Turns a catalogue line around so that the name comes first, padded to 50 characters. The fixed
// width keeps the type and number at known offsets for ParseField, whatever the length of the
// name.
std::vector<std::string> BuildChooserGameList(const std::vector<std::string>& catalogEntries) {
  std::vector<std::string> list;
  for (const std::string& line : catalogEntries) {
    // The flag is read below as line[9], so a line needs at least 10 characters. One of exactly 10
    // is kept, with a blank name.
    if (line.size() < 10 || TrimTrailingSpaces(line).empty()) continue;  // a blank line holds no game
    const std::string name = PadRightTo(line.size() > 10 ? line.substr(10, kNameWidth) : "", kNameWidth);
    list.push_back(name + PadRightTo(line.substr(0, 3), 3) + PadRightTo(line.substr(4, 3), 3) + line[9]);
  }
  // Being stable, the sort leaves games whose names compare equal in catalogue order.
  std::stable_sort(list.begin(), list.end(), platform::NameLess);
  return list;
}

// The values must come in the order of the first eight rows of kDescriptionRows, since they are
// picked by position.
GameDescription DescribeGame(const std::array<int, 8>& v) {
  GameDescription d;
  const int stockPasses = v[6], cardCount = v[7];
  // Whole decks of 52 cards: 104 cards give 2, and a remainder is dropped.
  d.decks = std::to_string(cardCount / 52);
  d.gameTime = Level(kTimeTexts, v[0]);
  d.difficulty = Level(kDifficultyTexts, v[1]);
  d.skill = Level(kSkillTexts, v[2]);
  d.chance = Level(kChanceTexts, v[3]);
  // A played count of zero means there are no odds to show. With chance class 1, 1 won and 3
  // played, the text is "High (about 1 in 3)".
  if (v[5] != 0) d.chance += " (about " + std::to_string(v[4]) + " in " + std::to_string(v[5]) + ")";
  // The first pass through the stock is not a redeal, so 3 passes show as 2. Zero passes are
  // handled apart, or they would show as -1, and -1 itself means no limit.
  d.redeals = stockPasses == -1 ? "Unlimited" : stockPasses == 0 ? "0" : std::to_string(stockPasses - 1);
  d.timeIcon = Level(kTimeIcons, v[0]);
  d.difficultyIcon = Level(kDifficultyIcons, v[1]);
  d.skillIcon = Level(kSkillIcons, v[2]);
  d.chanceIcon = Level(kChanceIcons, v[3]);
  return d;
}

// ---- The form ----

TfrmOpenGame::TfrmOpenGame(TfrmMain& w) : C_TAdvancedForm(&w), w_(w) {
  setObjectName("frmOpenGame");
  setWindowTitle("Open a game");
  C_TAdvancedForm::SetHelpContext(4015);
  SetFixedClientSize(*this, 640, 426);

  trvGames = new QTreeWidget(this);
  trvGames->setObjectName("trvGames");
  trvGames->setGeometry(8, 8, 300, 346);
  trvGames->setHeaderHidden(true);
  trvGames->setColumnCount(1);
  trvGames->setEditTriggers(QAbstractItemView::NoEditTriggers);
  trvGames->setContextMenuPolicy(Qt::CustomContextMenu);
  trvGames->setIconSize(QSize(16, 16));
  ::SetHelpContext(*trvGames, 5935);

  pnlDescGame = new QFrame(this);
  pnlDescGame->setObjectName("pnlDescGame");
  pnlDescGame->setGeometry(318, 8, 314, 346);
  pnlDescGame->setFrameShape(QFrame::StyledPanel);
  pnlDesc1 = new QFrame(this);
  pnlDesc1->setObjectName("pnlDesc1");
  pnlDesc1->setGeometry(318, 8, 314, 200);
  pnlDesc1->setFrameShape(QFrame::StyledPanel);
  pnlDesc2 = new QFrame(this);
  pnlDesc2->setObjectName("pnlDesc2");
  pnlDesc2->setGeometry(318, 214, 314, 140);
  pnlDesc2->setFrameShape(QFrame::StyledPanel);

  lblGameName = Label(pnlDescGame, "lblGameName", "", 6, 4, 300, 18);
  QFont bold = lblGameName->font();
  bold.setBold(true);
  lblGameName->setFont(bold);
  imgGame = Label(pnlDescGame, "imgGame", "", 6, 24, kPreviewWidth, kPreviewHeight);
  const int x0 = 6, xIcon = 120, xValue = 142;
  int y = 216;
  // Adds one line and moves y down 21 pixels, so the order of the calls is the order on the form:
  // Decks at 216, Redeals at 216 + 5 * 21 = 321. A line without an icon starts its value in the
  // icon column.
  auto row = [&](const char* caption, const char* valueName, QLabel** value, const char* iconName, QLabel** icon) {
    Label(pnlDescGame, "", caption, x0, y, 112);
    if (icon) {
      *icon = Label(pnlDescGame, iconName, "", xIcon, y, 16, 16);
    }
    *value = Label(pnlDescGame, valueName, "", icon ? xValue : xIcon, y, 170);
    y += 21;
  };
  row("Decks:", "lblDecks", &lblDecks, nullptr, nullptr);
  row("Game time:", "lblGameTime", &lblGameTime, "imgGameTime", &imgGameTime);
  row("Difficulty level:", "lblDiffRules", &lblDiffRules, "imgDifficult", &imgDifficult);
  row("Skill level:", "lblSkill", &lblSkill, "imgSkill", &imgSkill);
  row("Chance of winning:", "lblDiffWin", &lblDiffWin, "imgWinning", &imgWinning);
  row("Redeals:", "lblRedeal", &lblRedeal, nullptr, nullptr);

  chkPreview = new QCheckBox("&Preview", this);
  chkPreview->setObjectName("chkPreview");
  chkPreview->setGeometry(8, 362, 100, 20);
  // Although hidden, the box still matters: ShowGamePreview draws only while it is checked, and
  // its state is loaded from the settings file below.
  chkPreview->setVisible(false);
  chkWonLost = new QCheckBox("&Show won and lost", this);
  chkWonLost->setObjectName("chkWonLost");
  chkWonLost->setGeometry(8, 362, 180, 20);
  lblPlayers = Label(this, "lblPlayers", "Pla&yer:", 8, 394, 50, 20);
  cboPlayers = new QComboBox(this);
  cboPlayers->setObjectName("cboPlayers");
  cboPlayers->setGeometry(60, 392, 248, 24);
  cboPlayers->setEditable(false);
  lblPlayers->setBuddy(cboPlayers);
  ::SetHelpContext(*cboPlayers, 5904);

  btnOpen = Button(this, "btnOpen", "Open a sa&ved game...", 318, 362, 150);
  ::SetHelpContext(*btnOpen, 5933);
  btnRules = Button(this, "btnRules", "Rules", 557, 362);
  ::SetHelpContext(*btnRules, 5932);
  btnOK = Button(this, "btnOK", "OK", 476, 392);
  btnOK->setDefault(true);
  ::SetHelpContext(*btnOK, 5930);
  btnCancel = Button(this, "btnCancel", "Cancel", 557, 392);
  ::SetHelpContext(*btnCancel, 5903);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  mnuRightClickRules = PopupMenu1->addAction("&Rules");
  mnuRightClickRules->setObjectName("mnuRightClickRules");
  mnuRightClickPlayers = PopupMenu1->addAction("Players...");
  mnuRightClickPlayers->setObjectName("mnuRightClickPlayers");

  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
  connect(btnRules, &QPushButton::clicked, this, [this] { btnRulesClick(); });
  connect(mnuRightClickRules, &QAction::triggered, this, [this] { btnRulesClick(); });
  connect(mnuRightClickPlayers, &QAction::triggered, this, [this] { SelectCurrentPlayer(); });
  connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
  connect(chkWonLost, &QCheckBox::clicked, this, [this] { chkWonLostClick(); });
  connect(chkPreview, &QCheckBox::clicked, this, [this] {
    if (chkPreview->isChecked()) ShowGamePreview(SelectedCode());
    else ClearPreview();
  });
  // The activated signal comes from a user's choice, not from setting the index in code. The won
  // and lost icons belong to the current player, so they are worked out again after the setting is
  // written.
  connect(cboPlayers, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    if (auto name = platform::FromQt(cboPlayers->itemText(index))) {
      WriteSetting(w_.rs.settings, sb::CurrentPlayer, *name);
      chkWonLostClick();
    }
  });
  // A scroll area reports this position in viewport coordinates, so it is mapped from the viewport
  // and not from the tree.
  connect(trvGames, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(trvGames->viewport()->mapToGlobal(p)); });
  // The first expansion fills the category; -1 asks for no selection. Nodes with a negative state
  // show image 1 while open and 0 while closed, whereas games keep their own image.
  connect(trvGames, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    FillCategoryNode(item, -1);
    if (StateIndex(item) < 0) SetNodeImage(item, 1);
  });
  connect(trvGames, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (StateIndex(item) < 0) SetNodeImage(item, 0);
  });
  connect(trvGames, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
    // The tree stays disabled until the first FormShow has filled it, so a selection made during
    // filling does no work here; FormShow refreshes the description afterwards.
    if (!trvGames->isEnabled() || !item) return;
    FillCategoryNode(item, -1);
    ShowGameDescription();
  });
  connect(trvGames, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (item && StateIndex(item) >= 0) btnOKClick();
  });

  // Creation: the lists, the image list, the backdrop and the remembered choices.
  trvGames->setEnabled(false);
  chooserGameList_ = BuildChooserGameList(w_.rs.gamesCatalog.entries);
  for (const std::string& name : ChooserImageNames()) {
    QImage picture;
    LoadResBitmap(w_.rs.state, picture, name);
    QPixmap pixmap;
    if (!picture.isNull()) {
      pixmap = QPixmap::fromImage(picture);
      pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(platform::ToQColor(kImageMask).rgb())));
    }
    // A picture that did not load still takes a slot, as a null pixmap. Skipping it would shift
    // the later images away from their indexes in ChooserTypeTable.
    images_.push_back(pixmap);
  }
  previewBackdrop_ = platform::NewBitmap(kPreviewWidth, kPreviewHeight);
  platform::Canvas backdrop(previewBackdrop_);
  FillVerticalGradient(backdrop, {0, 0, kPreviewWidth, kPreviewHeight}, kClGreen, platform::kBlack);

  auto* category = new QTreeWidgetItem(trvGames, QStringList(kAllGamesCaption));
  category->setData(0, kStateRole, kCategoryAllGames);
  SetNodeImage(category, 0);
  // The dummy child makes the category expandable before it has games, and tells FillCategoryNode
  // that the filling is still to be done.
  auto* placeholder = new QTreeWidgetItem(category, QStringList(QString()));
  placeholder->setData(0, kStateRole, kPlaceholderNode);

  const platform::IniFile file = SettingsFile(w_.rs.settings);
  const int treeNum = file.ReadInteger(ini::Preference, "Game_TreeNum", kCategoryAllGames);
  if (treeNum < 0) rememberedCategory_ = treeNum;
  chkPreview->setChecked(file.ReadString(ini::Preference, "Open_Preview_Game", "Y") == "Y");
  chkWonLost->setChecked(file.ReadString(ini::Preference, "Open_Show_Won_Lost", "N") == "Y");
  ShowGameDescription();
  FormCreated();
}

int TfrmOpenGame::StateIndex(const QTreeWidgetItem* item) {
  return item ? item->data(0, kStateRole).toInt() : kNoNode;
}

int TfrmOpenGame::ImageIndex(const QTreeWidgetItem* item) {
  // An unset value would convert to 0, which is a real image index, so validity is tested first
  // and -1 reported instead.
  const QVariant v = item ? item->data(0, kImageRole) : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

// Counts nodes from the top in depth-first order, including those in collapsed branches: the first
// category is 0 and, once filled, its first game is 1. The result depends on which categories have
// been filled. The cast serves the iterator's constructor; the tree is only read.
int TfrmOpenGame::AbsoluteIndex(const QTreeWidgetItem* item) {
  if (!item) return -1;
  int index = 0;
  const QTreeWidget* tree = item->treeWidget();
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it, ++index)
    if (*it == item) return index;
  return -1;
}

int TfrmOpenGame::SelectedCode() const { return StateIndex(trvGames->currentItem()); }

std::string TfrmOpenGame::SelectedText() const {
  const QTreeWidgetItem* item = trvGames->currentItem();
  return item ? platform::FromQt(item->text(0)).value_or("") : "";
}

QTreeWidgetItem* TfrmOpenGame::CategoryNode(int code) const {
  for (int i = 0; i < trvGames->topLevelItemCount(); ++i)
    if (StateIndex(trvGames->topLevelItem(i)) == code) return trvGames->topLevelItem(i);
  return nullptr;
}

// Finds a game only among nodes already created, so a game in an unfilled category gives null.
// Top-level nodes are passed over.
QTreeWidgetItem* TfrmOpenGame::GameNode(int game) const {
  for (QTreeWidgetItemIterator it(trvGames); *it; ++it)
    if ((*it)->parent() && StateIndex(*it) == game) return *it;
  return nullptr;
}

void TfrmOpenGame::SetNodeImage(QTreeWidgetItem* node, int index) {
  if (index < 0 || size_t(index) >= images_.size()) return;
  node->setData(0, kImageRole, index);
  node->setIcon(0, images_[size_t(index)].isNull() ? QIcon() : QIcon(images_[size_t(index)]));
}

const ChooserTypeRow* TfrmOpenGame::RowOfType(int type) const {
  for (const ChooserTypeRow& r : ChooserTypeTable())
    if (r.type == type) return &r;
  return nullptr;
}

// Fills a category once: the placeholder as first child marks the work as pending, and removing it
// makes later calls return at the guard. A negative gameToSelect leaves the selection alone.
void TfrmOpenGame::FillCategoryNode(QTreeWidgetItem* node, int gameToSelect) {
  if (!node || StateIndex(node) >= 0 || node->childCount() == 0 || StateIndex(node->child(0)) != kPlaceholderNode)
    return;
  w_.BeginBusyCursor();
  delete node->takeChild(0);
  QTreeWidgetItem* select = nullptr;
  if (StateIndex(node) == kCategoryAllGames) {
    for (const std::string& entry : chooserGameList_) {
      const int game = EntryNumber(entry);
      auto* item = new QTreeWidgetItem(node, QStringList(platform::ToQt(TrimTrailingSpaces(entry.substr(0, kNameWidth)))));
      item->setData(0, kStateRole, game);
      const ChooserTypeRow* row = RowOfType(EntryType(entry));
      if (!row) continue;  // no image of its own, and never selected
      SetGameNodeIcon(game, row, item);
      // A number that could not be parsed is -1, the same as a request for no selection, hence the
      // second test.
      if (game == gameToSelect && gameToSelect >= 0) select = item;
    }
  }
  // Expanding sends itemExpanded, which enters this method again; the placeholder is already gone
  // by then, so that call returns without filling twice.
  if (select) {
    node->setExpanded(true);
    trvGames->setCurrentItem(select);
    trvGames->scrollToItem(select);
  }
  w_.EndBusyCursor();
}

void TfrmOpenGame::SetGameNodeIcon(int game, const ChooserTypeRow* row, QTreeWidgetItem* node) {
  if (!row) return;
  // The statistics are consulted only when the box is ticked. Results 0, 1 and 2 lead to the
  // normal, won and lost images.
  const int r = chkWonLost->isChecked() ? GetGameResult(game) : -1;
  if (!chkWonLost->isChecked() || r == 0) SetNodeImage(node, row->normal);
  else if (r == 1) SetNodeImage(node, row->won);
  else if (r == 2) SetNodeImage(node, row->lost);
}

// One win outweighs any number of losses: 2 won and 9 lost give 1. Having no current player or no
// readable counters gives 0, the same as a game without a result.
int TfrmOpenGame::GetGameResult(int game) {
  SingleGameCounters counters;
  const std::string player = ReadSetting(w_.rs.settings, sb::CurrentPlayer);
  if (player.empty() || !ReadSingleGameCounters(w_.rs, w_, game, player, counters)) return 0;
  return counters.won > 0 ? 1 : counters.lost > 0 ? 2 : 0;
}

// Also run after a change of player. Games in categories not yet filled need nothing here, because
// FillCategoryNode gives them their icon on creation.
void TfrmOpenGame::chkWonLostClick() {
  w_.BeginBusyCursor();
  for (QTreeWidgetItemIterator it(trvGames); *it; ++it) {
    const int game = StateIndex(*it);
    if (!(*it)->parent() || game < 0) continue;
    SetGameNodeIcon(game, RowOfType(GetGameType(w_.rs.gamesCatalog, game)), *it);
  }
  w_.EndBusyCursor();
}

// With the box off, icons do not depend on results, so there is nothing to refresh. The loop goes
// on after a match, so several nodes of the same game would be updated together.
void TfrmOpenGame::RefreshGameNodeIcons(int game) {
  if (!chkWonLost->isChecked()) return;
  const ChooserTypeRow* row = RowOfType(GetGameType(w_.rs.gamesCatalog, game));
  for (QTreeWidgetItemIterator it(trvGames); *it; ++it)
    if ((*it)->parent() && StateIndex(*it) == game) SetGameNodeIcon(game, row, *it);
}

void TfrmOpenGame::SelectCurrentPlayer() {
  FillPlayerCombo(w_.rs.settings, *cboPlayers);
  const QString current = platform::ToQt(ReadSetting(w_.rs.settings, sb::CurrentPlayer));
  // The match is exact and case-sensitive; if the name is not in the list, the combo box keeps the
  // state FillPlayerCombo left it in.
  const int index = cboPlayers->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) {
    const QSignalBlocker block(cboPlayers);
    cboPlayers->setCurrentIndex(index);
  }
}

void TfrmOpenGame::SetIcon(QLabel* label, const std::string& name, bool whiteTransparent) {
  if (name.empty()) return;  // another class leaves the icon as it was
  QImage picture;
  LoadResBitmap(w_.rs.state, picture, name);
  QPixmap pixmap = QPixmap::fromImage(picture);
  if (whiteTransparent && !picture.isNull())
    pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(qRgb(255, 255, 255))));
  label->setPixmap(pixmap);
}

void TfrmOpenGame::ShowGameDescription() {
  const int code = SelectedCode();
  if (code < 0) {
    pnlDescGame->hide();
    pnlDesc1->show();
    pnlDesc2->show();
    for (QWidget* c : {static_cast<QWidget*>(chkPreview), static_cast<QWidget*>(btnOK),
                       static_cast<QWidget*>(btnRules)})
      c->setEnabled(false);
    mnuRightClickRules->setEnabled(false);
    return;
  }
  // A game selected while the form is hidden needs no panel yet; FormShow calls this method again
  // when the form appears.
  if (!isVisible()) return;
  w_.BeginBusyCursor();
  pnlDesc1->hide();
  pnlDesc2->hide();
  pnlDescGame->show();
  lblGameName->setText(platform::ToQt(SelectedText()));
  // Has one place more than the description uses, to match kDescriptionRows, whose last entry is
  // -1.
  std::array<int, 9> values{};
  ReadGameParamsForGame(w_.rs.gamesCatalog, code, kDescriptionRows, values);
  const GameDescription d = DescribeGame({values[0], values[1], values[2], values[3], values[4], values[5],
                                          values[6], values[7]});
  lblDecks->setText(platform::ToQt(d.decks));
  lblGameTime->setText(platform::ToQt(d.gameTime));
  lblDiffRules->setText(platform::ToQt(d.difficulty));
  lblSkill->setText(platform::ToQt(d.skill));
  lblDiffWin->setText(platform::ToQt(d.chance));
  lblRedeal->setText(platform::ToQt(d.redeals));
  SetIcon(imgGameTime, d.timeIcon, false);
  SetIcon(imgDifficult, d.difficultyIcon, false);
  SetIcon(imgWinning, d.chanceIcon, false);
  SetIcon(imgSkill, d.skillIcon, true);
  chkPreview->setEnabled(true);
  btnOK->setEnabled(true);
  btnRules->setEnabled(true);
  mnuRightClickRules->setEnabled(true);
  ShowGamePreview(code);
  w_.EndBusyCursor();
}

void TfrmOpenGame::ClearPreview() {
  // The copy shares its pixels until it is written to; fill detaches it first, so the stored
  // backdrop stays intact.
  QImage image = previewBackdrop_;
  if (ScreenColorCount() <= 256) image.fill(platform::ToQColor(kClGreen));
  imgGame->setPixmap(QPixmap::fromImage(image));
}

void TfrmOpenGame::ShowGamePreview(int game) {
  if (!chkPreview->isChecked() || game < 0) return;
  QImage picture;
  // The resource name carries the number in four digits: game 12 loads GAME0012. If nothing loads,
  // the bare backdrop is shown.
  LoadResBitmap(w_.rs.state, picture, "GAME" + IntToZeroPadded(game, 4));
  QImage image = previewBackdrop_.copy();
  platform::Canvas canvas(image);
  if (ScreenColorCount() <= 256) canvas.FillRect(canvas.Bounds(), kClGreen);
  if (!picture.isNull()) {
    // The picture's top-left pixel gives the colour to leave out, so the backdrop shows through
    // wherever that colour occurs.
    const platform::TColor key = platform::FromQColor(QColor(picture.pixel(0, 0)));
    canvas.DrawTransparent((kPreviewWidth - picture.width()) / 2, 0, picture, key);
  }
  imgGame->setPixmap(QPixmap::fromImage(image));
}

void TfrmOpenGame::showEvent(QShowEvent* event) {
  C_TAdvancedForm::showEvent(event);
  FormShow();
}

void TfrmOpenGame::FormShow() {
  w_.BeginBusyCursor();
  // The category and the current game are selected on the first showing alone; later showings keep
  // what the user left selected. A remembered category that is not in the tree falls back to the
  // one with all games.
  if (firstShowing_) {
    firstShowing_ = false;
    QTreeWidgetItem* category = CategoryNode(rememberedCategory_);
    if (!category) category = CategoryNode(kCategoryAllGames);
    FillCategoryNode(category, ReadSettingNumber(w_.rs.settings, sb::GameNumber, -1));
    if (category) category->setExpanded(true);
  }
  // Enabled only after the filling, so the handler for selection changes stayed quiet; the
  // description is therefore refreshed explicitly on the next line.
  trvGames->setEnabled(true);
  ShowGameDescription();
  trvGames->setFocus();
  SelectCurrentPlayer();
  w_.EndBusyCursor();
}

void TfrmOpenGame::btnOKClick() {
  QTreeWidgetItem* item = trvGames->currentItem();
  const int code = StateIndex(item);
  if (!item || code < 0) {
    ShowInfoMessage("Open a game");
    trvGames->setFocus();
    return;
  }
  // A failed check returns before anything is written, so the dialog stays open with the stored
  // choice unchanged.
  if (!CheckGameScreenSize(w_.rs.gamesCatalog, int16_t(code))) return;
  platform::IniFile file = SettingsFile(w_.rs.settings);
  const int treeNum = item->parent() ? StateIndex(item->parent()) : kCategoryAllGames;
  WriteGameChoice(file, code, SelectedText(), treeNum, AbsoluteIndex(item));
  file.WriteString(ini::Preference, "Open_Show_Won_Lost", chkWonLost->isChecked() ? "Y" : "N");
  // Hiding first lets the main window repaint without the dialog over it before the modal loop
  // ends.
  hide();
  w_.repaint();
  GameChosen = true;
  SetModalResult(platform::mrOk);
}

void TfrmOpenGame::btnRulesClick() {
  const int code = SelectedCode();
  if (code < 0) ShowInfoMessage("Select a game");
  else ShowRulesHelp(w_.rs, code);
  trvGames->setFocus();
}

void TfrmOpenGame::btnOpenClick() {
  hide();
  w_.repaint();
  if (GetStateFlag(w_.rs.state, GameRunningFlag)) SetModalResult(platform::mrCancel);
  else show();
}

void TfrmOpenGame::FormClose() {
  if (ReadSettingNumber(w_.rs.settings, sb::GameNumber, -1) < 0) w_.EnableGameCommands(false);
  // The dialog is hidden and the window repainted before the selected cards are redrawn, since a
  // later repaint could paint over them.
  hide();
  w_.repaint();
  DrawContext& dc = w_.Engine().dc;
  platform::Canvas back = dc.Back();
  RedrawSelectedCards(dc, back, false);
  platform::Canvas screen = dc.Screen();
  RedrawSelectedCards(dc, screen, true);
}

// The search goes by object name among the main window's direct children. Changing the name or the
// parent given in the constructor would make GameChooser build a second form.
TfrmOpenGame* ExistingGameChooser(TfrmMain& w) {
  return w.findChild<TfrmOpenGame*>("frmOpenGame", Qt::FindDirectChildrenOnly);
}

TfrmOpenGame& GameChooser(TfrmMain& w) {
  if (TfrmOpenGame* existing = ExistingGameChooser(w)) return *existing;
  return *new TfrmOpenGame(w);  // owned by the main window
}

std::optional<ShellHooks::ChosenGame> ShowGameChooser(TfrmMain& w) {
  if (w.Closed()) return std::nullopt;
  TfrmOpenGame& chooser = GameChooser(w);
  // The form outlives a showing, so the mark is cleared first; a leftover true would turn a later
  // Cancel into a choice.
  chooser.GameChosen = false;
  chooser.ShowModal();
  if (!chooser.GameChosen) return std::nullopt;
  chooser.GameChosen = false;
  return ShellHooks::ChosenGame{chooser.SelectedCode(), chooser.SelectedText(),
                                platform::FromQt(chooser.cboPlayers->currentText()).value_or("")};
}
