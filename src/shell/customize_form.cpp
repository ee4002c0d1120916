/*
 * Runs the Customize dialog, which previews card backs and backgrounds and applies the choice to
 * the table. The constructor builds the controls, and FormShow later saves the current look and
 * loads the stored values. Selecting a tree node paints into the sample images, which ShowSamples
 * copies to the labels. OK writes the choice to the settings buffer and the settings file and
 * clears cancelled_. FormClose reads that flag: it first puts the saved look back if the dialog
 * was cancelled, then reloads and repaints the table.
 */
#include "shell/customize_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/helpers.h"
#include "core/resources.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "platform/busy_cursor.h"
#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/help.h"
#include "platform/ini_file.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "presentation/card_drawing.h"
#include "presentation/card_images.h"
#include "presentation/table_marks.h"
#include "shell/game_switching.h"
#include "shell/main_window.h"
#include "shell/table_widget.h"

namespace {

using platform::TColor;

// These index kTreeImages and, in FillImageList, the icons loaded from it, so the order of the
// names must agree with them.
constexpr int kImageClosedGroup = 0, kImageOpenGroup = 1, kImageBack = 2, kImageBackground = 3;
constexpr const char* kTreeImages[] = {"TREE1", "TREE2", "N_TREE3", "N_TREE4", "N_TREE5"};
constexpr TColor kTreeImageMask = 128;  // maroon
constexpr int kDefaultTableCursor = 10;

// One leaf of a tree. Group nodes have no entry of their own: Fill makes them by name, so entries
// that share a group text end up under the same node.
struct Entry {
  const char* group;
  const char* subgroup;  // nullptr: the entry is the group's child
  const char* text;
  // The number kept in the leaf. It must not be 0, which is what group nodes carry.
  int state;
};

const Entry kBacks[] = {
    {"Animals", nullptr, "Tropical fish", 19}, {"Children", nullptr, "Snowman", 3},
    {"Classics", nullptr, "Classic blue", 7},  {"Famous pictures", nullptr, "Quirevo", 1},
    {"Flowers", nullptr, "Roses", 14},         {"Geometric", nullptr, "Plaiting 1", 11},
    {"Geometric", nullptr, "Plaiting 2", 6},   {"Nature", nullptr, "Lake", 20},
};

// The state is either a picture number or a colour value. The two are told apart by size alone:
// above kLastPictureNode it is a colour, as with 32768 for "Green". A colour with a small value
// would be taken for a picture or the default.
const Entry kBackgrounds[] = {
    {"Colors", nullptr, "Blue", 16711680},
    {"Colors", nullptr, "Green", 32768},
    {"Colors", nullptr, "Navy", 8388608},
    {"Colors", nullptr, "Olive", 32896},
    {"Colors", nullptr, "Teal", 8421376},
    {"Colors", nullptr, "White", 16777215},
    {"Over 256 colors", "Marbles", "Marble 1", 263},
    {"Over 256 colors", "Metal", "Metal gold", 287},
    {"Over 256 colors", "Nature", "Meadow", 324},
    {"Over 256 colors", "Patterns", "Pattern 1", 302},
    {"Over 256 colors", "Tissue", "Moquette 1", 296},
    {"Over 256 colors", "Walls", "Brick wall 1", 304},
    {"Over 256 colors", "Wood", "Parquet", 311},
    {"Under 256 colors", "Geometricals", "Moquette", 102},
};

QString Q(const char* s) { return platform::ToQt(s); }
std::string YN(bool on) { return on ? "Y" : "N"; }
// Without this overload a check box pointer would convert to bool, and YN would give "Y" whether
// or not the box is ticked.
std::string YN(const QCheckBox* box) { return YN(box->isChecked()); }

// No item gives 0, the same as a group node. Use SelectedState where the two must be told apart.
int StateOf(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toInt() : 0; }

// The child of the parent (or top-level node) with the text, made when missing.
QTreeWidgetItem* Child(QTreeWidget& tree, QTreeWidgetItem* parent, const char* text) {
  const int count = parent ? parent->childCount() : tree.topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* c = parent ? parent->child(i) : tree.topLevelItem(i);
    if (c->text(0) == Q(text)) return c;
  }
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
  item->setText(0, Q(text));
  // State 0 marks a group. As a background it stands for the default; as a card back it counts as
  // no choice.
  item->setData(0, Qt::UserRole, 0);
  return item;
}

// Each level in the order of its texts without regard to case, as the trees sort.
void SortLevel(QTreeWidget& tree, QTreeWidgetItem* parent) {
  // The level is emptied first, taking item 0 until none is left, then refilled in order. Items
  // taken out keep their own children, which the recursive call sorts once the item is back in the
  // tree.
  std::vector<QTreeWidgetItem*> items;
  while (parent ? parent->childCount() > 0 : tree.topLevelItemCount() > 0)
    items.push_back(parent ? parent->takeChild(0) : tree.takeTopLevelItem(0));
  // A stable sort leaves texts that differ only in case in the order of the entry table.
  std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
  });
  for (QTreeWidgetItem* item : items) {
    if (parent) parent->addChild(item);
    else tree.addTopLevelItem(item);
    SortLevel(tree, item);
  }
}

