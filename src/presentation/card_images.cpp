#include "presentation/card_images.h"

#include <QPainter>

#include "core/helpers.h"
#include "core/resources.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/screen.h"

const std::array<const char*, kPileMarkerCount> kPileMarkerCodes = {
    "004", "_WASTE", "022", "005", "008", "004", "010", "012", "013", "014", "015",
    "016", "017", "018", "019", "020", "006", "003", "011", "_TABLEAU", "001", "009"};

namespace {

char SizeLetter(const RunState& run) {
  std::string s = ReadSetting(run.settings, sb::CardSizeLetter);
  return s.empty() ? ' ' : s[0];
}

std::string Letter(const RunState& run) { return std::string(1, SizeLetter(run)); }

bool ManyColours() { return ScreenColorCount() > 256; }

// The built-in set for the screen: set 1 needs more than 256 colours.
std::string DefaultCardSet() { return ManyColours() ? "001" : "003"; }

platform::IniFile File(const RunState& run) { return SettingsFile(run.settings); }

// A w x h picture cut from the source at (x, y); what lies outside the source stays white.
QImage Cut(const QImage& source, int x, int y, int w, int h) {
  QImage out(w, h, QImage::Format_RGB32);
  out.fill(Qt::white);
  if (!source.isNull()) {
    QPainter p(&out);
    p.drawImage(0, 0, source, x, y, w, h);
  }
  return out;
}

// The whole source stretched into a w x h picture; white without a source. Smooth sampling:
// a back's fine pattern picked by nearest pixels turns uneven and shows moire.
QImage Stretch(const QImage& source, int w, int h) {
  QImage out(w, h, QImage::Format_RGB32);
  out.fill(Qt::white);
  if (!source.isNull()) {
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, w, h), source);
  }
  return out;
}

// The sheet letter that serves a suit under the game's SuitDisplay.
char SheetSuit(const RunState& run, char suit) {
  int display = run.gameParams[gp::SuitDisplay];
  if (display == 1) return 'S';
  if (display == 2) return (suit == 'H' || suit == 'D') ? 'H' : 'S';
  return suit;
}

int FirstFace(char suit) {
  switch (suit) {
    case 'H': return 0;
    case 'D': return 13;
    case 'C': return 26;
    default: return 39;
  }
}

std::string CustomFile(const RunState& run, const char* key, const std::string& folder, const std::string& ext) {
  std::string name = File(run).ReadString(ini::Preference, key, "");
  if (!IsPlainFileName(name)) return {};
  return ProgramFolder(run.settings) + folder + name + ext;
}

bool Exists(const std::string& path) { return PictureFileExists(path); }

}  // namespace

void CardSizeOfLetter(char letter, int& width, int& height) {
  switch (letter) {
    case 'S': width = 85; height = 115; break;
    case 'M': width = 59; height = 80; break;
    default: width = 71; height = 96; break;
  }
}

std::string CustomCardSetFile(const RunState& run) {
  return CustomFile(run, "Customized_Cards_Set", "data\\custom card sets\\", ".crs");
}

std::string CustomDeckFile(const RunState& run) {
  return CustomFile(run, "Customized_Deck", "data\\custom decks\\", ".bmp");
}

void SetupCardSize(RunState& run) {
  if (ReadSetting(run.settings, sb::CustomCardSetInUse) == "Y") {
    char letter = SizeLetter(run);
    if (CheckCustomCardSet(run, "", letter)) {
      WriteSetting(run.settings, sb::CardSizeLetter, std::string(1, letter));
    } else {
      // Given up for this run; the key stays, so the next start tries again.
      WriteSetting(run.settings, sb::CustomCardSetInUse, "N");
      if (platform::GetScreen().width < 650) {
        WriteSetting(run.settings, sb::CardSetNumber, "003");
        WriteSetting(run.settings, sb::CardSizeLetter, "M");
      } else {
        WriteSetting(run.settings, sb::CardSetNumber, DefaultCardSet());
      }
    }
  }
  TablePictures& pics = run.pictures;
  switch (SizeLetter(run)) {
    case 'S': pics.CardWidth = 85; pics.CardHeight = 115; break;
    case 'B': pics.CardWidth = 71; pics.CardHeight = 96; break;
    case 'M': pics.CardWidth = 59; pics.CardHeight = 80; break;
    case 'L': pics.CardWidth = 25; pics.CardHeight = 32; break;
    default: break;  // any other letter leaves the size as it is
  }
  pics.CardSourceRect = platform::Rect{0, 0, pics.CardWidth, pics.CardHeight};
  pics.DragSpriteRect = pics.CardSourceRect;
  LoadCardImages(run);
  pics.DragImage = pics.CardFaces[0].copy();
}

