/*
 * Builds small PE modules in memory, spoils chosen bytes and checks what ResourceModule still
 * finds in them. BuildPeModule returns the bytes together with the offsets of the headers,
 * directory entries and bodies it wrote, so a damage case can aim at one field. The damage tables
 * each start from a fresh copy of the good bytes, pass it through FromBytes and then compare what
 * loads with what the case expects. Opening and loading are judged apart: broken headers must stop
 * the module from opening, while broken resources must only go missing. The last test feeds
 * DecodeDib directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include <QBuffer>

#include "platform/resmodule.h"
#include "support/fakes.h"
#include "support/pe_writer.h"

using namespace platform;
using testing_support::BuildPeModule;
using testing_support::PeModule;
using testing_support::PeResource;
using testing_support::Put16;
using testing_support::Put32;

namespace {

// The colour depends on the position, so a shifted or flipped decode shows up: (4, 2) is (160,
// 120, 200) and (0, 0) is (0, 0, 200).
QImage Pattern(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 40, y * 60, 200));
  return img;
}

QImage Arrow() {
  QImage img(32, 32, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it must be cleared before the triangle is drawn; the
  // tests rely on the rest being fully transparent.
  img.fill(qRgba(0, 0, 0, 0));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x <= y; ++x) img.setPixel(x, y, qRgba(255, 255, 255, 255));
  // Three different channel values, so that a decoder that swaps red and blue is noticed.
  img.setPixel(0, 0, qRgba(10, 20, 30, 255));
  return img;
}

// Bitmap, WAVE and cursor: the three kinds the program reads.
std::vector<PeResource> Library() {
  // The order matters: the tests index dataEntry, nameEntry, data and the like by position here, 0
  // for CB001H, 2 for the wave, 3 for the cursor image and 4 for its group. The group finds its
  // image by the id 7, so the two must agree.
  return {
      {kResTypeBitmap, "", "CB001H", 0, testing_support::MakeDib24(Pattern(5, 3))},
      {kResTypeBitmap, "", "Joker_B", 0, testing_support::MakeDib24(Pattern(2, 2))},
      {0, "WAVE", "card_up", 0, testing_support::MakeWave(100)},
      {kResTypeCursor, "", "", 7, testing_support::MakeCursorBody(Arrow(), 3, 5)},
      {kResTypeGroupCursor, "", "CUR_ARROW1A", 0, testing_support::MakeGroupCursor({{7, QSize(32, 32)}})},
  };
}

// Reads everything the program could ask of a module; none of it may crash or read outside.
void ReadEverything(const ResourceModule& m) {
  (void)m.LoadBitmap("CB001H");
  (void)m.LoadBitmap("JOKER_B");
  (void)m.LoadWave("card_up");
  (void)m.LoadCursor("CUR_ARROW1A");
  (void)m.Names(kResTypeBitmap);
}

TEST(ResourceModule, ReadsAWellFormedModuleByNameWithoutCase) {
  PeModule pe = BuildPeModule(Library());
  auto m = ResourceModule::FromBytes(pe.bytes);
  ASSERT_TRUE(m->IsOpen()) << m->Error();
  // Handles of 32 and up mean an open module; the failure tests below expect values under 32.
  EXPECT_GE(m->Handle(), 32);

  QImage sheet = m->LoadBitmap("cb001h");
  ASSERT_FALSE(sheet.isNull());
  EXPECT_EQ(sheet.format(), QImage::Format_RGB32);
  EXPECT_EQ(sheet.size(), QSize(5, 3));
  // DIB rows are normally stored bottom up and padded to four bytes, here from 15 to 16. Reading
  // two opposite corners catches a wrong row order or stride: a vertical flip would give (0, 120,
  // 200) at (0, 0).
  EXPECT_EQ(sheet.pixel(4, 2), Pattern(5, 3).pixel(4, 2));
  EXPECT_EQ(sheet.pixel(0, 0), Pattern(5, 3).pixel(0, 0));
  EXPECT_FALSE(m->LoadBitmap("JOKER_b").isNull());
  EXPECT_TRUE(m->LoadBitmap("CB004H").isNull());

  auto wave = m->LoadWave("CARD_UP");
  ASSERT_TRUE(wave);
  // The wave comes back byte for byte, its RIFF header included.
  EXPECT_EQ(*wave, testing_support::MakeWave(100));
  EXPECT_FALSE(m->LoadWave("Won"));
  EXPECT_FALSE(m->LoadWave("CB001H"));  // a bitmap is not a sound

  auto cursor = m->LoadCursor("cur_arrow1a");
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->hotSpot, (Point{3, 5}));
  EXPECT_EQ(cursor->image.size(), QSize(32, 32));
  EXPECT_EQ(cursor->image.pixel(0, 0), qRgba(10, 20, 30, 255));
  // Arrow() fills x <= y in its first ten rows, so (5, 9) is opaque and (20, 3) is not.
  EXPECT_EQ(qAlpha(cursor->image.pixel(5, 9)), 255);
  EXPECT_EQ(qAlpha(cursor->image.pixel(20, 3)), 0);
  EXPECT_FALSE(m->LoadCursor("CUR_ARROW2A"));
}

TEST(ResourceModule, OpeningAFileGivesAHandle) {
  testing_support::TempFolder dir;
  dir.Write("TRV.RGF", BuildPeModule(Library()).bytes);
  auto m = ResourceModule::Open(dir.File("trv.rgf"));  // the name is matched without case
  EXPECT_TRUE(m->IsOpen());
  EXPECT_FALSE(m->LoadBitmap("CB001H").isNull());

  // A failed open still returns an object, so callers can ask for its handle and call the loaders,
  // which then find nothing.
  auto missing = ResourceModule::Open(dir.File("NONE.RGF"));
  EXPECT_FALSE(missing->IsOpen());
  EXPECT_EQ(missing->Handle(), kModuleFileNotFound);
  EXPECT_LT(missing->Handle(), 32);
  EXPECT_TRUE(missing->LoadBitmap("CB001H").isNull());

  auto folder = ResourceModule::Open(dir.path());
  EXPECT_FALSE(folder->IsOpen());
}

// Damage to the headers: each gives a handle below 32 and an error text.
TEST(ResourceModule, DamagedHeadersFailToOpen) {
  const PeModule good = BuildPeModule(Library());
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  // The offsets follow the PE layout. The word at 0x3C locates the signature, here at byte 64, and
  // the section count is 6 bytes after that. The optional header's own size lies 4 bytes before
  // it, its directory count at +92 and the resource directory, index 2, at 96 + 2 * 8 = 112; a
  // count of 2 therefore leaves the resources out. A PE offset of 0xFFFFFFF0 also tests for
  // wrapping, as adding 24 to it in 32 bits gives 8.
  const std::vector<Case> cases = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"no MZ", [](std::string& b) { b[0] = 'X'; }},
      {"PE offset past the end", [](std::string& b) { Put32(b, 0x3C, 0xFFFFFFF0u); }},
      {"PE offset near the end", [](std::string& b) { Put32(b, 0x3C, uint32_t(b.size() - 10)); }},
      {"no PE signature", [](std::string& b) { b[64] = 'N'; }},
      {"unknown optional header", [&](std::string& b) { Put16(b, good.optionalHeader, 0x1234); }},
      {"optional header past the end", [&](std::string& b) { Put16(b, good.optionalHeader - 4, 0xFFFF); }},
      {"too few data directories", [&](std::string& b) { Put32(b, good.optionalHeader + 92, 2); }},
      {"no resource directory", [&](std::string& b) { Put32(b, good.optionalHeader + 112, 0); }},
      {"resource directory outside every section",
       [&](std::string& b) { Put32(b, good.optionalHeader + 112, 0x50000); }},
      {"section table past the end", [&](std::string& b) { Put16(b, 64 + 4 + 2, 0xFFFF); }},
      {"section data past the end", [&](std::string& b) { Put32(b, good.sectionTable + 20, 0x7FFFFFF0); }},
      {"cut inside the headers", [](std::string& b) { b.resize(300); }},
  };
  for (const Case& c : cases) {
    std::string bytes = good.bytes;
    c.damage(bytes);
    auto m = ResourceModule::FromBytes(bytes);
    EXPECT_FALSE(m->IsOpen()) << c.what;
    EXPECT_LT(m->Handle(), 32) << c.what;
    EXPECT_FALSE(m->Error().empty()) << c.what;
    // The loaders must also cope with a module that did not open.
    ReadEverything(*m);
  }
}

// Damage inside the resource directory: the module opens, the damaged resource is missing and
// the reader neither loops nor reads outside the file.
TEST(ResourceModule, DamagedDirectoryLosesOnlyWhatIsDamaged) {
  const PeModule good = BuildPeModule(Library());
  // Positions in the list that Library() returns.
  const size_t bitmap = 0, wave = 2;
  // Offsets stored inside the resource directory count from its root, not from the start of the
  // file.
  const uint32_t rs = uint32_t(good.resourceStart);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    // What must still load after the damage. Most cases hit one resource and use the other to show
    // that the rest of the tree survives.
    bool bitmapKept, waveKept;
  };
  // An entry is two 32-bit words, a name or id and an offset; the top bit marks a text name in the
  // first and a subdirectory in the second. So 0x80000000 as an offset means a directory at 0, the
  // root itself. A directory has its two counts at +12 and +14 and its first entry at +16, which
  // puts that entry's offset at +20. A data entry starts with the address and then the size.
  const std::vector<Case> cases = {
      {"bitmap data past the end", [&](std::string& b) { Put32(b, good.dataEntry[bitmap] + 4, 0x7FFFFFFF); }, false, true},
      {"bitmap data outside the section", [&](std::string& b) { Put32(b, good.dataEntry[bitmap], 0x00100000); }, false, true},
      {"bitmap size wraps around", [&](std::string& b) { Put32(b, good.dataEntry[bitmap] + 4, 0xFFFFFFFF); }, false, true},
      {"data entry outside the directory",
       [&](std::string& b) { Put32(b, good.languageDirectory[bitmap] + 20, 0x7FFFFFF0); }, false, true},
      {"name text past the end", [&](std::string& b) { Put32(b, good.nameEntry[bitmap], 0x80000000u | 0x7FFFFF00u); }, false, true},
      {"name text length past the end",
       [&](std::string& b) {
         // Takes the low 16 bits of the name's offset, which drops the text flag in the top bit;
         // this works while the text lies within 64 KB of the root. The length word stands in
         // front of the characters, so that is what gets overwritten.
         uint32_t s = uint32_t(uint8_t(b[good.nameEntry[bitmap]])) | (uint32_t(uint8_t(b[good.nameEntry[bitmap] + 1])) << 8);
         Put16(b, rs + s, 0xFFFF);
       },
       false, true},
      {"language level points back at the root",
       [&](std::string& b) { Put32(b, good.nameEntry[bitmap] + 4, 0x80000000u); }, false, true},
      {"language directory points at itself",
       [&](std::string& b) {
         // The offset is made relative to the root and flagged as a directory, so a walk that
         // followed it without a depth limit would never end.
         size_t own = good.languageDirectory[wave] - good.resourceStart;
         Put32(b, good.languageDirectory[wave] + 20, uint32_t(0x80000000u | own));
       },
       true, false},
      {"type directory points at the root", [&](std::string& b) { Put32(b, good.typeEntry[wave] + 4, 0x80000000u); }, true, false},
      {"subdirectory outside the file",
       [&](std::string& b) { Put32(b, good.typeEntry[wave] + 4, 0x80000000u | 0x7FFFFFF0u); }, true, false},
      {"entry counts far too large",
       [&](std::string& b) {
         // Together the counts claim 131070 entries where one exists. That one comes first, so the
         // bitmap is still found.
         Put16(b, good.languageDirectory[bitmap] + 12, 0xFFFF);
         Put16(b, good.languageDirectory[bitmap] + 14, 0xFFFF);
       },
       true, true},
      {"bitmap body is no bitmap", [&](std::string& b) { Put32(b, good.data[bitmap], 7); }, false, true},
      {"bitmap of an absurd size", [&](std::string& b) { Put32(b, good.data[bitmap] + 4, 100000); }, false, true},
      {"bitmap colour table past its data", [&](std::string& b) {
         // In the bitmap header +14 is the bit depth and +32 the number of colours used: 60000
         // colours of 4 bytes would need 240000 bytes.
         Put16(b, good.data[bitmap] + 14, 8);
         Put32(b, good.data[bitmap] + 32, 60000);
       }, false, true},
      {"wave body is no RIFF", [&](std::string& b) { b[good.data[wave]] = 'X'; }, true, false},
  };
  for (const Case& c : cases) {
    std::string bytes = good.bytes;
    c.damage(bytes);
    auto m = ResourceModule::FromBytes(bytes);
    ASSERT_TRUE(m->IsOpen()) << c.what << ": " << m->Error();
    EXPECT_EQ(!m->LoadBitmap("CB001H").isNull(), c.bitmapKept) << c.what;
    EXPECT_EQ(m->LoadWave("card_up").has_value(), c.waveKept) << c.what;
    ReadEverything(*m);
  }
}

TEST(ResourceModule, DamagedCursorsAreMissing) {
  const PeModule good = BuildPeModule(Library());
  const size_t image = 3, group = 4;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  // A group has a 6-byte header, with the type at +2 and the count at +4, and then 14-byte entries
  // whose image id is at +12. A cursor image starts with a 4-byte hot spot, then the bitmap header
  // with width at +4 and height at +8. That height covers colour and mask together, so 32 rows are
  // stated as 64 and 33 cannot be right.
  const std::vector<Case> cases = {
      {"group names a missing image", [&](std::string& b) { Put16(b, good.data[group] + 6 + 12, 99); }},
      {"group is of icons", [&](std::string& b) { Put16(b, good.data[group] + 2, 1); }},
      {"image height not doubled", [&](std::string& b) { Put32(b, good.data[image] + 4 + 8, 33); }},
      {"image wider than its data", [&](std::string& b) { Put32(b, good.data[image] + 4 + 4, 4000); }},
      {"image cut short", [&](std::string& b) { Put32(b, good.dataEntry[image] + 4, 100); }},
  };
  for (const Case& c : cases) {
    std::string bytes = good.bytes;
    c.damage(bytes);
    auto m = ResourceModule::FromBytes(bytes);
    ASSERT_TRUE(m->IsOpen()) << c.what;
    EXPECT_FALSE(m->LoadCursor("CUR_ARROW1A")) << c.what;
    EXPECT_FALSE(m->LoadBitmap("CB001H").isNull()) << c.what;
  }
  // A group that claims more images than it holds keeps those it has.
  std::string bytes = good.bytes;
  Put16(bytes, good.data[group] + 4, 0xFFFF);
  EXPECT_TRUE(ResourceModule::FromBytes(bytes)->LoadCursor("CUR_ARROW1A"));
}

std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The size is passed explicitly because PNG data contains zero bytes.
  return std::string(bytes.constData(), size_t(bytes.size()));
}

// Cursor images larger than any cursor are refused from their headers, PNG ones included; the
// group's entry closest to 32 x 32 is the one decoded.
TEST(ResourceModule, CursorSizesAreCheckedBeforeDecoding) {
  QImage big(300, 300, QImage::Format_ARGB32);
  big.fill(qRgba(1, 2, 3, 255));
  // Four zero bytes stand for the hot spot (0, 0) that precedes the image in a cursor resource.
  std::string pngCursor(4, '\0');
  std::string bigPng = pngCursor + PngBytes(big);
  std::string smallPng = pngCursor + PngBytes(Arrow());
  struct Case {
    const char* what;
    std::string body;
    // The size written in the group entry, which may disagree with the image's own header. The PNG
    // stated small shows that the image's header has to be checked too.
    QSize stated;
    bool loads;
  };
  const std::vector<Case> cases = {
      {"a DIB cursor of 300 x 300", testing_support::MakeCursorBody(big, 0, 0), QSize(300, 300), false},
      {"a PNG cursor of 300 x 300", bigPng, QSize(300, 300), false},
      {"a PNG cursor stated small", bigPng, QSize(32, 32), false},
      {"a PNG cursor of 32 x 32", smallPng, QSize(32, 32), true},
  };
  for (const Case& c : cases) {
    auto m = ResourceModule::FromBytes(
        BuildPeModule({{kResTypeCursor, "", "", 7, c.body},
                       {kResTypeGroupCursor, "", "CUR", 0, testing_support::MakeGroupCursor({{7, c.stated}})}})
            .bytes);
    ASSERT_TRUE(m->IsOpen()) << c.what;
    EXPECT_EQ(m->LoadCursor("CUR").has_value(), c.loads) << c.what;
  }
  // Of a group of two, the image stated nearest to 32 x 32 is taken, whatever its place.
  auto m = ResourceModule::FromBytes(
      BuildPeModule({{kResTypeCursor, "", "", 7, testing_support::MakeCursorBody(Arrow(), 3, 5)},
                     {kResTypeCursor, "", "", 8, testing_support::MakeCursorBody(Pattern(16, 16), 1, 1)},
                     {kResTypeGroupCursor, "", "CUR", 0,
                      testing_support::MakeGroupCursor({{8, QSize(16, 16)}, {7, QSize(32, 32)}})}})
          .bytes);
  auto cursor = m->LoadCursor("CUR");
  ASSERT_TRUE(cursor);
  // The 32 x 32 image is second in the group; taking the first would give 16 x 16 and the hot spot
  // (1, 1).
  EXPECT_EQ(cursor->image.size(), QSize(32, 32));
  EXPECT_EQ(cursor->hotSpot, (Point{3, 5}));
}

// Directories that overlap one another (every entry of the root taken for a directory of its
// own) make a walk over every pair of entries: the walk is bounded, and the module still
// opens.
TEST(ResourceModule, OverlappingDirectoriesAreWalkedWithinABound) {
  std::vector<PeResource> resources = Library();
  // The large body makes the section long enough for 65535 entries of 8 bytes, the most that a
  // 16-bit count can state.
  resources.push_back({0, "WAVE", "room", 0, std::string(600000, '\0')});
  PeModule pe = BuildPeModule(resources);
  std::string& b = pe.bytes;
  const size_t root = pe.resourceStart;
  // The root grown over the whole section, each entry naming a directory that starts just
  // before it, so that each directory's counts are the next entry's bytes.
  const uint32_t entries = uint32_t(std::min<size_t>((b.size() - root - 16) / 8, 65535));
  Put16(b, root + 12, 0);
  Put16(b, root + 14, uint16_t(entries));
  // For i = 0 the directory starts at offset 8, its counts at 20 and 22 read 8 and 0x8000 out of
  // the offset written here, and its entries begin at 24, which is entry 1.
  for (uint32_t i = 0; i < entries; ++i) {
    Put32(b, root + 16 + i * 8, i + 1);
    Put32(b, root + 16 + i * 8 + 4, 0x80000000u | (16 + i * 8 - 8));
  }
  auto m = ResourceModule::FromBytes(b);
  ASSERT_TRUE(m->IsOpen());
  EXPECT_LE(m->DirectoryEntriesRead(), kMaxDirectoryEntriesRead);
  ReadEverything(*m);
  // A sound module reads each of its entries once.
  auto good = ResourceModule::FromBytes(BuildPeModule(Library()).bytes);
  // Four types, five names and one language for each name.
  EXPECT_EQ(good->DirectoryEntriesRead(), 4u + 5u + 5u);
}

// Every cut of the file and many random byte changes: no crash, no read outside (the sanitizer
// watches), and a cut module never yields a resource that lies beyond the cut.
TEST(ResourceModule, TruncationAndRandomDamageAreHarmless) {
  const PeModule good = BuildPeModule(Library());
  // Steps of 7 bytes keep the run short while the cuts still fall at varying alignments.
  for (size_t len = 0; len < good.bytes.size(); len += 7) {
    auto m = ResourceModule::FromBytes(good.bytes.substr(0, len));
    ReadEverything(*m);
    if (len < good.data[2] + 100) {
      EXPECT_FALSE(m->LoadWave("card_up")) << len;
    }
  }
  // A fixed seed makes a failing round repeatable.
  std::mt19937 rng(12345);
  for (int round = 0; round < 1500; ++round) {
    std::string bytes = good.bytes;
    int flips = 1 + int(rng() % 8);
    // Two changes in three land before byte 16 of the first bitmap's body, the third anywhere in
    // the file.
    for (int k = 0; k < flips; ++k) {
      // Most changes go into the headers and the directory, where they matter most.
      size_t at = rng() % 3 ? rng() % (good.data[0] + 16) : rng() % bytes.size();
      bytes[at] = char(rng());
    }
    // Nothing is expected of the result, since a random change may leave the module sound or ruin
    // it.
    ReadEverything(*ResourceModule::FromBytes(bytes));
  }
}

TEST(Dib, DecodesCommonDepthsAndRefusesNonsense) {
  QImage pattern = Pattern(3, 2);
  QImage img = DecodeDib(testing_support::MakeDib24(pattern));
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.pixel(2, 1), pattern.pixel(2, 1));
  EXPECT_TRUE(DecodeDib("").isNull());
  // Forty bytes is the length of a common bitmap header, but its size field is zero.
  EXPECT_TRUE(DecodeDib(std::string(40, '\0')).isNull());
  std::string huge = testing_support::MakeDib24(pattern);
  // 60000 x 60000 at 3 bytes a pixel is 10.8 billion bytes, too much for 32-bit arithmetic, while
  // the data behind the header stays tiny.
  Put32(huge, 4, 60000);
  Put32(huge, 8, 60000);
  EXPECT_TRUE(DecodeDib(huge).isNull());
}

}  // namespace
