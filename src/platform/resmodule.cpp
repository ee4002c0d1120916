#include "platform/resmodule.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/text.h"

namespace platform {
namespace {

// The library is a few dozen megabytes; anything far larger is not ours.
constexpr int64_t kMaxModuleSize = int64_t(512) * 1024 * 1024;
// A directory lists at most this many entries we look at; real modules have a few hundred.
constexpr uint32_t kMaxEntriesPerDirectory = 65536;

std::atomic<intptr_t> g_nextHandle{0x10000};

uint16_t U16(std::string_view b, size_t at) {
  return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}
uint32_t U32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
         (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}
int32_t I32(std::string_view b, size_t at) { return int32_t(U32(b, at)); }

void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// True when [at, at + len) lies inside a buffer of the given size (without overflow).
bool Fits(size_t size, uint64_t at, uint64_t len) { return at <= size && len <= size - at; }

// ASCII case folding of a resource name (Windows folds resource names the same way).
std::string FoldName(const std::string& s) { return UpperCase(s); }

// Bytes of colour table and masks that follow a DIB header; nullopt for a header we do not know.
std::optional<uint64_t> DibHeaderAndTable(const std::string& dib) {
  if (dib.size() < 12) return std::nullopt;
  uint32_t headerSize = U32(dib, 0);
  if (headerSize == 12) {  // the old core header: 3-byte colour entries
    uint16_t bits = U16(dib, 10);
    return 12 + (bits <= 8 ? (uint64_t(1) << bits) * 3 : 0);
  }
  if (headerSize < 40 || headerSize > dib.size()) return std::nullopt;
  uint16_t bits = U16(dib, 14);
  uint32_t compression = U32(dib, 16);
  uint64_t used = U32(dib, 32);
  uint64_t colors = used ? used : (bits <= 8 ? uint64_t(1) << bits : 0);
  if (colors > 65536) return std::nullopt;
  uint64_t masks = 0;
  if (headerSize == 40 && compression == 3) masks = 12;  // BI_BITFIELDS
  if (headerSize == 40 && compression == 6) masks = 16;  // BI_ALPHABITFIELDS
  return headerSize + masks + colors * 4;
}

// The rows of a DIB may run bottom-up or top-down; either way the header states width and height.
bool DibSizeSane(const std::string& dib) {
  if (dib.size() < 12) return false;
  int64_t w, h;
  if (U32(dib, 0) == 12) {
    w = U16(dib, 4);
    h = U16(dib, 6);
  } else {
    if (dib.size() < 40) return false;
    w = I32(dib, 4);
    h = I32(dib, 8);
    if (h < 0) h = -h;
  }
  return w > 0 && h > 0 && SanePictureSize(w, h);
}

bool CursorSizeSane(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxCursorSide && height <= kMaxCursorSide;
}

}  // namespace

QImage DecodeDib(const std::string& dib) {
  auto table = DibHeaderAndTable(dib);
  if (!table || *table > dib.size() || !DibSizeSane(dib)) return {};
  std::string file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, uint32_t(14 + dib.size()));
  Put32(file, 10, uint32_t(14 + *table));
  file += dib;
  return DecodeBmp(file).image;
}

std::unique_ptr<ResourceModule> ResourceModule::Open(const std::string& path) {
  std::string resolved = ResolvePath(path);
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::unique_ptr<ResourceModule> m(new ResourceModule);
    m->Fail(kModuleFileNotFound, "file not found");
    return m;
  }
  if (st.st_size > kMaxModuleSize) {
    std::unique_ptr<ResourceModule> m(new ResourceModule);
    m->Fail(kModuleBadFormat, "file too large for a resource module");
    return m;
  }
  // Mapped rather than read: only the pages of the resources decoded become resident.
  const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
  void* map = fd >= 0 && st.st_size > 0 ? ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                                         : MAP_FAILED;
  if (fd >= 0) ::close(fd);
  if (map == MAP_FAILED) {
    auto bytes = ReadFileBytes(resolved);
    if (!bytes) {
      std::unique_ptr<ResourceModule> m(new ResourceModule);
      m->Fail(kModuleFileNotFound, "file cannot be read");
      return m;
    }
    return FromBytes(std::move(*bytes));
  }
  std::unique_ptr<ResourceModule> m(new ResourceModule);
  m->map_ = map;
  m->mapSize_ = size_t(st.st_size);
  m->bytes_ = std::string_view(static_cast<const char*>(map), m->mapSize_);
  m->Opened();
  return m;
}

