// The resource library the build makes (TRV.RGF in the program folder): a PE32 module of
// resources only, holding every picture, cursor and sound the program asks for by name, at the
// sizes the program cuts and draws them.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/resmodule.h"
#include "platform/sound.h"

namespace {

using platform::ResourceModule;

// The folder comes from a macro that must be defined when this is compiled.
const std::string kLibraryPath = std::string(MIRTELLO_PROGRAM_FOLDER) + "/TRV.RGF";

// The module is opened on the first call and shared by the tests. The check stands outside the
// static initialiser, so a library that failed to open is not tried again, but each call throws
// with the reason.
const ResourceModule& Library() {
  static const std::unique_ptr<ResourceModule> m = ResourceModule::Open(kLibraryPath);
  if (!m->IsOpen()) throw std::runtime_error("TRV.RGF does not open: " + m->Error());
  return *m;
}

QImage Bitmap(const std::string& name) { return Library().LoadBitmap(name); }

// Little-endian read. The bounds check turns a short file into a test failure, and the cast to
// uint8_t keeps bytes from 0x80 up from being sign-extended into the upper bits.
uint32_t U16(const std::string& b, size_t at) {
  if (at + 2 > b.size()) throw std::out_of_range("read past the end");
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}
uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

struct Expected {
  std::string name;
  int width, height;
};

// cw and ch are the size of one card, cellW and cellH the distance between cards on a sheet. They
// differ only for 'L', whose 25 x 32 cards sit in cells of 71 x 96.
struct Size {
  char letter;
  int cw, ch, cellW, cellH;
};
const Size kSizes[] = {{'S', 85, 115, 85, 115}, {'B', 71, 96, 71, 96}, {'M', 59, 80, 59, 80}, {'L', 25, 32, 71, 96}};

// A sheet is five cells wide and three high, so for 'S' it is 425 x 345; the 13 faces leave its
// last two cells over. The strips grow with the card: for 'S', 85 x 115, SHADOW_S1 is 9 x 117 and
// 3D_BORDER_S1 is 16 x 128.
std::vector<Expected> CardPictures() {
  std::vector<Expected> e;
  for (const auto& s : kSizes) {
    const std::string l(1, s.letter);
    for (const char* set : {"001", "003", "004"})
      for (const char* suit : {"H", "D", "C", "S"}) e.push_back({"C" + l + set + suit, 5 * s.cellW, 3 * s.cellH});
    e.push_back({"JOKER_" + l, s.cw, s.ch});
    // 'B' is skipped because DB011 comes with the list of backs further down.
    if (s.letter != 'B') e.push_back({"D" + l + "011", s.cw, s.ch});
    for (const char* code : {"001", "003", "004", "005", "006", "008", "009", "010", "011", "012", "013", "014",
                             "015", "016", "017", "018", "019", "020", "021", "022", "_WASTE", "_TABLEAU"})
      e.push_back({"W" + l + code, s.cw, s.ch});
    e.push_back({"SHADOW_" + l + "1", 9, s.ch + 2});
    e.push_back({"SHADOW_" + l + "2", s.cw + 1, 9});
    e.push_back({"3D_BORDER_" + l + "1", 16, s.ch + 13});
    e.push_back({"3D_BORDER_" + l + "2", s.cw + 11, 16});
  }
  for (const char* back : {"001", "003", "006", "007", "011", "014", "019", "020"})
    e.push_back({std::string("DB") + back, 71, 96});
  return e;
}

TEST(ResourceLibrary, IsAPe32ModuleOfResourcesOnly) {
  std::ifstream in(kLibraryPath, std::ios::binary);
  std::string f(0x400, '\0');  // the headers
  in.read(f.data(), std::streamsize(f.size()));
  ASSERT_TRUE(in);
  // The optional header follows the 4-byte signature and the 20-byte file header.
  const size_t pe = U32(f, 0x3C), opt = pe + 24;
  // The length is given because the literal holds zero bytes, which would otherwise end the string
  // early.
  ASSERT_EQ(f.compare(pe, 4, std::string("PE\0\0", 4)), 0);
  EXPECT_EQ(U16(f, pe + 4), 0x14Cu);            // i386
  EXPECT_TRUE(U16(f, pe + 22) & 0x2000);         // a DLL: loaded as data, never run
  EXPECT_EQ(U16(f, opt), 0x10Bu);                // PE32
  EXPECT_EQ(U32(f, opt + 4), 0u);                // no code
  EXPECT_EQ(U32(f, opt + 16), 0u);               // no entry point
  // The data directories start at +96 with 8 bytes each, and imports are the second.
  EXPECT_EQ(U32(f, opt + 96 + 8), 0u);           // no imports
  ASSERT_EQ(U16(f, pe + 6), 1u);                 // one section, the resources
  // The section table begins where the optional header ends, and that header's size is the word at
  // pe + 20. Comparing six bytes includes a zero, so a longer name with the same start does not
  // pass.
  EXPECT_EQ(f.compare(opt + U16(f, pe + 20), 6, std::string(".rsrc\0", 6)), 0);
  EXPECT_TRUE(Library().IsOpen());
}

// One line for every picture that is missing or has another size; empty when all are right.
std::string MissingOrMisfit(const std::vector<Expected>& expected) {
  // Faults are gathered over the whole list, so one run names every picture that needs attention.
  std::string out;
  for (const auto& e : expected) {
    const QImage img = Bitmap(e.name);
    if (img.isNull())
      out += "\n  missing " + e.name;
    else if (img.size() != QSize(e.width, e.height))
      out += "\n  " + e.name + " is " + std::to_string(img.width()) + " x " + std::to_string(img.height()) +
             ", not " + std::to_string(e.width) + " x " + std::to_string(e.height);
  }
  return out;
}

TEST(ResourceLibrary, HoldsEveryCardPictureAtItsSize) {
  const std::string wrong = MissingOrMisfit(CardPictures());
  EXPECT_TRUE(wrong.empty()) << "card pictures:" << wrong;
}

TEST(ResourceLibrary, CardCellsHoldDistinctFacesAndSheetsDifferBySet) {
  // Face k of a sheet is cut at (w * (k mod 5), h * (k div 5)); every cell must hold a card.
  for (const auto& s : kSizes) {
    const QImage sheet = Bitmap(std::string("C") + s.letter + "001S");
    std::vector<QImage> faces;
    // Face 12 is in column 2 of row 2; for 'L' that is a 25 x 32 cut at (142, 192).
    for (int k = 0; k < 13; ++k) faces.push_back(sheet.copy(s.cellW * (k % 5), s.cellH * (k / 5), s.cw, s.ch));
    for (int k = 0; k < 13; ++k) {
      EXPECT_NE(faces[size_t(k)].pixel(s.cw / 2, 0), qRgb(255, 255, 255)) << s.letter << k << " has no top edge";
      // Each face is compared with those before it, which covers every pair once.
      for (int j = 0; j < k; ++j) EXPECT_NE(faces[size_t(k)], faces[size_t(j)]) << s.letter << j << "=" << k;
    }
    // The 'L' sheets are left out of the comparison between sets.
    if (s.letter != 'L') {
      const QImage other = Bitmap(std::string("C") + s.letter + "003S");
      EXPECT_NE(sheet, other) << s.letter;
    }
  }
}

TEST(ResourceLibrary, StripsUseTheirTransparentColours) {
  for (const auto& s : kSizes) {
    const std::string l(1, s.letter);
    for (const char* n : {"1", "2"}) {
      const QImage shadow = Bitmap("SHADOW_" + l + n);
      const QImage border = Bitmap("3D_BORDER_" + l + n);
      // A pixel that is not exactly the key colour counts as drawn. Both counts must be above
      // zero, as a strip of only one kind would be either invisible or a solid block.
      int white = 0, dark = 0, blue = 0, edge = 0;
      for (int y = 0; y < shadow.height(); ++y)
        for (int x = 0; x < shadow.width(); ++x) (shadow.pixel(x, y) == qRgb(255, 255, 255) ? white : dark)++;
      for (int y = 0; y < border.height(); ++y)
        for (int x = 0; x < border.width(); ++x) (border.pixel(x, y) == qRgb(0, 0, 255) ? blue : edge)++;
      EXPECT_GT(white, 0) << l << n;
      EXPECT_GT(dark, 0) << l << n;
      EXPECT_GT(blue, 0) << l << n;
      EXPECT_GT(edge, 0) << l << n;
    }
    // The vertical edge strip's column 15 is the edge of the laid-out card: rows 13 .. CH + 12.
    const QImage v = Bitmap("3D_BORDER_" + l + "1");
    // The strip is CH + 13 rows high, so row CH + 12 is its last: 127 for 'S'. Row 12 lies just
    // above the card and must still be transparent blue.
    EXPECT_NE(v.pixel(15, 13), qRgb(0, 0, 255));
    EXPECT_NE(v.pixel(15, s.ch + 12), qRgb(0, 0, 255));
    EXPECT_EQ(v.pixel(15, 12), qRgb(0, 0, 255));
  }
}

// The names are used twice, for the size check and for the mask check. Each game type gives three
// icons, such as TREE5_FAN_TYPE, TREE5_FAN_TYPE_WIN and TREE5_FAN_TYPE_NOWIN.
std::vector<std::string> TreeIconNames() {
  std::vector<std::string> n = {"TREE1",   "TREE2",   "N_TREE3", "N_TREE4", "N_TREE5", "F_TREE1", "F_TREE2",
                                "S_TREE1", "S_TREE2", "D_TREE1", "D_TREE2", "C_TREE1", "C_TREE2", "T_TREE1",
                                "T_TREE2", "I_TREE1", "I_TREE2", "TREE5_ORIGINAL_TYPE"};
  for (const char* type : {"CANFIELD", "FORTYTHIEVES", "FREECELL", "KLONDIKE", "PAIRING", "SIMPLEGAMES", "SPIDER",
                           "1DECK", "2DECK", "FAN", "BAKERSDOZEN", "ROW", "PUZZLE", "ADDITION", "MEMORY",
                           "BELEAGUEREDCASTLE", "QUEENOFITALY", "YUKON", "MATHEMATICAL", "SIRTOMMY", "NONBUILDERS",
                           "STRIPPEDDECK"})
    for (const char* mark : {"", "_WIN", "_NOWIN"}) n.push_back(std::string("TREE5_") + type + "_TYPE" + mark);
  for (const char* mark : {"", "_WIN", "_NOWIN"}) n.push_back(std::string("TREE5_CUSTOMIZED_GAMES") + mark);
  return n;
}

// A tool-bar name without a suffix is the 32 x 32 picture and one with "1" the 16 x 16 picture.
// Only Autoplay also has disabled forms, with _DIS placed after the "1".
std::vector<Expected> OtherPictures() {
  std::vector<Expected> e;
  for (const char* suit : {"HEARTS", "DIAMONDS", "CLUBS", "SPADES"}) e.push_back({std::string("SUIT_") + suit, 9, 11});
  for (const char* cmd : {"NEW", "OPEN", "AUTOPLAY", "RULES", "EXIT"}) {
    e.push_back({std::string("TB_") + cmd, 32, 32});
    e.push_back({std::string("TB_") + cmd + "1", 16, 16});
  }
  e.push_back({"TB_AUTOPLAY_DIS", 32, 32});
  e.push_back({"TB_AUTOPLAY1_DIS", 16, 16});
  for (const auto& n : TreeIconNames()) e.push_back({n, 16, 16});
  for (const char* d : {"TIME_LONG", "TIME_MEDIUM", "TIME_QUICK", "DIFF_EASY", "DIFF_MEDIUM", "DIFF_HARD",
                        "CHAN_VERYHIGH", "CHAN_HIGH", "CHAN_MEDIUM", "CHAN_LOW", "CHAN_VERYLOW", "SKILL_DIFFICULT",
                        "SKILL_MOSTLYSKILL", "SKILL_MODERATE", "SKILL_MOSTLYCHANCE", "SKILL_CHANCEONLY"})
    e.push_back({std::string("PROG_") + d, 16, 16});
  for (const char* b : {"102", "263", "287", "296", "302", "304", "311", "324"}) e.push_back({std::string("B") + b, 128, 128});
  return e;
}

TEST(ResourceLibrary, HoldsEveryOtherPictureAtItsSize) {
  const std::string wrong = MissingOrMisfit(OtherPictures());
  EXPECT_TRUE(wrong.empty()) << "pictures:" << wrong;
}

TEST(ResourceLibrary, IconsCarryTheirMaskColours) {
  // Tree icons are masked with dark red; tool-bar pictures are transparent in the colour of
  // their bottom-left pixel, the same for every glyph.
  for (const auto& n : TreeIconNames()) {
    const QImage img = Bitmap(n);
    int mask = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) mask += img.pixel(x, y) == qRgb(128, 0, 0);
    EXPECT_GT(mask, 0) << n;
    // Of 256 pixels, fewer than 200 may be mask, so at least 57 are left for the drawing.
    EXPECT_LT(mask, 200) << n;
  }
  // Row 31 is the bottom row of a 32 x 32 picture. The small pictures are held to this same
  // colour.
  const QRgb key = Bitmap("TB_NEW").pixel(0, 31);
  for (const auto& e : OtherPictures())
    if (e.name.rfind("TB_", 0) == 0) {
      const QImage img = Bitmap(e.name);
      EXPECT_EQ(img.pixel(0, img.height() - 1), key) << e.name;
      // The centre must differ from the key, or the glyph would have a hole there or be blank.
      EXPECT_NE(img.pixel(img.width() / 2, img.height() / 2), key) << e.name;
    }
}

