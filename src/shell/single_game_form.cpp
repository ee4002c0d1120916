/*
 * Shows a player's won and lost counts for each game in a table and turns the counters of the
 * selected game into a digit code that the user pastes into a Web page. m_cboChange fills the
 * table from the statistics store for the chosen player and filter, then hands the current row to
 * stgGamesSelectCell. That shows either the page with the code, made by BuildEncryptedScore from
 * freshly read counters, or the page saying what is still missing. While the table is being filled
 * building_ mutes the selection handler, and closeRequested_ records that the store could not be
 * read. The selected game can also be started through the services the caller passes in.
 */
#include "shell/single_game_form.h"

#include "shell/players_form.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>
#include <cstdio>

#include "core/catalog.h"
#include "core/helpers.h"
#include "core/resources.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "engine/statistics_store.h"
#include "platform/busy_cursor.h"
#include "platform/help.h"
#include "platform/ini_file.h"
#include "platform/random.h"
#include "platform/string_grid.h"
#include "platform/text.h"
#include "shell/addresses.h"
#include "shell/sort_grid.h"

namespace {

// The code's head: 'G' the game's digits in order, 'F' filler digits, the others fixed digits.
constexpr const char* kScoreHead = "4FGF8GF2GFF6GF1FF9";
// The key the whole code is enciphered with (obfuscation: anyone can read it back).
constexpr const char* kScoreKey = "729461";
// The part of a counter record that enters the code; the six characters after it are the record's
// own check value and stay out.
constexpr int kRecordBody = 10;
constexpr int kCheckDigits = 8;
// Has to match kCheckDigits: a remainder of this modulus is at most 99999999, which fits eight
// digits.
constexpr int kCheckModulus = 100000000;  // the check value's last 8 digits

// These numbers also fix the order of the header texts, the column widths and the letters of
// m_CellsAlignment.
constexpr int kColName = 0, kColPercent = 1, kColTotal = 2, kColWon = 3, kColLost = 4;

constexpr const char* kNote =
    "Note: the \"Total\", \"Won\" and \"Lost\" values are based only on the games played by using the \"New "
    "game\" command.\r\n(Games played by using \"Restart\", \"Select a game Number\" and \"Save\" commands are "
    "not added to these values.)";

QString Q(const std::string& s) { return platform::ToQt(s); }
QString Q(const char* s) { return platform::ToQt(s); }

std::string Trimmed(const std::string& s) { return TrimLeadingSpaces(TrimTrailingSpaces(s)); }

QLabel* Label(QWidget* parent, const char* text, int x, int y, int w, int h = 16) {
  auto* l = new QLabel(Q(text), parent);
  l->setGeometry(x, y, w, h);
  return l;
}

bool DigitsOnly(const std::string& s) {
  // Without this test an empty text would pass as a number.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Characters 11 to 16 of a counter record, its check value, must be a number.
bool RecordReadable(const std::string& record) {
  // The length is tested first, since substr throws when its start lies beyond the end, and a
  // record of 12 characters would give just two to check.
  return record.size() >= 16 && DigitsOnly(record.substr(kRecordBody, 6));
}

}  // namespace

// Fills kScoreHead from left to right, appends ten characters of each record and eight check
// digits, and enciphers the whole. Game 27 becomes "0027", and with the fillers "13572468" the
// head reads "410380522726741689". The text has 18 + 10 + 10 + 8 = 46 characters before it is
// enciphered. A record shorter than ten characters gives "".
std::string SingleGameScoreCode(int game, const std::string& wonRecord, const std::string& lostRecord,
                                const std::string& fillers) {
  if (wonRecord.size() < size_t(kRecordBody) || lostRecord.size() < size_t(kRecordBody)) return "";
  const std::string digits = IntToZeroPadded(game, 4);
  std::string head;
  size_t g = 0, f = 0;
  for (const char* p = kScoreHead; *p; ++p) {
    // When the digits or fillers run out, '0' takes their place, so the head keeps its length and
    // the parts after it keep their positions.
    if (*p == 'G') head += g < digits.size() ? digits[g++] : '0';
    else if (*p == 'F') head += f < fillers.size() ? fillers[f++] : '0';
    else head += *p;
  }
  const std::string body = head + wonRecord.substr(0, kRecordBody) + lostRecord.substr(0, kRecordBody);
  // The check value covers the head and both record parts. It is padded, so a remainder of 123456
  // enters as "00123456" and the length does not vary.
  const std::string check = IntToZeroPadded(TextCheckValue(body) % kCheckModulus, kCheckDigits);
  return AddKeyText(body + check, kScoreKey);
}

std::vector<std::string> SingleGamePlayers(const SettingsBuffer& settings) {
  std::vector<std::string> names;
  LoadPlayerList(settings, names);
  return names;
}

// One game won and two lost give 33.33. Without a win the result stays 0.00, which also keeps 0
// and 0 away from the division.
std::string WonPercentText(int won, int lost) {
  double percent = 0;
  if (won != 0 && lost == 0) percent = 100;
  else if (won != 0) percent = double(won) / double(won + lost) * 100;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", percent);
  std::string out = text;
  const QString point = QLocale().decimalPoint();
  // The text is a plain char string, so a separator is taken over only if it is one character with
  // a code below 256; otherwise the point stays.
  const char sep = point.size() == 1 && point[0].unicode() < 256 ? char(point[0].unicode()) : '.';
  for (char& c : out)
    if (c == '.') c = sep;
  return out;
}

// Builds the controls, fills the table, selects the row of the current game and connects the
// signals last. host.rs is dereferenced here and must not be null; ShowSingleGameDialog checks
// that beforehand.
TfrmStatInternetSingleGame::TfrmStatInternetSingleGame(const DialogHost& host, MainWindowPort& window,
                                                       SingleGameServices services)
    : C_TAdvancedForm(host.mainWindow), host_(host), rs_(*host.rs), window_(window), services_(std::move(services)) {
  setObjectName("frmStatInternetSingleGame");
  setWindowTitle(Q("Publish your score to: \"Single Game\" Champions"));
  SetFixedClientSize(*this, kClientWidth, kClientHeight);
  SetHelpContext(kHelpContext);

  stgGames = new TSortGrid(this);
  stgGames->setObjectName("stgGames");
  stgGames->setGeometry(6, 8, 326, 182);
  stgGames->SetColCount(5);
  stgGames->SetOptions(platform::goFixedVertLine | platform::goFixedHorzLine | platform::goVertLine |
                       platform::goHorzLine | platform::goRowSelect | platform::goColSizing | platform::goRowSizing);
  stgGames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  stgGames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stgGames->m_CellsAlignment = "LRRRR";
  // The widths add up to 308 of the table's 326, which leaves room for the vertical scroll bar
  // that is always shown.
  const int widths[] = {149, 48, 43, 35, 33};
  for (int c = 0; c < 5; ++c) stgGames->SetColWidth(c, widths[c]);
  stgGames->OnSelectCell = [this](int col, int row) { return stgGamesSelectCell(col, row); };

  lblPlayers = Label(this, "&Player:", 340, 8, 129);
  lblPlayers->setObjectName("lblPlayers");
  cboPlayers = new QComboBox(this);
  cboPlayers->setObjectName("cboPlayers");
  cboPlayers->setGeometry(340, 25, 131, 22);
  lblPlayers->setBuddy(cboPlayers);

  auto* rgbShow = new QGroupBox(Q("Show "), this);
  rgbShow->setObjectName("rgbShow");
  rgbShow->setGeometry(340, 53, 131, 64);
  rbAllGames = new QRadioButton(Q("All the games"), rgbShow);
  rbAllGames->setGeometry(5, 20, 124, 18);
  rbPublishable = new QRadioButton(Q("Publishable games"), rgbShow);
  rbPublishable->setGeometry(5, 40, 124, 18);
  rbAllGames->setChecked(true);

  btnPlay = new QPushButton(Q("&Play this game"), this);
  btnPlay->setObjectName("btnPlay");
  btnPlay->setGeometry(340, 128, 131, 25);
  btnPlay->setAutoDefault(false);
  btnCancel = new QPushButton(Q("&Close"), this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setGeometry(340, 162, 131, 25);
  btnCancel->setDefault(true);

  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName("Notebook1");
  Notebook1->setGeometry(6, 194, 465, 82);

  auto* pageDefault = new QWidget;
  pageDefault->setObjectName("Default");
  lblGameName = Label(pageDefault, "", 4, 0, 450);
  lblGameName->setObjectName("lblGameName");
  QFont bold = lblGameName->font();
  bold.setBold(true);
  lblGameName->setFont(bold);
  Label(pageDefault, "1.", 4, 17, 14);
  Label(pageDefault, "Open:", 20, 17, 40);
  edtWeb = new QLineEdit(Q(Addresses().SingleGameSubmissionPageAddress), pageDefault);
  edtWeb->setObjectName("edtWeb");
  edtWeb->setGeometry(60, 16, 396, 18);
  edtWeb->setReadOnly(true);
  edtWeb->setFrame(false);
  edtWeb->setCursor(Qt::PointingHandCursor);
  QFont link = edtWeb->font();
  link.setUnderline(true);
  edtWeb->setFont(link);
  QPalette linkColours = edtWeb->palette();
  linkColours.setColor(QPalette::Text, Qt::blue);
  linkColours.setColor(QPalette::Base, palette().color(QPalette::Window));
  edtWeb->setPalette(linkColours);
  // QLineEdit has no clicked signal, so the click on the address is caught in eventFilter.
  edtWeb->installEventFilter(this);
  Label(pageDefault, "2.", 4, 34, 14);
  Label(pageDefault, "On the Web page, fill in the \"Score\" field with the following encrypted score.", 20, 34, 436);
  Label(pageDefault, "Your encrypted score:", 20, 53, 120);
  edtScore = new QLineEdit(pageDefault);
  edtScore->setObjectName("edtScore");
  // No length limit: a QLineEdit's limit would cut the code set here; the box is read-only.
  edtScore->setGeometry(140, 51, 316, 20);
  edtScore->setReadOnly(true);
  QLabel* copyHint = Label(pageDefault, "(Ctrl+C and Ctrl+V to copy and paste)", 140, 71, 316, 12);
  QFont hintFont = copyHint->font();
  hintFont.setPointSizeF(hintFont.pointSizeF() * 0.85);
  copyHint->setFont(hintFont);
  Notebook1->addWidget(pageDefault);

  auto* pageInfo = new QWidget;
  pageInfo->setObjectName("Information");
  lblGame = Label(pageInfo, "", 4, 2, 450);
  lblGame->setObjectName("lblGame");
  lblGame->setFont(bold);
  // The 30 is plain text, while the test in stgGamesSelectCell uses kPublishableDeals; a change to
  // one calls for a change to the other. The second line ends open, and lblGame3 completes it with
  // the game's name.
  lblGame2 = Label(pageInfo, "To publish your statistics on the Web,\r\nyou have to have played at least 30 unique", 4,
                   22, 450, 32);
  lblGame2->setObjectName("lblGame2");
  lblGame2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblGame3 = Label(pageInfo, "", 4, 22, 450);
  lblGame3->setObjectName("lblGame3");
  lblGame3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QFontMetrics metrics(lblGame2->font());
  // The third line of the sentence is a label of its own, placed two text lines below the top of
  // lblGame2.
  Label(pageInfo, "(one of them has to have been won).", 4, 24 + 2 * metrics.lineSpacing(), 450);
  Notebook1->addWidget(pageInfo);

  auto* pnlNote = new QFrame(this);
  pnlNote->setObjectName("pnlNote");
  pnlNote->setFrameShape(QFrame::Panel);
  pnlNote->setFrameShadow(QFrame::Sunken);
  pnlNote->setGeometry(6, 278, 465, 60);
  lblNote = Label(pnlNote, kNote, 6, 2, 368, 56);
  lblNote->setWordWrap(true);
  QFont small = lblNote->font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  lblNote->setFont(small);
  btnMoreInfo = new QPushButton(Q("More info..."), pnlNote);
  btnMoreInfo->setObjectName("btnMoreInfo");
  btnMoreInfo->setGeometry(380, 17, 79, 25);
  btnMoreInfo->setAutoDefault(false);

  FormCreated();  // the fonts settle before texts are measured

  // FormCreate: the players, the table, and the row of the current game.
  const std::string current = ReadSetting(rs_.settings, sb::CurrentPlayer);
  // If the current player is not among the names, the first one stays chosen, because the first
  // item added becomes current.
  for (size_t i = 0; i < services_.players.size(); ++i) {
    cboPlayers->addItem(Q(services_.players[i]));
    if (services_.players[i] == current) cboPlayers->setCurrentIndex(int(i));
  }
  // Called by hand, since no signal is connected yet. The table has to be filled before the
  // current game can be looked up in it.
  m_cboChange();
  const std::string gameName = ReadSetting(rs_.settings, sb::GameName);
  // Row 1 exists even when no game is listed, because m_cboChange leaves at least the header and
  // one blank row.
  int startRow = 1;
  if (!gameName.empty())
    for (int r = 1; r < stgGames->RowCount(); ++r)
      if (stgGames->Cell(kColName, r) == gameName) {
        startRow = r;
        break;
      }
  // Called directly, so the page shown does not depend on FocusCell reporting a selection.
  stgGamesSelectCell(0, startRow);
  stgGames->FocusCell(0, startRow);
  stgGames->SetTopRow(startRow);
  UpdatePlayButton();

  // The activated signal comes from a choice by the user, not from setCurrentIndex.
  connect(cboPlayers, qOverload<int>(&QComboBox::activated), this, [this](int) { m_cboChange(); });
  connect(rbAllGames, &QRadioButton::clicked, this, [this] { rgbShowClick(); });
  connect(rbPublishable, &QRadioButton::clicked, this, [this] { rgbShowClick(); });
  connect(btnPlay, &QPushButton::clicked, this, [this] { btnPlayClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
  connect(btnMoreInfo, &QPushButton::clicked, this, [this] { btnMoreInfoClick(); });
}

std::string TfrmStatInternetSingleGame::Player() const {
  return platform::FromQt(cboPlayers->currentText()).value_or("");
}

// Gives -1 for the header, a row out of range and a blank row. A row whose game is not in the
// catalogue carries the negative result of FindGameByName, so callers test for below zero.
int TfrmStatInternetSingleGame::RowGame(int row) const {
  if (row < 1 || row >= stgGames->RowCount() || stgGames->Cell(kColName, row).empty()) return -1;
  return int(stgGames->Object(kColName, row));
}

void TfrmStatInternetSingleGame::ShowPage(int page) { Notebook1->setCurrentIndex(page); }

bool TfrmStatInternetSingleGame::Playable(int row) const {
  const int game = RowGame(row);
  // Without a switchGame service just the game already on the table counts as playable. The
  // default of -1 cannot match, because game is tested first.
  return game >= 0 && (services_.switchGame || game == ReadSettingNumber(rs_.settings, sb::GameNumber, -1));
}

void TfrmStatInternetSingleGame::UpdatePlayButton() { btnPlay->setEnabled(Playable(stgGames->Row())); }

void TfrmStatInternetSingleGame::m_cboChange() {
  platform::BusyCursor busy;
  // Read before the table is cut down, so that the selection can be restored at the end.
  const std::string selected = stgGames->Cell(kColName, stgGames->Row());
  // Selection events that arrive while rows are half filled would otherwise switch pages and build
  // codes.
  building_ = true;
  stgGames->BeginGridUpdate();
  const char* header[] = {"Game", "% Won", "Total", "Won", "Lost"};
  for (int c = 0; c < 5; ++c) stgGames->SetCell(c, 0, header[c]);
  stgGames->SetRowCount(2);
  // The blank row also loses its game number, so an empty table offers nothing to play.
  for (int c = 0; c < 5; ++c) {
    stgGames->SetCell(c, 1, "");
    stgGames->SetObject(c, 1, -1);
  }
  const bool publishableOnly = rbPublishable->isChecked();
  const std::string player = Player();
  std::vector<std::string> names;
  GetAllGameNames(rs_.gamesCatalog, names);
  int row = 1;
  for (const std::string& padded : names) {
    // The trimmed name is for display and comparison; the lookup below takes the name as the
    // catalogue lists it.
    const std::string name = Trimmed(padded);
    if (name.empty()) continue;
    // Custom games are listed, but only the catalogue's games are played from here.
    const int game = FindGameByName(rs_.gamesCatalog, padded);
    SingleGameCounters counters;
    if (game >= 0 && !ReadSingleGameCounters(rs_, window_, game, player, counters)) {
      // The store was unreadable (and so reset): the rest would fail the same way.
      closeRequested_ = true;
      break;
    }
    const int deals = counters.won + counters.lost;
    // The row number is not advanced, so the next game that qualifies takes this place.
    if (publishableOnly && deals < kPublishableDeals) continue;
    stgGames->SetCell(kColName, row, name);
    stgGames->SetObject(kColName, row, game);
    stgGames->SetCell(kColPercent, row, deals != 0 ? WonPercentText(counters.won, counters.lost) : "");
    // Zero is written as a blank, and stgGamesSelectCell relies on that: it tests for blank before
    // converting the text to a number.
    stgGames->SetCell(kColTotal, row, deals != 0 ? std::to_string(deals) : "");
    stgGames->SetCell(kColWon, row, counters.won != 0 ? std::to_string(counters.won) : "");
    stgGames->SetCell(kColLost, row, counters.lost != 0 ? std::to_string(counters.lost) : "");
    // The table is kept one row ahead of the data. After three games row is 4 and the table has
    // five rows, so it is cut to four: the header and rows 1 to 3.
    ++row;
    stgGames->SetRowCount(row + 1);
    for (int c = 0; c < 5; ++c) stgGames->SetCell(c, row, "");
  }
  // The spare row after the last one.
  if (row > 1) stgGames->SetRowCount(row);
  stgGames->EndGridUpdate();
  building_ = false;
  // The page shown belongs to the player shown: the code is built anew for the new counters.
  lblGameName->setText("");
  // With lblGameName blank, the name comparison in stgGamesSelectCell fails even for the game
  // shown before, and that is what makes it build the code again.
  edtScore->clear();
  if (row == 1) {
    ShowUnpublishableInfo("");
    ShowPage(kPageInformation);
  } else {
    // The game selected before stays selected when it is still listed.
    for (int r = 1; r < stgGames->RowCount(); ++r)
      if (!selected.empty() && stgGames->Cell(kColName, r) == selected) stgGames->FocusCell(0, r);
    stgGamesSelectCell(0, stgGames->Row());
  }
  stgGames->Refresh();
  UpdatePlayButton();
  // During construction the form is not visible yet, so nothing is closed here and
  // ShowSingleGameDialog looks at CloseRequested instead.
  if (closeRequested_ && isVisible()) Close();
}

bool TfrmStatInternetSingleGame::stgGamesSelectCell(int /*col*/, int row) {
  if (building_) return true;
  const std::string name = stgGames->Cell(kColName, row);
  const std::string total = stgGames->Cell(kColTotal, row), won = stgGames->Cell(kColWon, row);
  // The blank tests must come before std::stoi, which throws on an empty text. A game with 40
  // losses and no win has a blank Won cell and therefore gets the information page.
  if (row >= 1 && !total.empty() && !won.empty() && std::stoi(total) >= kPublishableDeals && std::stoi(won) > 0) {
    ShowPage(kPageDefault);
    // The fillers are random, so building again would change the code each time the same game is
    // selected.
    if (platform::FromQt(lblGameName->text()).value_or("") != name) {
      lblGameName->setText(Q(name));
      BuildEncryptedScore();
    }
  } else {
    // lblGameName is left alone here; going back to the game it names shows the code already
    // built.
    ShowUnpublishableInfo(name);
    ShowPage(kPageInformation);
  }
  btnPlay->setEnabled(Playable(row));
  return true;
}

void TfrmStatInternetSingleGame::ShowUnpublishableInfo(const std::string& name) {
  // Without a name the text is just "games", with the leading blank removed.
  lblGame3->setText(Q(TrimLeadingSpaces(name + " games")));
  // The game's name continues the last line of lblGame2, in the font the form ended up with.
  const QFontMetrics metrics(lblGame2->font());
  const int after = metrics.horizontalAdvance(Q("you have to have played at least 30 unique "));
  // The width shrinks by the same amount as the label moves to the right, so it ends where the
  // labels above it end.
  lblGame3->setGeometry(lblGame2->x() + after, lblGame2->y() + metrics.lineSpacing(), 450 - after, 16);
  lblGame->setText(Q(name));
}

void TfrmStatInternetSingleGame::BuildEncryptedScore() {
  const std::string name = platform::FromQt(lblGameName->text()).value_or("");
  int game = -1;
  for (int r = 1; r < stgGames->RowCount() && game < 0; ++r)
    if (stgGames->Cell(kColName, r) == name) game = RowGame(r);
  // A custom game is listed but has no catalogue number, so there are no counters to make a code
  // from.
  if (game < 0) return;
  SingleGameCounters counters;
  if (!ReadSingleGameCounters(rs_, window_, game, Player(), counters)) return;
  // Both records must have six digits as their check value before any part of them is used. If one
  // has not, the counters go to the reset and no code is made.
  if (!RecordReadable(counters.wonRecord) || !RecordReadable(counters.lostRecord)) {
    ResetCorruptSingleGameCounters(rs_, window_);
    return;
  }
  std::string fillers;
  // kScoreHead has eight places for fillers. Fresh random digits make the code differ each time,
  // even for the same counters.
  for (int i = 0; i < kSingleGameScoreFillers; ++i) fillers += char('0' + platform::Random(10));
  edtScore->setText(Q(SingleGameScoreCode(game, counters.wonRecord, counters.lostRecord, fillers)));
  // The box shows the beginning of the code instead of its end.
  edtScore->setCursorPosition(0);
}

void TfrmStatInternetSingleGame::btnPlayClick() {
  const int row = stgGames->Row();
  const int game = RowGame(row);
  if (!Playable(row)) return;  // a row no catalogue game stands behind is never played
  // The game on the table needs no switch, so closing the form is enough. The second test keeps an
  // empty function from being called.
  if (game == ReadSettingNumber(rs_.settings, sb::GameNumber, -1) || !services_.switchGame) {
    Close();
    return;
  }
  // Both the function and the window it returns may be absent.
  QWidget* chooser = services_.chooserWindow ? services_.chooserWindow() : nullptr;
  const bool chooserShown = chooser && chooser->isVisible();
  if (chooserShown) chooser->hide();
  // The form and the chooser are out of the way, and the main window is repainted, before the
  // switch starts.
  hide();
  host_.RepaintMainWindow();
  if (services_.switchGame(game, stgGames->Cell(kColName, row), ReadSetting(rs_.settings, sb::CurrentPlayer))) {
    if (chooserShown) {
      // A dialog is ended through reject, so that it finishes with a result; another kind of
      // window is simply closed.
      if (auto* form = qobject_cast<QDialog*>(chooser)) form->reject();
      else chooser->close();
    }
    Close();
    return;
  }
  // The switch did not take place, so both windows return. The chooser comes first and this form
  // after it.
  if (chooserShown) chooser->show();
  show();
}

void TfrmStatInternetSingleGame::btnMoreInfoClick() {
  // The help file is a setting of the whole application, so the former one is kept and put back
  // after the call.
  const std::string saved = platform::ApplicationHelpFile();
  platform::SetApplicationHelpFile(ProgramFolder(rs_.settings) + "trivanto.hlp>refer");
  platform::HelpContextIn("refer", kHelpContext);
  platform::SetApplicationHelpFile(saved);
}

void TfrmStatInternetSingleGame::edtWebClick() {
  const std::string address = platform::FromQt(edtWeb->text()).value_or("");
  if (!address.empty()) OpenLink("HTTP", address);
}

void TfrmStatInternetSingleGame::showEvent(QShowEvent* event) {
  C_TAdvancedForm::showEvent(event);
  // The focus goes to the table, so the arrow keys move through the games at once.
  stgGames->setFocus();
}

bool TfrmStatInternetSingleGame::eventFilter(QObject* watched, QEvent* event) {
  // The event still goes on to the base class, so the address box handles the mouse as usual.
  if (watched == edtWeb && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    edtWebClick();
  return C_TAdvancedForm::eventFilter(watched, event);
}

void ShowSingleGameDialog(const DialogHost& host, MainWindowPort& window, SingleGameServices services) {
  // The constructor dereferences rs, so without it no dialog is built.
  if (!host.rs) return;
  std::unique_ptr<TfrmStatInternetSingleGame> form;
  {
    // The inner block ends the busy cursor before the form is shown, as ShowModal returns only
    // after the user has finished.
    platform::BusyCursor busy;
    form = std::make_unique<TfrmStatInternetSingleGame>(host, window, std::move(services));
  }
  // When the store could not be read while the table was filled, the form is destroyed without
  // having been shown.
  if (!form->CloseRequested()) form->ShowModal();
}