ResourceModule::~ResourceModule() {
  if (map_) ::munmap(map_, mapSize_);
}

void ResourceModule::Opened() {
  if (Parse()) {
    handle_ = g_nextHandle.fetch_add(4);
  } else {
    bytes_ = {};
    sections_.clear();
    resources_.clear();
  }
}

std::unique_ptr<ResourceModule> ResourceModule::FromBytes(std::string bytes) {
  std::unique_ptr<ResourceModule> m(new ResourceModule);
  m->owned_ = std::move(bytes);
  m->bytes_ = m->owned_;
  m->Opened();
  return m;
}

void ResourceModule::Fail(intptr_t code, std::string error) {
  handle_ = code;
  error_ = std::move(error);
}

bool ResourceModule::Parse() {
  const std::string_view b = bytes_;
  if (b.size() < 64 || b[0] != 'M' || b[1] != 'Z') {
    Fail(kModuleBadFormat, "not a module (no MZ header)");
    return false;
  }
  uint32_t pe = U32(b, 0x3C);
  if (!Fits(b.size(), pe, 24) || std::memcmp(b.data() + pe, "PE\0\0", 4) != 0) {
    Fail(kModuleBadFormat, "not a PE module");
    return false;
  }
  size_t coff = pe + 4;
  uint16_t sectionCount = U16(b, coff + 2);
  uint16_t optionalSize = U16(b, coff + 16);
  size_t opt = coff + 20;
  if (!Fits(b.size(), opt, optionalSize) || optionalSize < 2) {
    Fail(kModuleBadFormat, "truncated optional header");
    return false;
  }
  uint16_t magic = U16(b, opt);
  size_t countAt, dirsAt;
  if (magic == 0x10B) {  // PE32
    countAt = 92;
    dirsAt = 96;
  } else if (magic == 0x20B) {  // PE32+
    countAt = 108;
    dirsAt = 112;
  } else {
    Fail(kModuleBadFormat, "unknown optional header");
    return false;
  }
  if (optionalSize < dirsAt + 3 * 8 || U32(b, opt + countAt) < 3) {
    Fail(kModuleBadFormat, "the module has no resource directory");
    return false;
  }
  uint32_t rva = U32(b, opt + dirsAt + 2 * 8);
  uint32_t size = U32(b, opt + dirsAt + 2 * 8 + 4);
  size_t table = opt + optionalSize;
  if (!Fits(b.size(), table, uint64_t(sectionCount) * 40)) {
    Fail(kModuleBadFormat, "truncated section table");
    return false;
  }
  for (uint16_t i = 0; i < sectionCount; ++i) {
    size_t s = table + size_t(i) * 40;
    Section sec{U32(b, s + 12), U32(b, s + 8), U32(b, s + 20), U32(b, s + 16)};
    // Only what lies in the file can be read; a section that claims more is cut to the file.
    if (sec.rawOffset >= b.size()) continue;
    if (!Fits(b.size(), sec.rawOffset, sec.rawSize)) sec.rawSize = uint32_t(b.size() - sec.rawOffset);
    sections_.push_back(sec);
  }
  if (rva == 0 || size < 16) {
    Fail(kModuleBadFormat, "the module has no resources");
    return false;
  }
  // The directory must lie in one section's file data; a stated size past it is cut.
  bool mapped = false;
  for (const Section& s : sections_) {
    if (rva >= s.rva && uint64_t(rva) - s.rva < s.rawSize) {
      uint64_t inSection = uint64_t(rva) - s.rva;
      resourceBase_ = size_t(s.rawOffset + inSection);
      resourceSize_ = size_t(std::min<uint64_t>(size, s.rawSize - inSection));
      mapped = true;
      break;
    }
  }
  if (!mapped || resourceSize_ < 16) {
    Fail(kModuleBadFormat, "the resource directory lies outside the file");
    return false;
  }
  resourceRva_ = rva;
  ParseTypes();
  return true;
}