TEST(ResourceLibrary, HoldsTheTwelveCursorsWithHotSpots) {
  for (const char* base : {"CUR_ARROW1", "CUR_ARROW2", "CUR_RIGHT_HAND1", "CUR_RIGHT_HAND2", "CUR_LEFT_HAND1",
                           "CUR_LEFT_HAND2"})
    for (const char* variant : {"A", "B"}) {
      const std::string name = std::string(base) + variant;
      const auto cursor = Library().LoadCursor(name);
      ASSERT_TRUE(cursor) << name;
      ASSERT_EQ(cursor->image.size(), QSize(32, 32)) << name;
      const auto [x, y] = std::pair{cursor->hotSpot.x, cursor->hotSpot.y};
      // This has to stop the test on failure, because the pixel read below needs a position inside
      // the image.
      ASSERT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32) << name;
      // The hot spot is the tip of the arrow or the finger: drawn, with the screen around it.
      EXPECT_GT(qAlpha(cursor->image.pixel(x, y)), 0) << name;
      // The top right corner has to be clear in each shape, the left-hand ones included.
      EXPECT_EQ(qAlpha(cursor->image.pixel(31, 0)), 0) << name;
    }
}

// The fixed offsets assume the plain 44-byte header: format at 20, channels at 22, rate at 24,
// bits at 34 and data size at 40. The size is therefore asserted before these fields are read.
TEST(ResourceLibrary, HoldsTheFifteenSoundsAsPcmWaves) {
  for (const char* name : {"Won", "Stock", "Autoplay", "Foundation", "Tableau", "Eddy", "Pairing", "Shuffle", "Redeal",
                           "Red_no_a", "card_up", "card_down", "Face_up", "About", "Splash"}) {
    const auto w = Library().LoadWave(name);
    ASSERT_TRUE(w) << name;
    ASSERT_GE(w->size(), 44u) << name;
    EXPECT_EQ(std::string(w->begin(), w->begin() + 4), "RIFF") << name;
    EXPECT_EQ(std::string(w->begin() + 8, w->begin() + 16), "WAVEfmt ") << name;
    // The RIFF size does not count its own tag and size field, 8 bytes together.
    EXPECT_EQ(U32(*w, 4), w->size() - 8) << name;
    EXPECT_TRUE(platform::WaveSizesFit(*w)) << name;
    EXPECT_EQ(U16(*w, 20), 1u) << name;   // PCM
    EXPECT_EQ(U16(*w, 34), 16u) << name;  // 16 bits
    const uint32_t rate = U32(*w, 24), bytes = U32(*w, 40), channels = U16(*w, 22);
    // The factor 2 is the bytes in a 16-bit sample: 44100 data bytes at 22050 Hz in one channel
    // last one second.
    const double seconds = double(bytes) / (rate * 2 * channels);
    EXPECT_GT(seconds, 0.02) << name;
    EXPECT_LT(seconds, 3.0) << name;
  }
  EXPECT_FALSE(Library().LoadWave("_tmp_stop_"));  // the name that stops a sound
}