void SetCardSizeLetter(RunState& run, char letter) {
  WriteSetting(run.settings, sb::CardSizeLetter, std::string(1, letter));
  WriteSetting(run.settings, sb::CardSetNumber, letter == 'M' ? "003" : DefaultCardSet());
}

void CheckCardSet004(RunState& run) {
  if (ReadSetting(run.settings, sb::CardSetNumber) != "004") return;
  QImage probe;
  if (!LoadResBitmap(run.state, probe, "CB004H")) WriteSetting(run.settings, sb::CardSetNumber, "001");
}

bool CheckCustomCardSet(const RunState& run, const std::string& path, char& letter) {
  std::string file = path.empty() ? CustomCardSetFile(run) : path;
  if (!Exists(file)) return false;
  // The size from the header: nothing is decoded, so a huge picture costs nothing.
  auto size = platform::ReadBmpSize(file);
  struct Accepted {
    int w, h;
    char letter;
  };
  for (const Accepted& a : {Accepted{425, 1380, 'S'}, Accepted{355, 1152, 'B'}, Accepted{295, 960, 'M'}}) {
    if (size && size->width() == a.w && size->height() == a.h) {
      letter = a.letter;
      return true;
    }
  }
  letter = ' ';
  return false;
}

void LoadCardImages(RunState& run) {
  if (run.cardTable.rows.empty()) return;
  const std::string s = Letter(run);
  TablePictures& pics = run.pictures;
  if (ReadSetting(run.settings, sb::CustomCardSetInUse) != "Y") {
    for (char suit : {'H', 'D', 'C', 'S'}) LoadSuitFaces(run, suit);
  } else {
    LoadCustomCardSet(run, "", true);
  }
  for (size_t i = 0; i < kPileMarkerCodes.size(); ++i)
    LoadResBitmap(run.state, pics.PileMarkers[i], "W" + s + kPileMarkerCodes[i]);
  LoadDeckBack(run);
  LoadResBitmap(run.state, pics.ShadowStrip1, "SHADOW_" + s + "1");
  LoadResBitmap(run.state, pics.ShadowStrip2, "SHADOW_" + s + "2");
  LoadResBitmap(run.state, pics.BorderStrip1, "3D_BORDER_" + s + "1");
  LoadResBitmap(run.state, pics.BorderStrip2, "3D_BORDER_" + s + "2");
  // A predefined set may have a joker in its own style; the plain joker serves the others.
  const bool ownJoker = ReadSetting(run.settings, sb::CustomCardSetInUse) != "Y" &&
                       LoadResBitmap(run.state, pics.CardFaces[52], "JOKER_" + s + ReadSetting(run.settings, sb::CardSetNumber));
  if (!ownJoker) LoadResBitmap(run.state, pics.CardFaces[52], "JOKER_" + s);
}

void LoadSuitFaces(RunState& run, char suit) {
  const char s = SizeLetter(run);
  QImage sheet;
  LoadResBitmap(run.state, sheet,
                std::string("C") + s + ReadSetting(run.settings, sb::CardSetNumber) + SheetSuit(run, suit));
  int w, h;
  CardSizeOfLetter(s, w, h);
  const int first = FirstFace(suit);
  for (int k = 0; k < 13; ++k) run.pictures.CardFaces[size_t(first + k)] = Cut(sheet, w * (k % 5), h * (k / 5), w, h);
}