// Reads the three levels type / name / language. Each directory is read once at most, so a
// directory that points back at itself or at another one cannot make the reader loop.
void ResourceModule::ParseTypes() {
  const std::string_view b = bytes_;
  std::set<uint32_t> visited;

  // The entries of the directory at offset dir (relative to the resource directory).
  struct Entry {
    Key key;
    uint32_t target;
    bool isDirectory;
  };
  auto readDirectory = [&](uint32_t dir, std::vector<Entry>& out) {
    out.clear();
    if (!visited.insert(dir).second) return;  // seen before: a loop or a shared directory
    if (!Fits(resourceSize_, dir, 16)) return;
    size_t at = resourceBase_ + dir;
    uint32_t count = uint32_t(U16(b, at + 12)) + U16(b, at + 14);
    count = std::min(count, kMaxEntriesPerDirectory);
    for (uint32_t i = 0; i < count && entriesRead_ < kMaxDirectoryEntriesRead; ++i) {
      ++entriesRead_;
      uint64_t e = uint64_t(dir) + 16 + uint64_t(i) * 8;
      if (!Fits(resourceSize_, e, 8)) break;  // entries past the end: the list is cut there
      size_t ea = resourceBase_ + size_t(e);
      uint32_t nameField = U32(b, ea);
      uint32_t dataField = U32(b, ea + 4);
      Entry entry{{}, dataField & 0x7FFFFFFFu, (dataField & 0x80000000u) != 0};
      if (nameField & 0x80000000u) {
        uint32_t s = nameField & 0x7FFFFFFFu;
        if (!Fits(resourceSize_, s, 2)) continue;
        uint16_t len = U16(b, resourceBase_ + s);
        if (!Fits(resourceSize_, uint64_t(s) + 2, uint64_t(len) * 2)) continue;
        std::string name;
        for (uint16_t k = 0; k < len; ++k) {
          uint16_t ch = U16(b, resourceBase_ + s + 2 + size_t(k) * 2);
          name += ch < 0x100 ? char(ch) : '?';
        }
        entry.key.name = FoldName(name);
      } else {
        entry.key.isId = true;
        entry.key.id = uint16_t(nameField & 0xFFFF);
      }
      out.push_back(std::move(entry));
    }
  };

  std::vector<Entry> types, names, languages;
  readDirectory(0, types);
  for (const Entry& type : types) {
    if (!type.isDirectory) continue;
    readDirectory(type.target, names);
    for (const Entry& name : names) {
      if (!name.isDirectory) continue;
      readDirectory(name.target, languages);
      // The first language whose data entry is sound is taken.
      for (const Entry& lang : languages) {
        if (lang.isDirectory || !Fits(resourceSize_, lang.target, 16)) continue;
        size_t de = resourceBase_ + lang.target;
        uint32_t dataRva = U32(b, de);
        uint32_t dataSize = U32(b, de + 4);
        std::optional<Span> span;
        for (const Section& s : sections_) {
          if (dataRva >= s.rva && uint64_t(dataRva) - s.rva < s.rawSize) {
            uint64_t off = uint64_t(s.rawOffset) + (dataRva - s.rva);
            if (uint64_t(dataRva) - s.rva + dataSize <= s.rawSize && Fits(b.size(), off, dataSize))
              span = Span{size_t(off), dataSize};
            break;
          }
        }
        if (span) {
          resources_[type.key].emplace(name.key, *span);  // the first of equal names wins
          break;
        }
      }
    }
  }
}