// Groups are found or made as the entries come, so the table needs no particular order. "Marble 1"
// first gets "Over 256 colors" at the top level, then "Marbles" below it, then its own leaf. One
// sort at the end covers the whole tree.
void Fill(QTreeWidget& tree, const Entry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Entry& e = entries[i];
    QTreeWidgetItem* group = Child(tree, nullptr, e.group);
    if (e.subgroup) group = Child(tree, group, e.subgroup);
    auto* leaf = new QTreeWidgetItem(group);
    leaf->setText(0, Q(e.text));
    leaf->setData(0, Qt::UserRole, e.state);
  }
  SortLevel(tree, nullptr);
}

// Every node in tree order (pre-order).
std::vector<QTreeWidgetItem*> Nodes(const QTreeWidget& tree) {
  std::vector<QTreeWidgetItem*> out;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
    out.push_back(item);
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
  };
  for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i));
  return out;
}

QTreeWidget* MakeTree(QWidget* parent, const char* name) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  return tree;
}

QCheckBox* Check(QWidget* parent, const char* text, int x, int y, const char* name, int w = 150) {
  auto* box = new QCheckBox(Q(text), parent);
  box->setObjectName(name);
  box->setGeometry(x, y, w, 18);
  return box;
}

QLabel* Sample(QWidget* parent, int x, int y, int w, int h, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(x, y, w, h);
  return label;
}

QFrame* LoweredPanel(QWidget* parent, int x, int y, int w, int h) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  // The border is one pixel wide, so a sample starts at 1, 1 and is two pixels smaller than its
  // panel: 130 by 162 inside 132 by 164.
  panel->setLineWidth(1);
  panel->setGeometry(x, y, w, h);
  return panel;
}

// The decorative pictures of the General and Sounds pages.
QImage ToolbarPicture() {
  QImage img(112, 64, QImage::Format_RGB32);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  p.setPen(QColor(128, 128, 128));
  // With a one-pixel pen, drawRect covers one pixel more than the given width and height, so 111
  // by 63 frames the full 112 by 64 picture. The buttons below are narrowed by one for the same
  // reason.
  p.drawRect(0, 0, 111, 63);
  const QColor colours[] = {QColor(0, 96, 0), QColor(0, 0, 160), QColor(160, 0, 0), QColor(0, 128, 128)};
  for (int i = 0; i < 4; ++i) {
    // The buttons start at 6, 32, 58 and 84. The last one ends at 106, level with the right edge
    // of the time strip, which is 6 + 100.
    const QRect button(6 + i * 26, 8, 22, 22);
    p.fillRect(button, Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(button.adjusted(0, 0, -1, -1));
    p.fillRect(button.adjusted(5, 5, -5, -5), colours[i]);
  }
  p.fillRect(6, 40, 100, 16, QColor(0, 96, 0));
  p.setPen(Qt::white);
  p.drawText(QRect(6, 40, 100, 16), Qt::AlignCenter, "0:00:00");
  return img;
}

QImage SpeakerPicture() {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(40, 40, 40));
  p.setPen(Qt::NoPen);
  p.drawRect(10, 24, 12, 16);
  p.drawPolygon(QPolygon({QPoint(22, 24), QPoint(36, 12), QPoint(36, 52), QPoint(22, 40)}));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 40, 40), 3));
  // Qt counts arc angles in sixteenths of a degree. Starting at -60 and sweeping 120 degrees gives
  // a wave centred on the right-hand side of the speaker.
  p.drawArc(QRect(30, 20, 16, 24), -60 * 16, 120 * 16);
  p.drawArc(QRect(30, 12, 26, 40), -60 * 16, 120 * 16);
  return img;
}

QLabel* Picture(QWidget* parent, const QImage& image, int x, int y) {
  auto* label = new QLabel(parent);
  label->setGeometry(x, y, image.width(), image.height());
  label->setPixmap(QPixmap::fromImage(image));
  return label;
}

}  // namespace

void ApplyTableCursorSetting(TfrmMain& w) {
  const int cursor = ReadSettingNumber(w.rs.settings, sb::TableCursor, kDefaultTableCursor);
  // The default number means the table has no cursor of its own. Unsetting it lets the widget take
  // its parent's cursor again, also after another number was in force.
  if (cursor == kDefaultTableCursor) w.imgSfondo->unsetCursor();
  else w.imgSfondo->setCursor(platform::CursorFor(cursor));
}

