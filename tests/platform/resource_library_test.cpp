// The resource library the build makes (TRV.RGF in the program folder): a PE32 module of
// resources only, holding every picture, cursor and sound the program asks for by name, at the
// sizes the program cuts and draws them. The module is read here with a small walk of its
// resource directory of its own, so a fault in the module and one in the program's reader
// cannot hide each other.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kBitmap = 2, kCursor = 1, kGroupCursor = 12;

struct Module {
  Bytes file;
  uint16_t machine = 0, characteristics = 0, magic = 0;
  uint32_t sizeOfCode = 0, entryPoint = 0, importRva = 0;
  std::vector<std::string> sections;
  // type ("2", "12", "WAVE" ...) -> upper-case name (or "#id") -> data
  std::map<std::string, std::map<std::string, Bytes>> resources;
};

uint32_t U16(const Bytes& b, size_t at) {
  if (at + 2 > b.size()) throw std::out_of_range("read past the end");
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8;
}
uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

std::optional<Module> ReadModule(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Module m;
  in.seekg(0, std::ios::end);
  m.file.resize(size_t(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(m.file.data()), std::streamsize(m.file.size()));
  const Bytes& f = m.file;
  const size_t pe = U32(f, 0x3C);
  if (U16(f, 0) != 0x5A4D || U32(f, pe) != 0x4550) return std::nullopt;
  m.machine = uint16_t(U16(f, pe + 4));
  const size_t sectionCount = U16(f, pe + 6), optSize = U16(f, pe + 20);
  m.characteristics = uint16_t(U16(f, pe + 22));
  const size_t opt = pe + 24;
  m.magic = uint16_t(U16(f, opt));
  m.sizeOfCode = U32(f, opt + 4);
  m.entryPoint = U32(f, opt + 16);
  m.importRva = U32(f, opt + 96 + 8);
  const uint32_t resRva = U32(f, opt + 96 + 16);
  struct Section {
    uint32_t rva, size, raw;
  };
  std::vector<Section> secs;
  for (size_t i = 0; i < sectionCount; ++i) {
    const size_t s = opt + optSize + 40 * i;
    m.sections.emplace_back(reinterpret_cast<const char*>(&f.at(s)), strnlen(reinterpret_cast<const char*>(&f.at(s)), 8));
    secs.push_back({U32(f, s + 12), U32(f, s + 16), U32(f, s + 20)});
  }
  auto fileOffset = [&](uint32_t rva) -> size_t {
    for (const auto& s : secs)
      if (rva >= s.rva && rva < s.rva + s.size) return s.raw + (rva - s.rva);
    throw std::out_of_range("address outside every section");
  };
  const size_t root = fileOffset(resRva);
  auto entryName = [&](uint32_t nameField) {
    if (!(nameField & 0x80000000u)) return std::to_string(nameField);
    const size_t at = root + (nameField & 0x7FFFFFFFu);
    std::string s;
    for (size_t i = 0, n = U16(f, at); i < n; ++i) s += char(U16(f, at + 2 + 2 * i));
    return s;
  };
  auto entries = [&](size_t dir) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    const size_t n = U16(f, dir + 12) + U16(f, dir + 14);
    for (size_t i = 0; i < n; ++i) out.emplace_back(U32(f, dir + 16 + 8 * i), U32(f, dir + 20 + 8 * i));
    return out;
  };
  for (auto [typeField, typeDir] : entries(root)) {
    const std::string type = entryName(typeField);
    for (auto [nameField, nameDir] : entries(root + (typeDir & 0x7FFFFFFFu))) {
      std::string name = entryName(nameField);
      if (!(nameField & 0x80000000u)) name = "#" + name;
      const auto langs = entries(root + (nameDir & 0x7FFFFFFFu));
      if (langs.empty()) continue;
      const size_t leaf = root + langs.front().second;
      const size_t at = fileOffset(U32(f, leaf)), size = U32(f, leaf + 4);
      if (at + size > f.size()) throw std::out_of_range("resource data past the end");
      m.resources[type][name] = Bytes(f.begin() + long(at), f.begin() + long(at + size));
    }
  }
  return m;
}

const Module& Library() {
  static const std::optional<Module> m = ReadModule(std::string(MIRTELLO_PROGRAM_FOLDER) + "/TRV.RGF");
  if (!m) throw std::runtime_error("TRV.RGF is missing or not a PE module");
  return *m;
}