std::optional<std::string> ResourceModule::FindKey(const Key& type, const Key& name) const {
  auto t = resources_.find(type);
  if (t == resources_.end()) return std::nullopt;
  auto n = t->second.find(name);
  if (n == t->second.end()) return std::nullopt;
  return std::string(bytes_.substr(n->second.offset, n->second.size));
}

std::optional<std::string> ResourceModule::Find(int type, const std::string& name) const {
  return FindKey(Key{true, uint16_t(type), {}}, Key{false, 0, FoldName(name)});
}

std::optional<std::string> ResourceModule::Find(const std::string& typeName, const std::string& name) const {
  return FindKey(Key{false, 0, FoldName(typeName)}, Key{false, 0, FoldName(name)});
}

std::vector<std::string> ResourceModule::Names(int type) const {
  std::vector<std::string> out;
  auto t = resources_.find(Key{true, uint16_t(type), {}});
  if (t == resources_.end()) return out;
  for (const auto& [key, span] : t->second)
    out.push_back(key.isId ? "#" + std::to_string(key.id) : key.name);
  return out;
}

QImage ResourceModule::LoadBitmap(const std::string& name) const {
  auto dib = Find(kResTypeBitmap, name);
  if (!dib) return {};
  return DecodeDib(*dib);
}

std::optional<std::string> ResourceModule::LoadWave(const std::string& name) const {
  auto data = Find("WAVE", name);
  if (!data || data->size() < 12 || data->compare(0, 4, "RIFF") != 0 || data->compare(8, 4, "WAVE") != 0)
    return std::nullopt;
  return data;
}

// A cursor image: the hot spot, then a DIB whose height counts the colour rows and the mask
// rows together (or a PNG picture).
std::optional<CursorImage> ResourceModule::DecodeCursorImage(uint16_t id) const {
  auto data = FindKey(Key{true, kResTypeCursor, {}}, Key{true, id, {}});
  if (!data || data->size() < 4 + 12) return std::nullopt;
  CursorImage out;
  out.hotSpot = Point{U16(*data, 0), U16(*data, 2)};
  std::string dib = data->substr(4);
  if (dib.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    // The size from the IHDR chunk, which must come first, before anything is decoded.
    if (dib.size() < 24 || dib.compare(12, 4, "IHDR") != 0) return std::nullopt;
    auto be32 = [&](size_t at) {
      return (uint32_t(uint8_t(dib[at])) << 24) | (uint32_t(uint8_t(dib[at + 1])) << 16) |
             (uint32_t(uint8_t(dib[at + 2])) << 8) | uint32_t(uint8_t(dib[at + 3]));
    };
    if (!CursorSizeSane(be32(16), be32(20))) return std::nullopt;
    QImage png;
    if (!png.loadFromData(reinterpret_cast<const uchar*>(dib.data()), int(dib.size()), "PNG")) return std::nullopt;
    if (!CursorSizeSane(png.width(), png.height())) return std::nullopt;
    out.image = png.convertToFormat(QImage::Format_ARGB32);
    return out;
  }
  if (dib.size() < 40 || U32(dib, 0) < 40) return std::nullopt;
  int32_t width = I32(dib, 4);
  int32_t fullHeight = I32(dib, 8);
  uint16_t bits = U16(dib, 14);
  if (width <= 0 || fullHeight <= 1 || (fullHeight & 1) || !CursorSizeSane(width, fullHeight / 2)) return std::nullopt;
  int32_t height = fullHeight / 2;
  auto table = DibHeaderAndTable(dib);
  if (!table) return std::nullopt;
  uint64_t colorStride = ((uint64_t(width) * bits + 31) / 32) * 4;
  uint64_t maskStride = ((uint64_t(width) + 31) / 32) * 4;
  uint64_t maskAt = *table + colorStride * uint64_t(height);
  if (!Fits(dib.size(), maskAt, maskStride * uint64_t(height))) return std::nullopt;
  std::string colorPart = dib;
  Put32(colorPart, 8, uint32_t(height));
  Put32(colorPart, 20, 0);  // image size: let the reader compute it
  QImage color = DecodeDib(colorPart);
  if (color.isNull() || color.width() != width || color.height() != height) return std::nullopt;
  QImage image = color.convertToFormat(QImage::Format_ARGB32);
  // A 32-bit image with any alpha carries its own transparency; otherwise the mask decides.
  bool hasAlpha = false;
  if (bits == 32) {
    size_t px = *table;
    for (int64_t i = 0; i < int64_t(width) * height && !hasAlpha; ++i)
      hasAlpha = uint8_t(dib[px + size_t(i) * 4 + 3]) != 0;
  }
  for (int32_t y = 0; y < height; ++y) {
    size_t row = size_t(maskAt + maskStride * uint64_t(height - 1 - y));  // rows run bottom-up
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int32_t x = 0; x < width; ++x) {
      bool masked = (uint8_t(dib[row + size_t(x / 8)]) >> (7 - x % 8)) & 1;
      if (bits == 32 && hasAlpha) {
        uint8_t a = uint8_t(dib[*table + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4 + 3]);
        line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), a);
      } else if (masked) {
        // Mask set: transparent over a black pixel; over another colour the screen would be
        // inverted, which a picture cannot do: shown as black.
        line[x] = (line[x] & 0xFFFFFF) == 0 ? qRgba(0, 0, 0, 0) : qRgba(0, 0, 0, 255);
      } else {
        line[x] = line[x] | 0xFF000000u;
      }
    }
  }
  out.image = image;
  return out;
}