TfrmCustomize_Pellaro::TfrmCustomize_Pellaro(TfrmMain& w) : C_TAdvancedForm(&w), w_(w) {
  setObjectName("frmCustomize_Pellaro");
  setWindowTitle(Q("Customize"));
  SetFixedClientSize(*this, kClientWidth, kClientHeight);
  SetHelpContext(kHelpContext);
  setFont(DesignFont());

  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName("TabbedNotebook1");
  TabbedNotebook1->setGeometry(6, 6, 388, 254);

  // General
  auto* general = new QWidget;
  auto* grpToolbar = new QGroupBox(Q("Toolbar "), general);
  grpToolbar->setGeometry(8, 6, 364, 100);
  Picture(grpToolbar, ToolbarPicture(), 12, 24);
  grpButtons = new QGroupBox(Q("Buttons "), grpToolbar);
  grpButtons->setObjectName("grpButtons");
  grpButtons->setGeometry(136, 16, 216, 74);
  chkTBLargeIcons = Check(grpButtons, "&Large buttons", 10, 20, "chkTBLargeIcons");
  chkTBFlatBtn = Check(grpButtons, "&Flat buttons", 10, 42, "chkTBFlatBtn");
  // This group lies at the same place as the time options below, so just one of them can be
  // visible. Its hidden boxes are still loaded in FormShow and read in btnOKClick, which carries
  // the stored toolbar choices through an OK.
  grpButtons->hide();
  auto* grpTime = new QGroupBox(Q("Time / Scores options"), grpToolbar);
  grpTime->setGeometry(136, 16, 216, 74);
  chkShowTime = Check(grpTime, "Show &time", 10, 22, "chkShowTime");
  chkShowScore = Check(grpTime, "Show sco&re", 10, 44, "chkShowScore");
  auto* grpShow = new QGroupBox(Q("Show "), general);
  grpShow->setGeometry(8, 114, 364, 100);
  chkConfirmQuitGame = Check(grpShow, "C&onfirm quit game", 12, 24, "chkConfirmQuitGame", 200);
  chkConfirmOnExit = Check(grpShow, "Confirm on e&xit", 12, 48, "chkConfirmOnExit", 200);
  chkWinningAnimation = Check(grpShow, "&Winning animation", 12, 72, "chkWinningAnimation", 200);
  // The box is hidden and FormShow does not load it, so this tick is what btnOKClick writes as
  // "Winning_Animation".
  chkWinningAnimation->setChecked(true);
  chkWinningAnimation->hide();
  TabbedNotebook1->addTab(general, Q("&General"));

  // Decks
  auto* decks = new QWidget;
  auto* selectBack = new QLabel(Q("Select a card back:"), decks);
  selectBack->setGeometry(8, 6, 200, 16);
  trvCardBack = MakeTree(decks, "trvCardBack");
  trvCardBack->setGeometry(8, 24, 200, 192);
  auto* grpDecks = new QGroupBox(decks);
  grpDecks->setGeometry(216, 4, 156, 212);
  lblDecks = new QLabel(Q("Sample "), grpDecks);
  lblDecks->setObjectName("lblDecks");
  lblDecks->setGeometry(10, 12, 140, 16);
  QFrame* deckPanel = LoweredPanel(grpDecks, 12, 36, 132, 164);
  imgSfondoEsempio2 = Sample(deckPanel, 1, 1, 130, 162, "imgSfondoEsempio2");
  // Created after the background sample in the same panel, so Qt stacks the card back on top of
  // it.
  imgDorsoEsempio = Sample(deckPanel, kBackSampleX, kBackSampleY, kBackSampleWidth, kBackSampleHeight, "imgDorsoEsempio");
  TabbedNotebook1->addTab(decks, Q("&Decks  "));

  // Backgrounds
  auto* backgrounds = new QWidget;
  auto* selectBackground = new QLabel(Q("Select a background:"), backgrounds);
  selectBackground->setGeometry(8, 6, 200, 16);
  trvBackGround = MakeTree(backgrounds, "trvBackGround");
  trvBackGround->setGeometry(8, 24, 200, 192);
  auto* grpBackground = new QGroupBox(backgrounds);
  grpBackground->setGeometry(216, 4, 156, 212);
  lblBackGround = new QLabel(grpBackground);
  lblBackGround->setObjectName("lblBackGround");
  lblBackGround->setGeometry(10, 12, 140, 16);
  chkFadeBackground = Check(grpBackground, "&Fade background", 10, 32, "chkFadeBackground", 140);
  QFrame* backgroundPanel = LoweredPanel(grpBackground, 12, 56, 132, 144);
  imgSfondoEsempio = Sample(backgroundPanel, 1, 1, 130, 142, "imgSfondoEsempio");
  TabbedNotebook1->addTab(backgrounds, Q("&Backgrounds"));

  // Sounds
  auto* sounds = new QWidget;
  Picture(sounds, SpeakerPicture(), 20, 20);
  // The caption is the reverse of the setting: a tick means sounds are off. FormShow ticks the box
  // when the setting is not "Y", and btnOKClick stores "N" for a tick.
  chkSoundsEnabled = Check(sounds, "Disable all &sounds", 100, 42, "chkSoundsEnabled", 200);
  TabbedNotebook1->addTab(sounds, Q("&Sounds"));

  btnOK = new QPushButton(Q("OK"), this);
  btnOK->setObjectName("btnOK");
  btnOK->setGeometry(164, 268, 75, 25);
  btnOK->setDefault(true);
  btnAnnulla = new QPushButton(Q("Cancel"), this);
  btnAnnulla->setObjectName("btnAnnulla");
  btnAnnulla->setGeometry(245, 268, 75, 25);
  // Without auto-default, Cancel does not take over the Enter key from OK when it has the focus.
  // The same goes for the help button.
  btnAnnulla->setAutoDefault(false);
  btnAiuto = new QPushButton(Q("&?"), this);
  btnAiuto->setObjectName("btnAiuto");
  btnAiuto->setGeometry(326, 268, 68, 25);
  btnAiuto->setAutoDefault(false);

  // The trees are filled before the signals are connected, so no change handler runs on a
  // half-built tree.
  BuildTrees();

  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnAnnulla, &QPushButton::clicked, this, [this] { btnAnnullaClick(); });
  connect(btnAiuto, &QPushButton::clicked, this, [this] { btnAiutoClick(); });
  // This signal also fires when code changes the current item. The selections FormShow makes
  // therefore run the two change handlers, which is how the background's name first reaches its
  // label.
  connect(trvCardBack, &QTreeWidget::currentItemChanged, this, [this] { trvCardBackChange(); });
  connect(trvBackGround, &QTreeWidget::currentItemChanged, this, [this] { trvBackGroundChange(); });
  // Unlike a toggle signal, clicked is not sent by setChecked, so loading the stored value in
  // FormShow does not start a repaint.
  connect(chkFadeBackground, &QCheckBox::clicked, this, [this] { chkFadeBackgroundClick(); });
  connect(TabbedNotebook1, &QTabWidget::currentChanged, this, [this] { TabbedNotebook1Change(); });
  // Both trees take their folder icons from properties of trvCardBack, which FillImageList sets. A
  // group opened before that gets its proper icon there, from its expanded state.
  for (QTreeWidget* tree : {trvCardBack, trvBackGround}) {
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
      item->setIcon(0, trvCardBack->property("openIcon").value<QIcon>());
    });
    connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
      item->setIcon(0, trvCardBack->property("closedIcon").value<QIcon>());
    });
  }
  FormCreated();
}