// The loudness of a sound as the ear takes a short event: the strongest RMS of a 50 ms window,
// in dB of full scale.
double Loudness(const std::string& name) {
  const auto w = Library().LoadWave(name);
  if (!w || w->size() < 44) throw std::runtime_error("no sound " + name);
  // A twentieth of the rate is 50 ms of samples for one channel, 1102 at 22050 Hz. The window then
  // moves on by a tenth of its length, so the rate must be at least 200 for the loop to advance.
  const size_t n = (w->size() - 44) / 2, window = U32(*w, 24) / 20;
  std::vector<double> s(n);
  // The cast to int16_t restores the sign that U16 drops, and the division brings samples into the
  // range from -1 to just under 1.
  for (size_t i = 0; i < n; ++i) s[i] = int16_t(U16(*w, 44 + 2 * i)) / 32768.0;
  double best = 0;
  for (size_t at = 0; at < n; at += window / 10) {
    double sum = 0;
    for (size_t i = at; i < std::min(n, at + window); ++i) sum += s[i] * s[i];
    // The sum is divided by the full window even where the sound ends inside it, so a very short
    // sound scores lower: 10 ms of steady level comes out 7 dB below 50 ms of it.
    best = std::max(best, sum / double(window));
  }
  // The value is a mean of squares, hence 10 and not 20 before the logarithm. The floor gives
  // silence -120 dB instead of the logarithm of zero.
  return 10 * std::log10(std::max(best, 1e-12));
}