std::vector<CursorImage> ResourceModule::LoadCursorGroup(const std::string& name) const {
  std::vector<CursorImage> out;
  auto group = Find(kResTypeGroupCursor, name);
  if (!group || group->size() < 6 || U16(*group, 0) != 0 || U16(*group, 2) != 2) return out;
  uint16_t count = U16(*group, 4);
  for (uint16_t i = 0; i < count && i < kMaxCursorGroupImages; ++i) {
    size_t e = 6 + size_t(i) * 14;
    if (!Fits(group->size(), e, 14)) break;
    if (auto img = DecodeCursorImage(U16(*group, e + 12))) out.push_back(std::move(*img));
  }
  return out;
}

std::optional<CursorImage> ResourceModule::LoadCursor(const std::string& name) const {
  auto group = Find(kResTypeGroupCursor, name);
  if (!group || group->size() < 6 || U16(*group, 0) != 0 || U16(*group, 2) != 2) return std::nullopt;
  // The group's entries by the size they state (a cursor's height counts its mask rows too),
  // nearest to 32 x 32 first; the first one that decodes is taken.
  struct Choice {
    int distance;
    size_t order;
    uint16_t id;
  };
  std::vector<Choice> choices;
  const uint16_t count = U16(*group, 4);
  for (size_t i = 0; i < count; ++i) {
    const size_t e = 6 + i * 14;
    if (!Fits(group->size(), e, 14)) break;
    const int w = U16(*group, e), h = U16(*group, e + 2) / 2;
    choices.push_back({std::abs(w - 32) + std::abs(h - 32), i, U16(*group, e + 12)});
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const Choice& a, const Choice& b) { return a.distance < b.distance; });
  for (size_t k = 0; k < choices.size() && k < kMaxCursorGroupImages; ++k)
    if (auto image = DecodeCursorImage(choices[k].id)) return image;
  return std::nullopt;
}

}  // namespace platform