void TfrmCustomize_Pellaro::BuildTrees() {
  Fill(*trvCardBack, kBacks, std::size(kBacks));
  Fill(*trvBackGround, kBackgrounds, std::size(kBackgrounds));
}

// An empty result means that no node is selected, whereas 0 means a group is. Saving depends on
// the difference: no node keeps the stored background, a group chooses the default.
std::optional<int> TfrmCustomize_Pellaro::SelectedState(const QTreeWidget& tree) {
  const QTreeWidgetItem* item = tree.currentItem();
  if (!item) return std::nullopt;
  return StateOf(item);
}

namespace {
// Selects the node and opens the groups above it, so that the selection shows.
void SelectNode(QTreeWidget& tree, QTreeWidgetItem* item) {
  for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
  tree.setCurrentItem(item);
  tree.scrollToItem(item);
}
}  // namespace

// Takes the first match in tree order and leaves the selection alone if there is none. Since
// groups carry 0, asking for 0 selects the first group, which happens in the card back tree when
// no back number is stored.
bool TfrmCustomize_Pellaro::SelectState(QTreeWidget& tree, int state) {
  for (QTreeWidgetItem* item : Nodes(tree))
    if (StateOf(item) == state) {
      SelectNode(tree, item);
      return true;
    }
  return false;
}

void TfrmCustomize_Pellaro::FillImageList() {
  std::vector<QIcon> icons;
  for (const char* name : kTreeImages) {
    QImage picture;
    LoadResBitmap(w_.rs.state, picture, name);
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Pixels in the mask colour become transparent. A null picture skips the mask but still adds
    // an icon, so that the indexes of the later icons stay right.
    if (!picture.isNull())
      pixmap.setMask(pixmap.createMaskFromColor(platform::ToQColor(kTreeImageMask), Qt::MaskInColor));
    icons.emplace_back(pixmap);
  }
  trvCardBack->setProperty("closedIcon", icons[kImageClosedGroup]);
  trvCardBack->setProperty("openIcon", icons[kImageOpenGroup]);
  for (QTreeWidget* tree : {trvCardBack, trvBackGround})
    for (QTreeWidgetItem* item : Nodes(*tree)) {
      if (item->childCount() > 0)
        item->setIcon(0, icons[size_t(item->isExpanded() ? kImageOpenGroup : kImageClosedGroup)]);
      else
        item->setIcon(0, icons[size_t(tree == trvCardBack ? kImageBack : kImageBackground)]);
    }
}