void LoadCustomCardSet(RunState& run, const std::string& path, bool resetOnFailure) {
  const std::string file = path.empty() ? CustomCardSetFile(run) : path;
  // The path as the user would look for it (also when the key is no plain name).
  const std::string shown = platform::ResolvePath(
      file.empty() ? ProgramFolder(run.settings) + "data\\custom card sets\\" +
                         File(run).ReadString(ini::Preference, "Customized_Cards_Set", "") + ".crs"
                   : file);
  if (!Exists(file)) {
    ShowInfoMessage("Customized cards set image not found: " + shown);
    if (resetOnFailure) ResetCustomCardSet(run);
    return;
  }
  char letter = SizeLetter(run);
  QImage picture;
  if (!CheckCustomCardSet(run, file, letter) || !LoadBmpFile(run.settings, picture, file)) {
    ShowInfoMessage("The format of the Customized card set image is not valid.\r" + shown);
    if (resetOnFailure) ResetCustomCardSet(run);
    return;
  }
  const int cw = run.pictures.CardWidth, ch = run.pictures.CardHeight;
  const int display = run.gameParams[gp::SuitDisplay];
  const char suits[] = {'H', 'D', 'C', 'S'};
  for (int i = 0; i < 4; ++i) {
    int firstRow = 1 + 3 * i;  // rows 1, 4, 7, 10
    if (display == 1) firstRow = 10;
    if (display == 2) firstRow = i < 2 ? 1 : 10;
    for (int k = 0; k < 13; ++k)
      run.pictures.CardFaces[size_t(FirstFace(suits[i]) + k)] =
          Cut(picture, cw * (k % 5), ch * (firstRow - 1 + k / 5), cw, ch);
  }
}

void ResetCustomCardSet(RunState& run) {
  WriteSetting(run.settings, sb::CustomCardSetInUse, "N");
  platform::IniFile file = File(run);
  file.WriteString(ini::Preference, "Customized_Cards_Set", "");
  const std::string set = DefaultCardSet();
  file.WriteString(ini::Preference, "Card", set);
  WriteSetting(run.settings, sb::CardSetNumber, set);
  for (char suit : {'H', 'D', 'C', 'S'}) LoadSuitFaces(run, suit);
}

void LoadDeckBack(RunState& run) {
  TablePictures& pics = run.pictures;
  if (ReadSetting(run.settings, sb::CustomDeckInUse) == "Y") {
    LoadCustomDeckBack(run, pics.DeckBack);
    return;
  }
  const char s = SizeLetter(run);
  const std::string back = ReadSetting(run.settings, sb::DeckBackNumber);
  if (s != 'B' && back != "011") {
    // Only the B size exists of these backs; the others are stretched from it. Size L gets
    // its own small size, not a corner of the large one.
    QImage b;
    LoadResBitmap(run.state, b, "DB" + back);
    if (s == 'M') pics.DeckBack = Stretch(b, 59, 80);
    else if (s == 'L') pics.DeckBack = Stretch(b, pics.CardWidth, pics.CardHeight);
    else pics.DeckBack = Stretch(b, 85, 115);
    return;
  }
  LoadResBitmap(run.state, pics.DeckBack, std::string("D") + s + back);
}

void LoadCustomDeckBack(RunState& run, QImage& target) {
  const std::string key = File(run).ReadString(ini::Preference, "Customized_Deck", "");
  if (key.empty()) return;
  const std::string file = CustomDeckFile(run);
  const std::string shown =
      platform::ResolvePath(file.empty() ? ProgramFolder(run.settings) + "data\\custom decks\\" + key + ".bmp" : file);
  QImage picture;
  bool found = Exists(file);
  // The header's size decides before anything is decoded.
  bool readable = false;
  if (found) {
    auto size = platform::ReadBmpSize(file);
    readable = size && platform::SanePictureSize(size->width(), size->height()) &&
               LoadBmpFile(run.settings, picture, file);
  }
  if (readable) {
    target = Stretch(picture, run.pictures.CardWidth, run.pictures.CardHeight);
    return;
  }
  ShowInfoMessage(found ? "The format of the Customized deck image is not valid.\r" + shown
                        : "Customized deck image not found: " + shown);
  WriteSetting(run.settings, sb::CustomDeckInUse, "N");
  WriteSetting(run.settings, sb::DeckBackNumber, "011");
  File(run).WriteString(ini::Preference, "Customized_Deck", "");
  LoadResBitmap(run.state, target, "D" + Letter(run) + "011");
}
