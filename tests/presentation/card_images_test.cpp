#include <gtest/gtest.h>

#include <QPainter>

#include "core/resources.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "presentation/card_images.h"
#include "support/fakes.h"
#include "support/media_fakes.h"

using namespace testing_support;

namespace {

int SuitIndex(char suit) { return std::string("HDCS").find(suit); }

// Every cell of a sheet has its own colour: the suit, the face and a tag of the sheet.
QRgb CellColor(int suit, int face, int tag) { return qRgb(10 + suit * 60, 5 + face * 15, tag); }

QImage Sheet(int cellW, int cellH, char suit, int tag) {
  QImage img(cellW * 5, cellH * 3, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  for (int k = 0; k < 13; ++k)
    p.fillRect(cellW * (k % 5), cellH * (k / 5), cellW, cellH, QColor::fromRgb(CellColor(SuitIndex(suit), k, tag)));
  return img;
}

// A custom card set: 12 rows of 5 cells, three rows per suit.
QImage CustomSet(int cellW, int cellH, int tag) {
  QImage img(cellW * 5, cellH * 12, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 13; ++k)
      p.fillRect(cellW * (k % 5), cellH * (3 * s + k / 5), cellW, cellH, QColor::fromRgb(CellColor(s, k, tag)));
  return img;
}

QImage Plain(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

const QRgb kDB014 = qRgb(1, 140, 14);
const QRgb kDS011 = qRgb(2, 150, 11);
const QRgb kDB011 = qRgb(3, 160, 11);
const QRgb kDM011 = qRgb(4, 170, 11);

// Sheets of sets 001 (tag 1) and 003 (tag 3) in sizes B, S and M, backs and markers.
std::vector<PeResource> Library() {
  std::vector<PeResource> r;
  for (char suit : {'H', 'D', 'C', 'S'}) {
    r.push_back(BitmapResource(std::string("CB001") + suit, Sheet(71, 96, suit, 1)));
    r.push_back(BitmapResource(std::string("CB003") + suit, Sheet(71, 96, suit, 3)));
    r.push_back(BitmapResource(std::string("CS001") + suit, Sheet(85, 115, suit, 1)));
    r.push_back(BitmapResource(std::string("CM003") + suit, Sheet(59, 80, suit, 3)));
  }
  r.push_back(BitmapResource("DB014", Plain(71, 96, kDB014)));
  r.push_back(BitmapResource("DS011", Plain(85, 115, kDS011)));
  r.push_back(BitmapResource("DB011", Plain(71, 96, kDB011)));
  r.push_back(BitmapResource("DM011", Plain(59, 80, kDM011)));
  r.push_back(BitmapResource("JOKER_B", Plain(71, 96, qRgb(9, 9, 9))));
  r.push_back(BitmapResource("WB004", Plain(71, 96, qRgb(40, 0, 4))));
  r.push_back(BitmapResource("WB_WASTE", Plain(71, 96, qRgb(40, 0, 99))));
  r.push_back(BitmapResource("WB009", Plain(71, 96, qRgb(40, 0, 9))));
  r.push_back(BitmapResource("SHADOW_B1", Plain(9, 98, qRgb(0, 0, 0))));
  r.push_back(BitmapResource("3D_BORDER_B2", Plain(82, 16, qRgb(0, 0, 255))));
  return r;
}

// Custom pictures are written below "Data", the one folder that "DATA" and "data" both name.
struct Fixture {
  TempFolder dir;
  RunState rs;
  RecordingDialogs dialogs;
  platform::ScreenInfo screen;
  explicit Fixture(const std::string& cfg = "") {
    InitSettings(rs.settings, true, dir.path());
    platform::CreateFolder(dir.File("Data"));
    if (!cfg.empty()) dir.Write("Data/Cfg.dat", cfg);
    static const std::shared_ptr<platform::ResourceModule> library = MakeLibrary(Library());  // read-only: shared
    SetResLibHandle(rs.state, library);
    FillCardTable(rs.cardTable);
    Set(sb::CardSizeLetter, "B");
    Set(sb::CardSetNumber, "001");
    Set(sb::DeckBackNumber, "011");
    Set(sb::CustomCardSetInUse, "N");
    Set(sb::CustomDeckInUse, "N");
    Screen(1280, 32);
  }
  ~Fixture() { platform::SetScreenOverride(nullptr); }
  void Set(SettingField f, const std::string& v) { WriteSetting(rs.settings, f, v); }
  std::string Get(SettingField f) const { return ReadSetting(rs.settings, f); }
  std::string Key(const std::string& key) const { return SettingsFile(rs.settings).ReadString(ini::Preference, key, "<none>"); }
  void Screen(int width, int bits) {
    screen.width = width;
    screen.bitsPerPixel = bits;
    platform::SetScreenOverride(&screen);
  }
  std::string Path(const std::string& folder, const std::string& name) const {
    return dir.path() + folder + name;
  }
  const QImage& Face(int i) const { return rs.pictures.CardFaces[size_t(i)]; }
};

// Face k of a suit shows the cell of the expected sheet: checked at two corners.
void ExpectFace(const QImage& face, int w, int h, int suit, int k, int tag, const std::string& what) {
  ASSERT_EQ(face.size(), QSize(w, h)) << what;
  EXPECT_EQ(face.pixel(0, 0), CellColor(suit, k, tag)) << what;
  EXPECT_EQ(face.pixel(w - 1, h - 1), CellColor(suit, k, tag)) << what;
}

TEST(CardImages, SizesOfTheLetters) {
  struct Case {
    char letter;
    int w, h, cellW, cellH;
  };
  for (const Case& c : {Case{'S', 85, 115, 85, 115}, Case{'B', 71, 96, 71, 96}, Case{'M', 59, 80, 59, 80},
                        Case{'L', 25, 32, 71, 96}}) {
    Fixture f;
    f.Set(sb::CardSizeLetter, std::string(1, c.letter));
    SetupCardSize(f.rs);
    EXPECT_EQ(f.rs.pictures.CardWidth, c.w) << c.letter;
    EXPECT_EQ(f.rs.pictures.CardHeight, c.h) << c.letter;
    EXPECT_EQ(f.rs.pictures.CardSourceRect, (platform::Rect{0, 0, c.w, c.h}));
    EXPECT_EQ(f.rs.pictures.DragSpriteRect, (platform::Rect{0, 0, c.w, c.h}));
    int w = 0, h = 0;
    CardSizeOfLetter(c.letter, w, h);
    EXPECT_EQ(QSize(w, h), QSize(c.cellW, c.cellH)) << c.letter;
    EXPECT_EQ(f.rs.pictures.DragImage.size(), QSize(c.cellW, c.cellH)) << c.letter;
  }
  Fixture f;
  f.rs.pictures.CardWidth = 33;
  f.Set(sb::CardSizeLetter, "X");
  SetupCardSize(f.rs);
  EXPECT_EQ(f.rs.pictures.CardWidth, 33);  // an unknown letter changes nothing
}

TEST(CardImages, SuitDisplayChoosesTheSheets) {
  struct Case {
    int display;
    const char* sheetOf;  // the sheet that serves H, D, C, S
  };
  for (const Case& c : {Case{0, "HDCS"}, Case{1, "SSSS"}, Case{2, "HHSS"}, Case{7, "HDCS"}}) {
    Fixture f;
    f.rs.gameParams.Set(gp::SuitDisplay, int16_t(c.display));
    SetupCardSize(f.rs);
    for (int s = 0; s < 4; ++s)
      for (int k : {0, 4, 5, 12})
        ExpectFace(f.Face(13 * s + k), 71, 96, SuitIndex(c.sheetOf[s]), k, 1,
                   "display " + std::to_string(c.display) + " suit " + std::to_string(s) + " face " + std::to_string(k));
  }
}

TEST(CardImages, JokerMarkersAndStrips) {
  Fixture f;
  SetupCardSize(f.rs);
  const TablePictures& p = f.rs.pictures;
  EXPECT_EQ(p.CardFaces[52].pixel(5, 5), qRgb(9, 9, 9));
  EXPECT_EQ(p.PileMarkers[0].pixel(0, 0), qRgb(40, 0, 4));
  EXPECT_EQ(p.PileMarkers[1].pixel(0, 0), qRgb(40, 0, 99));
  EXPECT_EQ(p.PileMarkers[5].pixel(0, 0), qRgb(40, 0, 4));  // "004" a second time
  EXPECT_EQ(p.PileMarkers[21].pixel(0, 0), qRgb(40, 0, 9));
  EXPECT_TRUE(p.PileMarkers[2].isNull());  // "022" is not in this library: an empty picture
  EXPECT_EQ(p.ShadowStrip1.size(), QSize(9, 98));
  EXPECT_TRUE(p.ShadowStrip2.isNull());
  EXPECT_EQ(p.BorderStrip2.size(), QSize(82, 16));
  EXPECT_EQ(kPileMarkerCodes[19], std::string("_TABLEAU"));

  // Before the card table exists nothing is loaded.
  Fixture g;
  g.rs.cardTable.rows.clear();
  SetupCardSize(g.rs);
  EXPECT_TRUE(g.Face(0).isNull());
  EXPECT_TRUE(g.rs.pictures.DeckBack.isNull());
}

TEST(CardImages, BacksAndTheirStretching) {
  struct Case {
    const char* letter;
    const char* back;
    QSize size;
    QRgb color;
  };
  const Case cases[] = {
      {"S", "014", QSize(85, 115), kDB014},  // stretched from the B picture
      {"S", "011", QSize(85, 115), kDS011},  // back 011 has every size
      {"M", "014", QSize(59, 80), kDB014},
      {"M", "011", QSize(59, 80), kDM011},
      {"B", "014", QSize(71, 96), kDB014},
      {"B", "011", QSize(71, 96), kDB011},
      {"L", "014", QSize(25, 32), kDB014},  // the small card gets a small back
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Set(sb::CardSizeLetter, c.letter);
    f.Set(sb::DeckBackNumber, c.back);
    SetupCardSize(f.rs);
    EXPECT_EQ(f.rs.pictures.DeckBack.size(), c.size) << c.letter << c.back;
    EXPECT_EQ(f.rs.pictures.DeckBack.pixel(c.size.width() / 2, c.size.height() / 2), c.color) << c.letter << c.back;
  }
}

TEST(CardImages, CardSetChoices) {
  Fixture f;
  f.Set(sb::CardSetNumber, "004");
  CheckCardSet004(f.rs);
  EXPECT_EQ(f.Get(sb::CardSetNumber), "001");
  f.Screen(1280, 8);  // also on 256 colours
  f.Set(sb::CardSetNumber, "004");
  CheckCardSet004(f.rs);
  EXPECT_EQ(f.Get(sb::CardSetNumber), "001");

  struct Case {
    char letter;
    int bits;
    const char* set;
  };
  for (const Case& c : {Case{'M', 32, "003"}, Case{'B', 32, "001"}, Case{'S', 8, "003"}, Case{'M', 8, "003"}}) {
    f.Screen(1280, c.bits);
    SetCardSizeLetter(f.rs, c.letter);
    EXPECT_EQ(f.Get(sb::CardSizeLetter), std::string(1, c.letter));
    EXPECT_EQ(f.Get(sb::CardSetNumber), c.set) << c.letter << c.bits;
  }
}

TEST(CardImages, ProbedSetStaysWhenTheLibraryHasIt) {
  Fixture f;
  std::vector<PeResource> lib = Library();
  lib.push_back(BitmapResource("CB004H", Sheet(71, 96, 'H', 4)));
  SetResLibHandle(f.rs.state, MakeLibrary(lib));
  f.Set(sb::CardSetNumber, "004");
  CheckCardSet004(f.rs);
  EXPECT_EQ(f.Get(sb::CardSetNumber), "004");
}

// A predefined set's own joker, where the library has one; the plain joker serves the others and
// custom card sets.
TEST(CardImages, JokerOfTheSetWhereItHasOne) {
  std::vector<PeResource> lib = Library();
  lib.push_back(BitmapResource("JOKER_B003", Plain(71, 96, qRgb(3, 3, 3))));
  const std::shared_ptr<platform::ResourceModule> module = MakeLibrary(lib);
  struct Case {
    const char* set;
    QRgb joker;
  };
  for (const Case& c : {Case{"003", qRgb(3, 3, 3)}, Case{"001", qRgb(9, 9, 9)}}) {
    Fixture f;
    SetResLibHandle(f.rs.state, module);
    f.Set(sb::CardSetNumber, c.set);
    SetupCardSize(f.rs);
    EXPECT_EQ(f.Face(52).pixel(5, 5), c.joker) << c.set;
  }
}

const char* const kCustomSetCfg = "[Preference]\r\nCustomized_Cards_Set=Mine\r\nCard=1\r\n";

// A 355 x 1152 set makes the size B even when S was chosen, and its cells are the faces.
TEST(CustomCardSet, ItsSizeDecidesTheLetter) {
  struct Case {
    int cellW, cellH;
    const char* chosen;
    const char* letter;
  };
  for (const Case& c : {Case{71, 96, "S", "B"}, Case{85, 115, "B", "S"}, Case{59, 80, "S", "M"}}) {
    Fixture f(kCustomSetCfg);
    f.dir.Write("Data/custom card sets/Mine.crs", MakeBmpFile(CustomSet(c.cellW, c.cellH, 77)));
    f.Set(sb::CustomCardSetInUse, "Y");
    f.Set(sb::CardSizeLetter, c.chosen);
    SetupCardSize(f.rs);
    EXPECT_EQ(f.Get(sb::CardSizeLetter), c.letter);
    EXPECT_EQ(f.Get(sb::CustomCardSetInUse), "Y");
    EXPECT_EQ(f.rs.pictures.CardWidth, c.cellW);
    for (int s = 0; s < 4; ++s)
      for (int k : {0, 7, 12}) ExpectFace(f.Face(13 * s + k), c.cellW, c.cellH, s, k, 77, c.letter);
    EXPECT_TRUE(f.dialogs.boxes.empty());
  }
}

TEST(CustomCardSet, SuitDisplayPicksItsRows) {
  Fixture f(kCustomSetCfg);
  f.dir.Write("Data/custom card sets/mine.CRS", MakeBmpFile(CustomSet(71, 96, 77)));  // found without case
  f.Set(sb::CustomCardSetInUse, "Y");
  f.rs.gameParams.Set(gp::SuitDisplay, 2);
  SetupCardSize(f.rs);
  ExpectFace(f.Face(13 + 3), 71, 96, 0, 3, 77, "diamonds from the hearts rows");
  ExpectFace(f.Face(26 + 11), 71, 96, 3, 11, 77, "clubs from the spades rows");
  f.rs.gameParams.Set(gp::SuitDisplay, 1);
  LoadCardImages(f.rs);
  ExpectFace(f.Face(0 + 5), 71, 96, 3, 5, 77, "hearts from the spades rows");
}

// A set of another size, a missing one or one whose key is no plain name: the built-in set
// is used, the set is given up for the run, and the key stays for the next start.
TEST(CustomCardSet, RefusedAtSetupWithoutAMessage) {
  struct Case {
    const char* what;
    const char* cfg;
    std::string file;  // written as Data/custom card sets/Mine.crs when not empty
  };
  QImage odd = Plain(300, 900, qRgb(1, 1, 1));
  std::string huge = MakeBmpFile(Plain(4, 4, qRgb(1, 1, 1)));
  Put32(huge, 18, 425 * 100);  // the header claims an absurd size; the file is tiny
  Put32(huge, 22, 1380 * 100);
  const Case cases[] = {
      {"another size", kCustomSetCfg, MakeBmpFile(odd)},
      {"absurd size", kCustomSetCfg, huge},
      {"not a bitmap", kCustomSetCfg, "just text"},
      {"missing", kCustomSetCfg, ""},
      {"not a plain name", "[Preference]\r\nCustomized_Cards_Set=..\\..\\Mine\r\n", MakeBmpFile(CustomSet(71, 96, 77))},
  };
  for (const Case& c : cases) {
    Fixture f(c.cfg);
    if (!c.file.empty()) f.dir.Write("Data/custom card sets/Mine.crs", c.file);
    f.dir.Write("Mine.crs", MakeBmpFile(CustomSet(71, 96, 77)));  // what "..\..\Mine" would reach
    f.Set(sb::CustomCardSetInUse, "Y");
    f.Set(sb::CardSizeLetter, "B");
    f.Set(sb::CardSetNumber, "003");
    SetupCardSize(f.rs);
    EXPECT_EQ(f.Get(sb::CustomCardSetInUse), "N") << c.what;
    EXPECT_EQ(f.Get(sb::CardSetNumber), "001") << c.what;
    EXPECT_EQ(f.Get(sb::CardSizeLetter), "B") << c.what;
    EXPECT_NE(f.Key("Customized_Cards_Set"), "") << c.what;
    ExpectFace(f.Face(26), 71, 96, 2, 0, 1, c.what);  // the built-in set 001
    EXPECT_TRUE(f.dialogs.boxes.empty()) << c.what;
  }
}

TEST(CustomCardSet, NarrowScreenFallsBackToSmallCards) {
  Fixture f(kCustomSetCfg);
  f.Screen(640, 32);
  f.Set(sb::CustomCardSetInUse, "Y");
  f.Set(sb::CardSizeLetter, "S");
  SetupCardSize(f.rs);
  EXPECT_EQ(f.Get(sb::CardSizeLetter), "M");
  EXPECT_EQ(f.Get(sb::CardSetNumber), "003");
  EXPECT_EQ(f.rs.pictures.CardWidth, 59);
  ExpectFace(f.Face(40), 59, 80, 3, 1, 3, "set 003 in size M");
}

TEST(CustomCardSet, CheckReadsOnlyTheSize) {
  Fixture f(kCustomSetCfg);
  char letter = 'Q';
  EXPECT_FALSE(CheckCustomCardSet(f.rs, "", letter));
  EXPECT_EQ(letter, 'Q');  // missing: the letter stays
  f.dir.Write("Data/custom card sets/Mine.crs", MakeBmpFile(Plain(10, 10, 0)));
  EXPECT_FALSE(CheckCustomCardSet(f.rs, "", letter));
  EXPECT_EQ(letter, ' ');
  f.dir.Write("other.crs", MakeBmpFile(CustomSet(59, 80, 1)));
  EXPECT_TRUE(CheckCustomCardSet(f.rs, f.dir.File("other.crs"), letter));
  EXPECT_EQ(letter, 'M');
  Fixture noKey;
  EXPECT_FALSE(CheckCustomCardSet(noKey.rs, "", letter));
}

// When the file fails after the check, loading shows why and gives the set up for good.
TEST(CustomCardSet, LoadingAMissingOrInvalidSetResetsIt) {
  const std::string shown = "data\\custom card sets\\Mine.crs";
  {
    Fixture f(kCustomSetCfg);
    f.Set(sb::CustomCardSetInUse, "Y");
    f.Set(sb::CardSetNumber, "003");
    LoadCustomCardSet(f.rs, "", true);
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text, "Customized cards set image not found: " + platform::ResolvePath(f.dir.path() + shown));
    EXPECT_EQ(f.Get(sb::CustomCardSetInUse), "N");
    EXPECT_EQ(f.Key("Customized_Cards_Set"), "");
    EXPECT_EQ(f.Key("Card"), "001");
    EXPECT_EQ(f.Get(sb::CardSetNumber), "001");
    ExpectFace(f.Face(0), 71, 96, 0, 0, 1, "built-in set after the reset");
  }
  {
    Fixture f(kCustomSetCfg);
    f.Screen(1280, 8);
    f.dir.Write("Data/custom card sets/Mine.crs", MakeBmpFile(Plain(100, 100, 0)));
    f.Set(sb::CustomCardSetInUse, "Y");
    LoadCustomCardSet(f.rs, "", true);
    ASSERT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.dialogs.boxes[0].text,
              "The format of the Customized card set image is not valid.\r" + platform::ResolvePath(f.dir.path() + shown));
    EXPECT_EQ(f.Key("Card"), "003");  // 256 colours
    EXPECT_EQ(f.Get(sb::CardSetNumber), "003");
  }
  {
    // Without resetOnFailure only the message comes.
    Fixture f(kCustomSetCfg);
    f.Set(sb::CustomCardSetInUse, "Y");
    LoadCustomCardSet(f.rs, "", false);
    EXPECT_EQ(f.dialogs.boxes.size(), 1u);
    EXPECT_EQ(f.Get(sb::CustomCardSetInUse), "Y");
    EXPECT_EQ(f.Key("Customized_Cards_Set"), "Mine");
  }
}

const char* const kCustomDeckCfg = "[Preference]\r\nCustomized_Deck=MyBack\r\n";

TEST(CustomDeck, StretchedToTheCardSize) {
  for (const char* letter : {"S", "B", "M", "L"}) {
    Fixture f(kCustomDeckCfg);
    f.dir.Write("Data/custom decks/MyBack.bmp", MakeBmpFile(Plain(30, 40, qRgb(7, 77, 177))));
    f.Set(sb::CustomDeckInUse, "Y");
    f.Set(sb::CardSizeLetter, letter);
    SetupCardSize(f.rs);
    const QImage& back = f.rs.pictures.DeckBack;
    EXPECT_EQ(back.size(), QSize(f.rs.pictures.CardWidth, f.rs.pictures.CardHeight)) << letter;
    EXPECT_EQ(back.pixel(back.width() - 1, back.height() - 1), qRgb(7, 77, 177)) << letter;
    EXPECT_TRUE(f.dialogs.boxes.empty());
  }
}

// A missing back, a name that is no plain file name, and a picture that cannot or must not be
// decoded: a message, the key cleared and back 011.
TEST(CustomDeck, RefusedBacksFallBackTo011) {
  std::string huge = MakeBmpFile(Plain(4, 4, 0));
  Put32(huge, 18, 90000);
  Put32(huge, 22, 90000);
  struct Case {
    const char* what;
    const char* cfg;
    std::string file;
    std::string message;  // before the path
    std::string shownName;
  };
  const Case cases[] = {
      {"missing", kCustomDeckCfg, "", "Customized deck image not found: ", "MyBack"},
      {"not a plain name", "[Preference]\r\nCustomized_Deck=..\\MyBack\r\n", MakeBmpFile(Plain(5, 5, 0)),
       "Customized deck image not found: ", "..\\MyBack"},
      {"absurd size", kCustomDeckCfg, huge, "The format of the Customized deck image is not valid.\r", "MyBack"},
      {"not a bitmap", kCustomDeckCfg, "text", "The format of the Customized deck image is not valid.\r", "MyBack"},
  };
  for (const Case& c : cases) {
    Fixture f(c.cfg);
    if (!c.file.empty()) f.dir.Write("Data/custom decks/MyBack.bmp", c.file);
    f.Set(sb::CustomDeckInUse, "Y");
    f.Set(sb::DeckBackNumber, "014");
    f.Set(sb::CardSizeLetter, "S");
    SetupCardSize(f.rs);
    ASSERT_EQ(f.dialogs.boxes.size(), 1u) << c.what;
    EXPECT_EQ(f.dialogs.boxes[0].text, c.message + platform::ResolvePath(f.dir.path() + "data\\custom decks\\" + c.shownName + ".bmp")) << c.what;
    EXPECT_EQ(f.Get(sb::CustomDeckInUse), "N") << c.what;
    EXPECT_EQ(f.Get(sb::DeckBackNumber), "011") << c.what;
    EXPECT_EQ(f.Key("Customized_Deck"), "") << c.what;
    EXPECT_EQ(f.rs.pictures.DeckBack.pixel(0, 0), kDS011) << c.what;
  }
  // No key: nothing happens.
  Fixture f;
  f.Set(sb::CustomDeckInUse, "Y");
  QImage target = Plain(3, 3, qRgb(1, 2, 3));
  LoadCustomDeckBack(f.rs, target);
  EXPECT_EQ(target.size(), QSize(3, 3));
  EXPECT_TRUE(f.dialogs.boxes.empty());
}

}  // namespace