void TfrmCustomize_Pellaro::showEvent(QShowEvent* event) {
  C_TAdvancedForm::showEvent(event);
  // Qt can send more than one show event to a window. Loading the controls again would discard the
  // user's changes and replace the saved look.
  if (!shown_) FormShow();
}

void TfrmCustomize_Pellaro::FormShow() {
  shown_ = true;
  platform::BusyCursor busy;
  const SettingsBuffer& s = w_.rs.settings;
  // Closing counts as a cancel until btnOKClick says otherwise, so a dialog closed by other means
  // than its buttons is undone as well.
  cancelled_ = true;
  // The values go into saved_ by position, so their order must match the order of its fields. They
  // are read before the previews start, because ShowCardBackPreview changes the card size letter
  // for a while.
  saved_ = {ReadSetting(s, sb::CardSizeLetter),     ReadSetting(s, sb::CardSetNumber),
            ReadSetting(s, sb::FadeBackground),     ReadSetting(s, sb::DeckBackNumber),
            ReadSetting(s, sb::BackgroundPicture),  ReadSetting(s, sb::BackgroundColor),
            ReadSetting(s, sb::BackgroundFixedColor), ReadSetting(s, sb::BackgroundDefault),
            ReadSetting(s, sb::UntidyPiles)};
  // Set before any sample is painted, since PaintColorSample reads this box to decide on the
  // gradient.
  chkFadeBackground->setChecked(saved_.fadeBackground == "Y");
  SelectState(*trvCardBack, ReadSettingNumber(s, sb::DeckBackNumber, 0));

  backgroundSample = QImage(imgSfondoEsempio->size(), QImage::Format_RGB32);
  backgroundSample.fill(Qt::white);
  const TColor colour = ReadSettingNumber(s, sb::BackgroundColor, 0);
  const TColor fixed = ReadSettingNumber(s, sb::BackgroundFixedColor, 0);
  const int picture = ReadSettingNumber(s, sb::BackgroundPicture, 0);
  // A stored 0 counts as no colour chosen, and the button face colour stands in for it.
  userColour_ = colour != 0 ? colour : platform::kButtonFace;
  // More than one of these settings can be filled, so the order of the tests decides: the default
  // flag, then the fixed colour, then the picture, and the user's colour if none of them applies.
  if (saved_.backgroundDefault == "Y") {
    PaintKindSample(backgroundSample, kBackgroundDefault);
    const std::vector<QTreeWidgetItem*> nodes = Nodes(*trvBackGround);
    if (nodes.size() > 1) SelectNode(*trvBackGround, nodes[1]);
  } else if (fixed != 0) {
    PaintColorSample(backgroundSample, fixed);
    SelectState(*trvBackGround, fixed);
  } else if (picture != 0) {
    PaintKindSample(backgroundSample, picture);
    SelectState(*trvBackGround, picture);
  } else {
    PaintColorSample(backgroundSample, userColour_);
    SelectState(*trvBackGround, kUserColourNode);
  }
  // With the selection made, this creates the Decks page's background image and paints it to
  // match.
  RefreshSamples(false);
  ShowCardBackPreview();
  chkSoundsEnabled->setChecked(ReadSetting(s, sb::SoundsEnabled) != "Y");

  FillImageList();
  const platform::IniFile file = SettingsFile(s);
  // These three need an exact "Y" to be ticked, and the last argument applies when the key is
  // missing. The three boxes read from the settings buffer below work the other way round:
  // anything but "N" ticks them.
  chkTBLargeIcons->setChecked(file.ReadString(ini::Preference, "ToolBar_Large", "N") == "Y");
  chkTBFlatBtn->setChecked(file.ReadString(ini::Preference, "ToolBar_Flat", "Y") == "Y");
  chkConfirmOnExit->setChecked(file.ReadString(ini::Preference, "ConfirmQuit", "N") == "Y");
  chkShowTime->setChecked(ReadSetting(s, sb::ShowTime) != "N");
  chkShowScore->setChecked(ReadSetting(s, sb::ShowScore) != "N");
  chkConfirmQuitGame->setChecked(ReadSetting(s, sb::QuitGameConfirm) != "N");
}

void TfrmCustomize_Pellaro::PaintColorSample(QImage& image, TColor colour) {
  platform::Canvas canvas(image);
  const platform::Rect all{0, 0, image.width(), image.height()};
  const TColor rgb = platform::ColorToRGB(colour);
  canvas.FillRect(all, rgb);
  // Fading runs from the colour at the top to black at the bottom. On a screen with 256 colours or
  // fewer the sample stays flat even if the box is ticked.
  if (chkFadeBackground->isChecked() && ScreenColorCount() > 256) FillVerticalGradient(canvas, all, rgb, platform::kBlack);
  ShowSamples();
}

// A background kind painted as a sample: groups (0 or less) the default, else a picture.
void TfrmCustomize_Pellaro::PaintKindSample(QImage& image, int kind) {
  DrawContext& dc = w_.Engine().dc;
  platform::Canvas canvas(image);
  PaintBackgroundKind(dc, canvas, std::max(kind, kBackgroundDefault), 0, 0, true, "");
  ShowSamples();
}