const Bytes* Find(const std::string& type, const std::string& name) {
  std::string upper = name;
  for (auto& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  const auto& res = Library().resources;
  const auto t = res.find(type);
  if (t == res.end()) return nullptr;
  const auto n = t->second.find(upper);
  return n == t->second.end() ? nullptr : &n->second;
}

// A bitmap resource is a DIB; the program decodes it by putting a file header in front.
QImage DecodeBitmap(const Bytes& dib) {
  const uint32_t header = U32(dib, 0), bits = U16(dib, 14), colours = U32(dib, 32);
  const uint32_t palette = bits <= 8 ? (colours ? colours : 1u << bits) * 4 : 0;
  Bytes file = {'B', 'M'};
  const uint32_t total = uint32_t(14 + dib.size()), offset = 14 + header + palette;
  for (uint32_t v : {total, 0u, offset})
    for (int i = 0; i < 4; ++i) file.push_back(uint8_t(v >> (8 * i)));
  file.insert(file.end(), dib.begin(), dib.end());
  return QImage::fromData(file.data(), int(file.size()), "BMP");
}

struct Expected {
  std::string name;
  int width, height;
};

struct Size {
  char letter;
  int cw, ch, cellW, cellH;
};
const Size kSizes[] = {{'S', 85, 115, 85, 115}, {'B', 71, 96, 71, 96}, {'M', 59, 80, 59, 80}, {'L', 25, 32, 71, 96}};

std::vector<Expected> CardPictures() {
  std::vector<Expected> e;
  for (const auto& s : kSizes) {
    const std::string l(1, s.letter);
    for (const char* set : {"001", "003", "004"})
      for (const char* suit : {"H", "D", "C", "S"}) e.push_back({"C" + l + set + suit, 5 * s.cellW, 3 * s.cellH});
    e.push_back({"JOKER_" + l, s.cw, s.ch});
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
  const Module& m = Library();
  EXPECT_EQ(m.machine, 0x14C);     // i386
  EXPECT_EQ(m.magic, 0x10B);       // PE32
  EXPECT_TRUE(m.characteristics & 0x2000);  // a DLL: loaded as data, never run
  EXPECT_EQ(m.sizeOfCode, 0u);
  EXPECT_EQ(m.entryPoint, 0u);
  EXPECT_EQ(m.importRva, 0u);
  EXPECT_EQ(m.sections, std::vector<std::string>{".rsrc"});
}

TEST(ResourceLibrary, HoldsEveryCardPictureAtItsSize) {
  for (const auto& e : CardPictures()) {
    const Bytes* dib = Find(std::to_string(kBitmap), e.name);
    ASSERT_NE(dib, nullptr) << e.name;
    const QImage img = DecodeBitmap(*dib);
    ASSERT_FALSE(img.isNull()) << e.name;
    EXPECT_EQ(img.width(), e.width) << e.name;
    EXPECT_EQ(img.height(), e.height) << e.name;
  }
}

TEST(ResourceLibrary, CardCellsHoldDistinctFacesAndSheetsDifferBySet) {
  // Face k of a sheet is cut at (w * (k mod 5), h * (k div 5)); every cell must hold a card.
  for (const auto& s : kSizes) {
    const QImage sheet = DecodeBitmap(*Find("2", std::string("C") + s.letter + "001S"));
    std::vector<QImage> faces;
    for (int k = 0; k < 13; ++k) faces.push_back(sheet.copy(s.cellW * (k % 5), s.cellH * (k / 5), s.cw, s.ch));
    for (int k = 0; k < 13; ++k) {
      EXPECT_NE(faces[size_t(k)].pixel(s.cw / 2, 0), qRgb(255, 255, 255)) << s.letter << k << " has no top edge";
      for (int j = 0; j < k; ++j) EXPECT_NE(faces[size_t(k)], faces[size_t(j)]) << s.letter << j << "=" << k;
    }
    if (s.letter != 'L') {
      const QImage other = DecodeBitmap(*Find("2", std::string("C") + s.letter + "003S"));
      EXPECT_NE(sheet, other) << s.letter;
    }
  }
}

TEST(ResourceLibrary, StripsUseTheirTransparentColours) {
  for (const auto& s : kSizes) {
    const std::string l(1, s.letter);
    for (const char* n : {"1", "2"}) {
      const QImage shadow = DecodeBitmap(*Find("2", "SHADOW_" + l + n));
      const QImage border = DecodeBitmap(*Find("2", "3D_BORDER_" + l + n));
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
    const QImage v = DecodeBitmap(*Find("2", "3D_BORDER_" + l + "1"));
    EXPECT_NE(v.pixel(15, 13), qRgb(0, 0, 255));
    EXPECT_NE(v.pixel(15, s.ch + 12), qRgb(0, 0, 255));
    EXPECT_EQ(v.pixel(15, 12), qRgb(0, 0, 255));
  }
}

}  // namespace
