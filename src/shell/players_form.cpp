/*
 * Keeps the player names held as numbered keys in the settings file and lets the user add, rename,
 * delete and choose among them. TfrmPlayers works on a copy, players_, loaded when the form is
 * first shown; New, Edit and Delete change that copy, and SavePlayersAndSelect writes it back when
 * the form closes or a player is selected. Statistics files do not wait for that: a rename or a
 * delete changes them at once. List row and index in players_ are the same number, which
 * RefillList keeps true. ShowPlayersDialog runs the form and clears the table when another player
 * was made current.
 */
#include "shell/players_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "core/helpers.h"
#include "core/settings.h"
#include "core/stat_files.h"
#include "core/state.h"
#include "engine/end_of_game.h"
#include "engine/statistics_store.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"
#include "shell/game_chooser.h"
#include "shell/main_window.h"

namespace {

constexpr const char* kSAddPlayer = "Add a player";
constexpr const char* kSEditPlayer = "Edit a player";
constexpr int kAddHelp = 1003, kEditHelp = 1018, kPlayersHelp = 1002;

// Builds the key with the number padded to three digits, so 7 gives "User007".
std::string UserKey(int n) { return "User" + IntToZeroPadded(n, 3); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, 75, 25);
  // With autoDefault off, Enter goes to the button a form marks with setDefault, not to whichever
  // button last had the focus.
  b->setAutoDefault(false);
  return b;
}

std::string Trimmed(const std::string& s) { return TrimLeadingSpaces(TrimTrailingSpaces(s)); }

}  // namespace

void LoadPlayerList(const SettingsBuffer& settings, std::vector<std::string>& list) {
  list.clear();
  const platform::IniFile file = SettingsFile(settings);
  for (int n = 1; n <= kMaxPlayers; ++n) {
    // Empty keys are skipped, so gaps in the numbering do no harm. The sort is stable: names that
    // compare as equal keep the order of their keys.
    std::string name = file.ReadString(ini::Users, UserKey(n), "");
    if (!name.empty()) list.push_back(std::move(name));
  }
  std::stable_sort(list.begin(), list.end(), platform::NameLess);
}

void FillPlayerCombo(const SettingsBuffer& settings, QComboBox& combo) {
  std::vector<std::string> names;
  LoadPlayerList(settings, names);
  // Clearing and refilling would otherwise emit index changes, since the first item added to an
  // empty combo box becomes current.
  const QSignalBlocker block(combo);
  combo.clear();
  for (const std::string& n : names) combo.addItem(platform::ToQt(n));
}

std::string PlayerNameRefusal(const QString& entered, std::string& name) {
  const std::optional<std::string> latin1 = platform::FromQt(entered);
  if (!latin1) return kUnstorableName;
  // The name is trimmed before its length is checked, so blanks around it do not count. When the
  // text cannot be converted, name keeps its former value; a caller may use name only after "" was
  // returned.
  name = Trimmed(*latin1);
  return StatsNameRefusal(name, kPlayerNameLength);
}

// ---- TfrmPlayers2 ----