// Sounds are balanced by loudness: the tones a few dB under the card sounds, and the sound of
// every card Autoplay moves softer than both.
TEST(ResourceLibrary, SoundsAreBalancedByLoudness) {
  // Start values beyond any real loudness, so the first sound replaces both.
  double cards = -1e9, quietestCard = 1e9;
  for (const char* name : {"Tableau", "card_up", "card_down", "Face_up", "Stock", "Shuffle"}) {
    cards = std::max(cards, Loudness(name));
    quietestCard = std::min(quietestCard, Loudness(name));
  }
  EXPECT_LT(cards - quietestCard, 1.5);
  for (const char* name : {"Won", "Splash", "About", "Foundation", "Pairing", "Eddy"}) {
    // With the quietest card sound at -20 dB, these must lie between -28 and -22 dB, and Autoplay
    // below -25 dB.
    EXPECT_LE(Loudness(name), quietestCard - 2) << name;
    EXPECT_GE(Loudness(name), quietestCard - 8) << name;
  }
  EXPECT_LT(Loudness("Autoplay"), quietestCard - 5);
}

// The disabled Autoplay glyph of either tool bar keeps dark lines on the button face.
TEST(ResourceLibrary, DisabledAutoplayGlyphStaysLegible) {
  for (const char* name : {"TB_AUTOPLAY_DIS", "TB_AUTOPLAY1_DIS"}) {
    const QImage img = Bitmap(name);
    const QRgb key = img.pixel(0, img.height() - 1);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) dark += img.pixel(x, y) != key && qGray(img.pixel(x, y)) < 150;
    // At least two full rows' worth of dark pixels: 64 in the 32 x 32 picture and 32 in the 16 x
    // 16 one.
    EXPECT_GE(dark, img.width() * 2) << name;
  }
}

}  // namespace