namespace {

// The library the build makes: every bitmap decodes, and every size loads whole card pictures.
TEST(BuiltLibrary, CardPicturesOfEverySize) {
  auto lib = platform::ResourceModule::Open(std::string(MIRTELLO_PROGRAM_FOLDER) + "/TRV.RGF");
  ASSERT_TRUE(lib->IsOpen()) << lib->Error();
  for (const std::string& name : lib->Names(platform::kResTypeBitmap))
    EXPECT_FALSE(lib->LoadBitmap(name).isNull()) << name;
  std::shared_ptr<platform::ResourceModule> shared = std::move(lib);
  for (const char* letter : {"S", "B", "M", "L"}) {
    Fixture f;
    SetResLibHandle(f.rs.state, shared);
    f.Set(sb::CardSizeLetter, letter);
    f.Set(sb::DeckBackNumber, "014");
    SetupCardSize(f.rs);
    int w, h;
    CardSizeOfLetter(letter[0], w, h);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(f.Face(i).size(), QSize(w, h)) << letter << i;
    const TablePictures& p = f.rs.pictures;
    EXPECT_GE(p.CardFaces[52].width(), p.CardWidth) << letter;
    EXPECT_GE(p.CardFaces[52].height(), p.CardHeight) << letter;
    EXPECT_FALSE(p.DeckBack.isNull()) << letter;
    for (size_t i = 0; i < p.PileMarkers.size(); ++i) EXPECT_FALSE(p.PileMarkers[i].isNull()) << letter << i;
    for (const QImage* strip : {&p.ShadowStrip1, &p.ShadowStrip2, &p.BorderStrip1, &p.BorderStrip2})
      EXPECT_FALSE(strip->isNull()) << letter;
  }
}

std::shared_ptr<platform::ResourceModule> BuiltLibrary() {
  static const std::shared_ptr<platform::ResourceModule> lib =
      platform::ResourceModule::Open(std::string(MIRTELLO_PROGRAM_FOLDER) + "/TRV.RGF");
  return lib;
}

// What a fanned pile leaves visible of a covered card: the rows above the next card of a
// column, and the columns left of the next card of a row.
struct FanStep {
  const char* letter;
  int rows, columns, faceDownRows;
};
const FanStep kFanSteps[] = {{"S", 18, 12, 4}, {"B", 18, 12, 4}, {"M", 14, 10, 4}, {"L", 3, 3, 3}};

// A column of face-down cards shows the top rows of each back: they must show the back's
// design, not a white margin, for every back at every size as the program loads it.
TEST(BuiltLibrary, TheTopRowsOfEveryBackShowItsDesign) {
  for (const FanStep& s : kFanSteps)
    for (const char* back : {"001", "003", "006", "007", "011", "014", "019", "020"}) {
      Fixture f;
      SetResLibHandle(f.rs.state, BuiltLibrary());
      f.Set(sb::CardSizeLetter, s.letter);
      f.Set(sb::DeckBackNumber, back);
      SetupCardSize(f.rs);
      const QImage& b = f.rs.pictures.DeckBack;
      ASSERT_FALSE(b.isNull()) << s.letter << back;
      for (int y = 1; y < s.faceDownRows; ++y)
        for (int x = b.width() / 2 - 2; x <= b.width() / 2 + 2; ++x) {
          const QRgb v = b.pixel(x, y);
          EXPECT_FALSE(qRed(v) > 235 && qGreen(v) > 235 && qBlue(v) > 235)
              << "back " << back << " at size " << s.letter << " is white at " << x << "," << y;
        }
    }
}

// In a fanned column or row only the top-left corner of a covered card shows: the corner index
// must lie there whole, rank above suit, for every set and size. In a number card's index
// columns nothing is drawn below the visible rows (through the top half, where the decks' own
// indexes reach), and above them the ink falls in two runs of rows, the rank and below it the
// suit ((1, 1) closes the rim round the corner the table repairs).
TEST(BuiltLibrary, NumberCardsShowRankAndSuitInTheFannedCorner) {
  for (const FanStep& s : kFanSteps) {
    if (std::string(s.letter) == "L") continue;  // the tiny cards are drawn by hand, one index
    for (const char* set : {"001", "003", "004"}) {
      Fixture f;
      SetResLibHandle(f.rs.state, BuiltLibrary());
      f.Set(sb::CardSizeLetter, s.letter);
      f.Set(sb::CardSetNumber, set);
      SetupCardSize(f.rs);
      for (int suit = 0; suit < 4; ++suit)
        for (int k = 0; k < 10; ++k) {
          const QImage& face = f.Face(13 * suit + k);
          const std::string what = std::string("set ") + set + " size " + s.letter + " suit " +
                                   std::to_string(suit) + " rank " + std::to_string(k + 1);
          const QRgb paper = face.pixel(s.columns / 2, face.height() / 2);
          auto ink = [&](int x, int y) {
            const QRgb v = face.pixel(x, y);
            return std::abs(qRed(v) - qRed(paper)) + std::abs(qGreen(v) - qGreen(paper)) +
                       std::abs(qBlue(v) - qBlue(paper)) > 60;
          };
          for (int y = s.rows; y < face.height() / 2; ++y)
            for (int x = 1; x < s.columns; ++x) ASSERT_FALSE(ink(x, y)) << what << ": ink at " << x << "," << y;
          int runs = 0, suitInk = 0;
          bool inRun = false;
          for (int y = 1; y < s.rows; ++y) {
            int row = 0;
            for (int x = 1; x < s.columns; ++x) row += (x > 1 || y > 1) && ink(x, y);
            if (row && !inRun) ++runs, suitInk = 0;
            inRun = row > 0;
            suitInk += row;
          }
          EXPECT_EQ(runs, 2) << what << ": rank and suit apart";
          EXPECT_GE(suitInk, 10) << what << ": the suit mark";
        }
    }
  }
}

}  // namespace