TfrmPlayers2::TfrmPlayers2(QWidget* owner, QWidget* mainWindow) : C_TAdvancedForm(owner), mainWindow_(mainWindow) {
  setObjectName("frmPlayers2");
  SetFixedClientSize(*this, 282, 112);
  grpName = new QGroupBox("&Player name: ", this);
  grpName->setObjectName("grpName");
  grpName->setGeometry(8, 8, 266, 56);
  edtOperatore = new QLineEdit(grpName);
  edtOperatore->setObjectName("edtOperatore");
  edtOperatore->setGeometry(12, 22, 242, 22);
  edtOperatore->setMaxLength(kPlayerNameLength);
  btnOK = Button(this, "btnOK", "OK", 118, 76);
  btnOK->setDefault(true);
  btnAnnulla = Button(this, "btnAnnulla", "Cancel", 199, 76);
  // The dialog checks nothing itself. It just ends with a result, and EditPlayerName then reads
  // the text from the dialog object, which is still alive.
  connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
  connect(btnAnnulla, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
  FormCreated();
}

void TfrmPlayers2::FormClose() {
  // Hidden first, so that the repaint covers the area the dialog stood on.
  hide();
  if (mainWindow_) mainWindow_->repaint();
}

// ---- TfrmPlayers ----

TfrmPlayers::TfrmPlayers(TfrmMain& w) : C_TAdvancedForm(&w), w_(w) {
  setObjectName("frmPlayers");
  setWindowTitle("Players");
  SetHelpContext(kPlayersHelp);
  SetFixedClientSize(*this, 318, 232);
  lblSelect = new QLabel("&Select a player:", this);
  lblSelect->setObjectName("lblSelect");
  lblSelect->setGeometry(10, 8, 200, 16);
  lboOperatori = new QListWidget(this);
  lboOperatori->setObjectName("lboOperatori");
  lboOperatori->setGeometry(10, 26, 204, 196);
  lboOperatori->setSelectionMode(QAbstractItemView::SingleSelection);
  lblSelect->setBuddy(lboOperatori);
  btnNuovo = Button(this, "btnNuovo", " &New", 230, 26);
  btnModifica = Button(this, "btnModifica", "&Edit", 230, 58);
  btnCancella = Button(this, "btnCancella", "&Delete", 230, 90);
  btnOK = Button(this, "btnOK", "Select", 230, 164);
  btnOK->setDefault(true);
  btnAnnulla = Button(this, "btnAnnulla", "Close", 230, 197);
  connect(btnNuovo, &QPushButton::clicked, this, [this] { EditPlayerName(false); });
  connect(btnModifica, &QPushButton::clicked, this, [this] { EditPlayerName(true); });
  connect(btnCancella, &QPushButton::clicked, this, [this] { DeleteSelectedPlayer(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnAnnulla, &QPushButton::clicked, this, [this] { Close(); });
  connect(lboOperatori, &QListWidget::itemSelectionChanged, this, [this] { UpdatePlayerButtons(); });
  // Two filters are needed: key presses arrive at the list itself, mouse double clicks at its
  // viewport.
  lboOperatori->installEventFilter(this);
  lboOperatori->viewport()->installEventFilter(this);
  FormCreated();
}

// The row returned is also the index into players_, because RefillList fills the list in the order
// of that vector.
int TfrmPlayers::Selected() const {
  const QList<QListWidgetItem*> items = lboOperatori->selectedItems();
  return items.isEmpty() ? -1 : lboOperatori->row(items.front());
}

void TfrmPlayers::SelectPlayer(const std::string& name) {
  // Without an exact match nothing stays selected. The buttons are updated by hand at the end,
  // because RefillList calls this with the list's signals blocked.
  lboOperatori->clearSelection();
  for (size_t i = 0; i < players_.size(); ++i)
    if (players_[i] == name) {
      lboOperatori->setCurrentRow(int(i));
      lboOperatori->item(int(i))->setSelected(true);
      break;
    }
  UpdatePlayerButtons();
}

// Sorts players_ itself and not just the display, to keep row and index equal. The sort moves the
// strings about, so select must not refer to an element of players_; the callers pass separate
// strings.
void TfrmPlayers::RefillList(const std::string& select) {
  std::stable_sort(players_.begin(), players_.end(), platform::NameLess);
  const QSignalBlocker block(lboOperatori);
  lboOperatori->clear();
  for (const std::string& n : players_) lboOperatori->addItem(platform::ToQt(n));
  SelectPlayer(select);
}

void TfrmPlayers::showEvent(QShowEvent* event) {
  FormShow();
  C_TAdvancedForm::showEvent(event);
}

void TfrmPlayers::FormShow() {
  // A form hidden and shown again inside its showing keeps its working copy.
  if (loaded_) return;
  loaded_ = true;
  // From here on closing the form saves, until btnOKClick has taken over the saving.
  saveOnClose_ = true;
  changed_ = false;
  playerChanged_ = false;
  const platform::IniFile file = SettingsFile(w_.rs.settings);
  players_.clear();
  for (int n = 1; n <= kMaxPlayers; ++n) {
    std::string name = file.ReadString(ini::Users, UserKey(n), "");
    if (!name.empty()) players_.push_back(std::move(name));
  }
  remembered_ = ReadSetting(w_.rs.settings, sb::CurrentPlayer);
  // If the remembered player is not in the list, nothing is selected and Select, Edit and Delete
  // are disabled.
  RefillList(remembered_);
}

void TfrmPlayers::UpdatePlayerButtons() {
  const bool selected = Selected() >= 0;
  btnCancella->setEnabled(selected);
  btnModifica->setEnabled(selected);
  btnOK->setEnabled(selected);
}

bool TfrmPlayers::PlayerNameExists(const std::string& name) const {
  const std::string wanted = TrimTrailingSpaces(name);
  return std::any_of(players_.begin(), players_.end(),
                     [&](const std::string& p) { return TrimTrailingSpaces(p) == wanted; });
}

void TfrmPlayers::EditPlayerName(bool rename) {
  const int row = Selected();
  if (rename && row < 0) return;
  // The settings file keeps twenty players: a twenty-first would be lost without a word.
  if (!rename && int(players_.size()) >= kMaxPlayers) {
    ShowInfoMessage(kTooManyPlayers);
    return;
  }
  // A copy, because the entry in players_ is overwritten further down while the old name is still
  // needed for comparison.
  const std::string old = rename ? players_[size_t(row)] : std::string();
  TfrmPlayers2 dialog(this, &w_);
  dialog.setWindowTitle(rename ? kSEditPlayer : kSAddPlayer);
  dialog.SetHelpContext(rename ? kEditHelp : kAddHelp);
  dialog.edtOperatore->setText(platform::ToQt(old));
  std::string name;
  // The same dialog is shown again after a refusal, so the user can correct what was typed. Cancel
  // leaves the list as it was.
  for (;;) {
    const int result = dialog.ShowModal();
    lboOperatori->repaint();
    if (result != platform::mrOk) return;
    const std::string refusal = PlayerNameRefusal(dialog.edtOperatore->text(), name);
    if (!refusal.empty()) {
      ShowInfoMessage(refusal);
      continue;
    }
    // An unchanged name must pass before the duplicate test, which would find the player himself
    // and refuse it.
    if (rename && name == old) break;
    if (PlayerNameExists(name)) {
      ShowInfoMessage("This player name already exists.");
      continue;
    }
    break;
  }
  if (!rename) {
    changed_ = true;
    if (std::find(players_.begin(), players_.end(), name) == players_.end()) players_.push_back(name);
    RefillList(name);
  } else if (name == old) {
    changed_ = true;
  } else {
    // When the statistics keep the old name, so does the list, or the two would part.
    if (!RenamePlayerInStats(ProgramFolder(w_.rs.settings), old, name)) {
      UpdatePlayerButtons();
      return;
    }
    changed_ = true;
    players_[size_t(row)] = name;
    // Closing the form writes remembered_ as the current player, so it has to follow the rename.
    // If "Anna" is current and becomes "Ann", keeping "Anna" would store a name the list no longer
    // has.
    if (remembered_ == old) remembered_ = name;
    RefillList(name);
  }
  UpdatePlayerButtons();
}

void TfrmPlayers::DeleteSelectedPlayer() {
  const int row = Selected();
  if (row < 0) return;
  const std::string name = players_[size_t(row)];
  // The remembered player is the current one under his new name after a rename.
  if (name == ReadSetting(w_.rs.settings, sb::CurrentPlayer) || name == remembered_) {
    ShowInfoMessage("It is impossible to delete the selected player.");
    return;
  }
  if (!platform::GetDialogs().ConfirmBox(platform::ProgramTitle(),
                                         "Are you sure you want to delete the selected player?\r"
                                         "Note: the statistics for this player will also be deleted."))
    return;
  changed_ = true;
  // The statistics go now, while the Users keys follow when the form saves. Closing the form with
  // Close does not bring the player back.
  const std::string folder = ProgramFolder(w_.rs.settings);
  ResetStatistics(w_.rs, w_, folder, "", name, true, false);
  // The reset reaches only the games the statistics file lists; the won and lost counters of
  // every other game go with the player's section body, so that a new player of the same name
  // starts with none.
  RewriteSection(folder + kCounterFileName, name, {}, {});
  players_.erase(players_.begin() + row);
  // The conditional yields a copy of the first name, not a reference into the vector that
  // RefillList sorts.
  RefillList(players_.empty() ? std::string() : players_.front());
}

void TfrmPlayers::btnOKClick() {
  const int row = Selected();
  // The Select button is disabled without a selection, but a double click in the list still gets
  // here.
  if (row < 0) {
    ShowInfoMessage("Select a player.");
    return;
  }
  const std::string selected = players_[size_t(row)];
  if (selected != remembered_) {
    // Answering no returns before anything is written, and the form stays open.
    if (!ConfirmQuitCurrentGame(w_.Engine(), "Start a new game for player " + selected + "?")) return;
    // The running game is ended while its own player is still current, under his new name if he
    // was renamed. With "Anna" renamed to "Ann" and "Bob" selected, the setting goes to "Ann", the
    // game ends, and then it goes to "Bob".
    WriteSetting(w_.rs.settings, sb::CurrentPlayer, remembered_);
    EndCurrentGame(w_.Engine());
    WriteSetting(w_.rs.settings, sb::CurrentPlayer, selected);
    playerChanged_ = true;
  }
  // Cleared before saving, or FormClose would save again with remembered_ and put the former
  // player back.
  saveOnClose_ = false;
  SavePlayersAndSelect(selected);
  SetModalResult(platform::mrOk);
}

void TfrmPlayers::SavePlayersAndSelect(const std::string& name) {
  w_.BeginBusyCursor();
  WaitProcessingMessages(100);
  WriteSetting(w_.rs.settings, sb::CurrentPlayer, name);
  platform::IniFile file = SettingsFile(w_.rs.settings);
  // The whole range of keys is written, not just the used ones. With 3 players User004 to User020
  // become empty; otherwise a deleted name would return at the next load.
  if (changed_)
    for (int n = 1; n <= kMaxPlayers; ++n)
      file.WriteString(ini::Users, UserKey(n), size_t(n) <= players_.size() ? players_[size_t(n - 1)] : "");
  file.WriteString(ini::Preference, "UserDefault", name);
  w_.UpdateMainCaption();
  hide();
  w_.EndBusyCursor();
}

void TfrmPlayers::FormClose() {
  // Reached with the flag still set when the form was left without Select: edits are kept and the
  // current player stays. Resetting loaded_ makes the next showing read the file anew.
  if (saveOnClose_) SavePlayersAndSelect(remembered_);
  saveOnClose_ = false;
  loaded_ = false;
}

bool TfrmPlayers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lboOperatori && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Insert) {
      EditPlayerName(false);
      return true;
    }
    if (key == Qt::Key_Delete) {
      // The key is consumed even when nothing is selected, so the list does not handle it as well.
      if (Selected() >= 0) DeleteSelectedPlayer();
      return true;
    }
  }
  if (watched == lboOperatori->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    btnOKClick();
    return true;
  }
  return C_TAdvancedForm::eventFilter(watched, event);
}

void ShowPlayersDialog(TfrmMain& w) {
  bool changed = false;
  {
    // The inner block destroys the form before the table is redrawn and the chooser opens, so the
    // result is copied out first.
    TfrmPlayers form(w);
    form.ShowModal();
    changed = form.PlayerChanged();
  }
  // The main window may have been closed while the dialog was up; then there is no table to draw.
  if (!changed || w.Closed()) return;
  DrawContext& dc = w.Engine().dc;
  platform::Canvas back = dc.Back();
  // The old game was ended by Select, so the bare table is painted into the back buffer and then
  // copied to the screen.
  PaintTableBackground(dc, back);
  CopyBackBufferToScreen(dc);
  TfrmOpenGame* chooser = ExistingGameChooser(w);
  if (chooser && chooser->isVisible()) return;
  if (chooser) chooser->chkWonLostClick();
  w.mnuOpenClick();
}