// The labels hold copies, so a change to a sample image is not visible until this runs. An image
// not made yet is null and leaves its label empty.
void TfrmCustomize_Pellaro::ShowSamples() {
  imgSfondoEsempio->setPixmap(QPixmap::fromImage(backgroundSample));
  imgSfondoEsempio2->setPixmap(QPixmap::fromImage(backgroundSample2));
  imgDorsoEsempio->setPixmap(QPixmap::fromImage(backSample));
}

void TfrmCustomize_Pellaro::trvBackGroundChange() {
  platform::BusyCursor busy;
  // Repaints the sample on the Backgrounds page. The one on the Decks page follows when the user
  // changes the tab, through RefreshSamples.
  ShowBackgroundPreview();
  const QTreeWidgetItem* item = trvBackGround->currentItem();
  lblBackGround->setText(item ? item->text(0) : QString());
}

void TfrmCustomize_Pellaro::ShowBackgroundPreview() {
  const int s = SelectedState(*trvBackGround).value_or(0);
  const QSize size = imgSfondoEsempio->size();
  if (backgroundSample.size() != size) backgroundSample = QImage(size, QImage::Format_RGB32);
  // Colours have to be tested first: 32768 is also above 500 and would otherwise be painted as a
  // whole-screen picture. A picture such as 304, a group or no selection falls through to
  // PaintKindSample.
  if (s > kLastPictureNode) {
    PaintColorSample(backgroundSample, s);
  } else if (s >= 500) {
    // A whole-screen picture, scaled into the sample.
    const platform::ScreenInfo screen = platform::GetScreen();
    const int top = w_.MainToolBarBottom().value_or(0);
    // The copy has the size of the table area below the toolbar: a screen height of 768 with the
    // toolbar ending at 40 gives 728 rows. Painting on a copy leaves the back buffer untouched,
    // and the minimum of 1 keeps the image from having no rows.
    QImage whole = w_.Engine().dc.pics.BackBuffer.copy(0, 0, screen.width, std::max(1, screen.height - top));
    platform::Canvas canvas(whole);
    PaintBackgroundKind(w_.Engine().dc, canvas, s, 0, 0, true, "");
    backgroundSample = whole.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ShowSamples();
  } else if (s == kUserColourNode) {
    PaintColorSample(backgroundSample, userColour_);
  } else {
    PaintKindSample(backgroundSample, s);
  }
}

void TfrmCustomize_Pellaro::chkFadeBackgroundClick() {
  const std::optional<int> s = SelectedState(*trvBackGround);
  // Fading is applied to plain colours, so for a picture, a group or no selection the click
  // changes nothing in the samples.
  if (!s || (*s != kUserColourNode && *s <= kLastPictureNode)) return;
  PaintColorSample(backgroundSample, *s == kUserColourNode ? userColour_ : *s);
  RefreshSamples(true);
}

void TfrmCustomize_Pellaro::TabbedNotebook1Change() { RefreshSamples(false); }

// Brings the Decks page's background in line with the selected one. With keepSize the existing
// images are painted over; otherwise the Decks image is made anew and the other one just if its
// size is wrong.
void TfrmCustomize_Pellaro::RefreshSamples(bool keepSize) {
  if (!keepSize || backgroundSample.isNull()) {
    if (backgroundSample.size() != imgSfondoEsempio->size())
      backgroundSample = QImage(imgSfondoEsempio->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the branches below have to paint it before it is
    // shown.
    backgroundSample2 = QImage(imgSfondoEsempio2->size(), QImage::Format_RGB32);
  }
  const int s = SelectedState(*trvBackGround).value_or(0);
  // With nothing selected s is 0 as well. Testing the selection itself sends that case on to the
  // default background.
  if (SelectedState(*trvBackGround) && (s == kUserColourNode || s > kLastPictureNode)) {
    const TColor colour = s == kUserColourNode ? userColour_ : s;
    PaintColorSample(backgroundSample, colour);
    PaintColorSample(backgroundSample2, colour);
  } else if (s < 500) {
    // The default or a tiled picture: painted at the Decks sample's own (taller) size, so the
    // tiles go on without a seam.
    PaintKindSample(backgroundSample2, s);
  } else {
    // A whole-screen picture is not painted again but taken from the scaled Backgrounds sample.
    // That one is 142 rows high and this one 162, so the last 20 rows stay white.
    backgroundSample2.fill(Qt::white);
    QPainter p(&backgroundSample2);
    p.drawImage(0, 0, backgroundSample);
  }
  // The back's corners show the sample's background.
  ShowCardBackPreview();
}

void TfrmCustomize_Pellaro::trvCardBackChange() {
  // Moving to a group keeps the last card back and its name on show.
  if (SelectedState(*trvCardBack).value_or(0) > 0) ShowCardBackPreview();
}

void TfrmCustomize_Pellaro::ShowCardBackPreview() {
  const QTreeWidgetItem* item = trvCardBack->currentItem();
  const int state = StateOf(item);
  if (!item || state == 0) return;
  platform::BusyCursor busy;
  SettingsBuffer& s = w_.rs.settings;
  const std::string letter = ReadSetting(s, sb::CardSizeLetter);
  // The card size letter is "B" just while the sample is made, and the last line puts the old one
  // back. A return added in between would leave the setting changed.
  WriteSetting(s, sb::CardSizeLetter, "B");
  QImage back;
  // The number is padded to three digits to form the resource name: 19 gives "DB019".
  LoadResBitmap(w_.rs.state, back, "DB" + IntToZeroPadded(state, 3));
  if (!back.isNull()) {
    back = back.convertToFormat(QImage::Format_RGB32);
    // The first call comes from the selection in FormShow, before RefreshSamples has made this
    // image, and then the corners are left as loaded.
    if (!backgroundSample2.isNull()) {
      platform::Canvas from(backgroundSample2);
      platform::Canvas to(back);
      // The first rectangle is the part of the background that the card back covers, the second
      // the whole back. Both are given as left, top, right and bottom, hence the sums.
      CopyAllCorners(w_.Engine().dc, from,
                     {kBackSampleX, kBackSampleY, kBackSampleX + kBackSampleWidth, kBackSampleY + kBackSampleHeight},
                     to, {0, 0, back.width(), back.height()});
    }
  }
  lblDecks->setText(item->text(0));
  // If the resource could not be loaded the image is null here, which blanks the sample.
  backSample = back;
  ShowSamples();
  WriteSetting(s, sb::CardSizeLetter, letter);
}

void TfrmCustomize_Pellaro::btnAiutoClick() { platform::HelpContext(kHelpContext); }

void TfrmCustomize_Pellaro::btnAnnullaClick() {
  cancelled_ = true;
  Close();
}

// Stores the choice twice: in the settings buffer, which the running program reads, and in the
// settings file. The table is not redrawn here; ApplyTableLook does that when the form closes.
void TfrmCustomize_Pellaro::btnOKClick() {
  SettingsBuffer& s = w_.rs.settings;
  const std::string sounds = chkSoundsEnabled->isChecked() ? "N" : "Y";
  // Tells FormClose to keep the new look instead of restoring the saved one.
  cancelled_ = false;
  platform::IniFile file = SettingsFile(s);
  file.WriteString(ini::Preference, "Sounds_Enabled", sounds);

  const std::optional<int> back = SelectedState(*trvCardBack);
  // With a group or nothing selected the old back number stays. The buffer takes three digits,
  // "019" for 19, while the file gets the plain integer read back from it, so both hold the same
  // back.
  if (back && *back > 0) WriteSetting(s, sb::DeckBackNumber, IntToZeroPadded(*back, 3));
  file.WriteInteger(ini::Preference, "Back_Card", ReadSettingNumber(s, sb::DeckBackNumber, 0));

  // The background; with no node selected the current one stays.
  std::string picture = ReadSetting(s, sb::BackgroundPicture), isDefault = ReadSetting(s, sb::BackgroundDefault);
  TColor colour = ReadSettingNumber(s, sb::BackgroundColor, 0), fixed = ReadSettingNumber(s, sb::BackgroundFixedColor, 0);
  if (const std::optional<int> state = SelectedState(*trvBackGround)) {
    const int v = *state;
    // A group, with state 0, stores picture "0" and sets the default flag. "Brick wall 1" stores
    // "304" and clears the flag.
    picture = v >= 2 && v <= kLastPictureNode ? std::to_string(v) : "0";
    isDefault = YN(v <= 0);
    // Picking a fixed colour leaves the user's own colour as it was stored. Any other node writes
    // userColour_ and sets the fixed colour to 0, so that FormShow does not prefer it over the
    // picture next time.
    if (v > kLastPictureNode) {
      fixed = v;
    } else {
      colour = userColour_;
      fixed = 0;
    }
  }
  WriteSetting(s, sb::BackgroundPicture, picture);
  WriteSetting(s, sb::BackgroundColor, std::to_string(colour));
  WriteSetting(s, sb::BackgroundFixedColor, std::to_string(fixed));
  WriteSetting(s, sb::BackgroundDefault, isDefault);
  WriteSetting(s, sb::FadeBackground, YN(chkFadeBackground));
  WriteSetting(s, sb::SoundsEnabled, sounds);

  file.WriteString(ini::Preference, "Background_bmp", picture);
  file.WriteInteger(ini::Preference, "Background_Col", colour);
  file.WriteInteger(ini::Preference, "Background_Fixed_Col", fixed);
  file.WriteString(ini::Preference, "Background_Def", isDefault);
  file.WriteString(ini::Preference, "Fade_Background", YN(chkFadeBackground));
  file.WriteString(ini::Preference, "ToolBar_Large", YN(chkTBLargeIcons));
  file.WriteString(ini::Preference, "ToolBar_Flat", YN(chkTBFlatBtn));
  file.WriteString(ini::Preference, "Show_Time", YN(chkShowTime));
  file.WriteString(ini::Preference, "Show_Score", YN(chkShowScore));
  file.WriteString(ini::Preference, "ConfirmQuit", YN(chkConfirmOnExit));
  file.WriteString(ini::Preference, "ConfirmQuitGame", YN(chkConfirmQuitGame));
  file.WriteString(ini::Preference, "Winning_Animation", YN(chkWinningAnimation));

  WriteSetting(s, sb::ShowTime, YN(chkShowTime));
  WriteSetting(s, sb::ShowScore, YN(chkShowScore));
  // The toolbar and the time and score displays change at once, after their values have been
  // stored above.
  w_.SetToolbarLarge(chkTBLargeIcons->isChecked(), false);
  w_.SetToolbarFlat(chkTBFlatBtn->isChecked(), false);
  w_.SetShowTime(chkShowTime->isChecked(), false);
  w_.SetShowScore(chkShowScore->isChecked(), false);
  WriteSetting(s, sb::QuitGameConfirm, YN(chkConfirmQuitGame));
  // The table keeps the cursor the settings give it.
  ApplyTableCursorSetting(w_);
  SetModalResult(platform::mrOk);
}

// Undoes the settings buffer alone. The file needs no undo, because btnOKClick is the one place in
// this dialog that writes to it.
void TfrmCustomize_Pellaro::RestoreLookSettings() {
  SettingsBuffer& s = w_.rs.settings;
  WriteSetting(s, sb::CardSizeLetter, saved_.cardSizeLetter);
  WriteSetting(s, sb::CardSetNumber, saved_.cardSetNumber);
  WriteSetting(s, sb::FadeBackground, saved_.fadeBackground);
  WriteSetting(s, sb::DeckBackNumber, saved_.deckBackNumber);
  WriteSetting(s, sb::BackgroundPicture, saved_.backgroundPicture);
  WriteSetting(s, sb::BackgroundColor, saved_.backgroundColor);
  WriteSetting(s, sb::BackgroundFixedColor, saved_.backgroundFixedColor);
  WriteSetting(s, sb::BackgroundDefault, saved_.backgroundDefault);
  WriteSetting(s, sb::UntidyPiles, saved_.untidyPiles);
}

void TfrmCustomize_Pellaro::ApplyTableLook() {
  RunState& rs = w_.rs;
  SettingsBuffer& s = rs.settings;
  // After OK the look is taken from the controls once more, this time into the buffer and not the
  // file. After a cancel this block is skipped, and the steps below work from the restored values.
  if (!cancelled_) {
    WriteSetting(s, sb::FadeBackground, YN(chkFadeBackground));
    const std::optional<int> back = SelectedState(*trvCardBack);
    if (back && *back > 0) WriteSetting(s, sb::DeckBackNumber, IntToZeroPadded(*back, 3));
    // With no node selected the background stays as it is.
    if (const std::optional<int> state = SelectedState(*trvBackGround)) {
      const int v = *state;
      // The picture and the fixed colour exclude each other: 304 gives "304" and "0", while 32768
      // gives "0" and "32768".
      const bool picture = v >= 2 && v <= kLastPictureNode;
      WriteSetting(s, sb::BackgroundPicture, picture ? std::to_string(v) : "0");
      WriteSetting(s, sb::BackgroundColor, std::to_string(v == kUserColourNode ? userColour_ : 0));
      WriteSetting(s, sb::BackgroundFixedColor, std::to_string(v > kLastPictureNode ? v : 0));
      WriteSetting(s, sb::BackgroundDefault, YN(v <= 0));
    }
  }
  // The card back and card size are renewed from the buffer before the repaint, which would
  // otherwise draw the table with the old ones.
  LoadDeckBack(rs);
  SetupCardSize(rs);
  // Layout, background, table, the screen and the selection marks.
  w_.RepaintTable();
}

void TfrmCustomize_Pellaro::FormClose() {
  platform::BusyCursor busy;
  // The dialog is hidden, the main window repainted and pending events handled before the slower
  // work starts, so that no trace of the dialog stays on the screen meanwhile.
  hide();
  w_.repaint();
  QCoreApplication::processEvents();
  // Without shown_, a form closed before it was ever shown would write the empty fields of saved_
  // over the settings. The restore has to come before ApplyTableLook, which loads the card back
  // and size from those settings.
  if (cancelled_ && shown_) RestoreLookSettings();
  ApplyTableLook();
}

void ShowCustomize(TfrmMain& w) {
  // The dialog is passed as a function that makes it, so ShowCustomizeDialog chooses the moment to
  // build it and receives ownership through the unique_ptr.
  ShowCustomizeDialog(&w, 0, [&w](QWidget*) { return std::make_unique<TfrmCustomize_Pellaro>(w); });
}
