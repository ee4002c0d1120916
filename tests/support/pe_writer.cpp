#include "support/pe_writer.h"

#include <algorithm>

namespace testing_support {

void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}
void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

namespace {

size_t Align(size_t v, size_t a) { return (v + a - 1) / a * a; }

std::string TypeKey(const PeResource& r) { return r.typeId > 0 ? "#" + std::to_string(r.typeId) : r.typeName; }

}  // namespace

PeModule BuildPeModule(const std::vector<PeResource>& resources) {
  // Group by type, keeping the order of first appearance.
  std::vector<std::string> typeKeys;
  std::map<std::string, std::vector<size_t>> byType;
  for (size_t i = 0; i < resources.size(); ++i) {
    std::string k = TypeKey(resources[i]);
    if (!byType.count(k)) typeKeys.push_back(k);
    byType[k].push_back(i);
  }
  const size_t n = resources.size();
  PeModule m;
  m.dataEntry.resize(n);
  m.nameEntry.resize(n);
  m.languageDirectory.resize(n);
  m.data.resize(n);
  m.typeEntry.resize(n);

  // Offsets inside the resource section.
  size_t at = 16 + 8 * typeKeys.size();
  std::map<std::string, size_t> nameDir;
  for (const auto& k : typeKeys) {
    nameDir[k] = at;
    at += 16 + 8 * byType[k].size();
  }
  std::vector<size_t> langDir(n), dataEntry(n), nameString(n, 0), dataAt(n);
  for (size_t i = 0; i < n; ++i) {
    langDir[i] = at;
    at += 16 + 8;
  }
  for (size_t i = 0; i < n; ++i) {
    dataEntry[i] = at;
    at += 16;
  }
  std::map<std::string, size_t> typeString;
  for (const auto& k : typeKeys)
    if (k[0] != '#') {
      typeString[k] = at;
      at += 2 + 2 * k.size();
    }
  for (size_t i = 0; i < n; ++i)
    if (resources[i].nameId == 0) {
      nameString[i] = at;
      at += 2 + 2 * resources[i].name.size();
    }
  for (size_t i = 0; i < n; ++i) {
    at = Align(at, 4);
    dataAt[i] = at;
    at += resources[i].data.size();
  }
  const size_t sectionSize = Align(at, 512);

  const size_t peAt = 64, coff = peAt + 4, opt = coff + 20, optSize = 224, table = opt + optSize;
  const size_t rawAt = 0x200;
  const uint32_t rva = 0x1000;
  std::string b(rawAt + sectionSize, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  Put32(b, 0x3C, uint32_t(peAt));
  b.replace(peAt, 4, std::string("PE\0\0", 4));
  Put16(b, coff, 0x14C);  // i386
  Put16(b, coff + 2, 1);
  Put16(b, coff + 16, uint16_t(optSize));
  Put16(b, coff + 18, 0x2102);  // executable image, 32-bit, DLL
  Put16(b, opt, 0x10B);
  Put32(b, opt + 28, 0x10000000);  // image base
  Put32(b, opt + 32, 0x1000);      // section alignment
  Put32(b, opt + 36, 0x200);       // file alignment
  Put32(b, opt + 56, uint32_t(rva + Align(sectionSize, 0x1000)));  // image size
  Put32(b, opt + 60, uint32_t(rawAt));                             // headers size
  Put32(b, opt + 92, 16);
  Put32(b, opt + 96 + 2 * 8, rva);
  Put32(b, opt + 96 + 2 * 8 + 4, uint32_t(at));
  b.replace(table, 5, ".rsrc");
  Put32(b, table + 8, uint32_t(at));
  Put32(b, table + 12, rva);
  Put32(b, table + 16, uint32_t(sectionSize));
  Put32(b, table + 20, uint32_t(rawAt));
  Put32(b, table + 36, 0x40000040);  // initialised data, readable

  auto putString = [&](size_t off, const std::string& s) {
    Put16(b, rawAt + off, uint16_t(s.size()));
    for (size_t k = 0; k < s.size(); ++k) Put16(b, rawAt + off + 2 + 2 * k, uint8_t(s[k]));
  };
  auto putDirHeader = [&](size_t off, size_t named, size_t ids) {
    Put16(b, rawAt + off + 12, uint16_t(named));
    Put16(b, rawAt + off + 14, uint16_t(ids));
  };

  size_t namedTypes = std::count_if(typeKeys.begin(), typeKeys.end(), [](const std::string& k) { return k[0] != '#'; });
  putDirHeader(0, namedTypes, typeKeys.size() - namedTypes);
  for (size_t t = 0; t < typeKeys.size(); ++t) {
    const std::string& k = typeKeys[t];
    size_t e = 16 + 8 * t;
    if (k[0] == '#') {
      Put32(b, rawAt + e, uint32_t(std::stoi(k.substr(1))));
    } else {
      putString(typeString[k], k);
      Put32(b, rawAt + e, uint32_t(0x80000000u | typeString[k]));
    }
    Put32(b, rawAt + e + 4, uint32_t(0x80000000u | nameDir[k]));
    const auto& members = byType[k];
    size_t named = std::count_if(members.begin(), members.end(), [&](size_t i) { return resources[i].nameId == 0; });
    putDirHeader(nameDir[k], named, members.size() - named);
    for (size_t j = 0; j < members.size(); ++j) {
      size_t i = members[j];
      size_t ne = nameDir[k] + 16 + 8 * j;
      if (resources[i].nameId == 0) {
        putString(nameString[i], resources[i].name);
        Put32(b, rawAt + ne, uint32_t(0x80000000u | nameString[i]));
      } else {
        Put32(b, rawAt + ne, uint32_t(resources[i].nameId));
      }
      Put32(b, rawAt + ne + 4, uint32_t(0x80000000u | langDir[i]));
      m.typeEntry[i] = rawAt + e;
      m.nameEntry[i] = rawAt + ne;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    putDirHeader(langDir[i], 0, 1);
    Put32(b, rawAt + langDir[i] + 16, 0x409);
    Put32(b, rawAt + langDir[i] + 20, uint32_t(dataEntry[i]));
    Put32(b, rawAt + dataEntry[i], uint32_t(rva + dataAt[i]));
    Put32(b, rawAt + dataEntry[i] + 4, uint32_t(resources[i].data.size()));
    b.replace(rawAt + dataAt[i], resources[i].data.size(), resources[i].data);
    m.languageDirectory[i] = rawAt + langDir[i];
    m.dataEntry[i] = rawAt + dataEntry[i];
    m.data[i] = rawAt + dataAt[i];
  }
  m.bytes = std::move(b);
  m.sectionTable = table;
  m.optionalHeader = opt;
  m.resourceStart = rawAt;
  m.resourceRva = rva;
  return m;
}

namespace {

std::string InfoHeader(int width, int height, int bits, uint32_t imageSize) {
  std::string h(40, '\0');
  Put32(h, 0, 40);
  Put32(h, 4, uint32_t(width));
  Put32(h, 8, uint32_t(height));
  Put16(h, 12, 1);
  Put16(h, 14, uint16_t(bits));
  Put32(h, 20, imageSize);
  return h;
}

}  // namespace

std::string MakeDib24(const QImage& image) {
  const int w = image.width(), h = image.height();
  const size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
  std::string out = InfoHeader(w, h, 24, uint32_t(stride * size_t(h)));
  for (int y = h - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int x = 0; x < w; ++x) {
      QRgb p = image.pixel(x, y);
      row[size_t(x) * 3] = char(qBlue(p));
      row[size_t(x) * 3 + 1] = char(qGreen(p));
      row[size_t(x) * 3 + 2] = char(qRed(p));
    }
    out += row;
  }
  return out;
}

std::string MakeBmpFile(const QImage& image) {
  std::string dib = MakeDib24(image);
  std::string file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, uint32_t(14 + dib.size()));
  Put32(file, 10, 14 + 40);
  return file + dib;
}

std::string MakeCursorBody(const QImage& image, int hotX, int hotY) {
  const int w = image.width(), h = image.height();
  const size_t maskStride = (size_t(w) + 31) / 32 * 4;
  std::string out(4, '\0');
  Put16(out, 0, uint16_t(hotX));
  Put16(out, 2, uint16_t(hotY));
  out += InfoHeader(w, 2 * h, 32, 0);
  std::string mask;
  for (int y = h - 1; y >= 0; --y) {
    std::string maskRow(maskStride, '\0');
    for (int x = 0; x < w; ++x) {
      QRgb p = image.pixel(x, y);
      bool clear = qAlpha(p) == 0;
      out += char(clear ? 0 : qBlue(p));
      out += char(clear ? 0 : qGreen(p));
      out += char(clear ? 0 : qRed(p));
      out += char(0);  // no alpha: the mask decides
      if (clear) maskRow[size_t(x / 8)] = char(uint8_t(maskRow[size_t(x / 8)]) | (0x80 >> (x % 8)));
    }
    mask += maskRow;
  }
  return out + mask;
}

std::string MakeGroupCursor(const std::vector<std::pair<int, QSize>>& images) {
  std::string out(6, '\0');
  Put16(out, 2, 2);
  Put16(out, 4, uint16_t(images.size()));
  for (const auto& [id, size] : images) {
    std::string e(14, '\0');
    Put16(e, 0, uint16_t(size.width()));
    Put16(e, 2, uint16_t(size.height() * 2));
    Put16(e, 4, 1);
    Put16(e, 6, 32);
    Put16(e, 12, uint16_t(id));
    out += e;
  }
  return out;
}

std::string MakeWave(int samples) {
  std::string out = "RIFF....WAVEfmt ";
  std::string fmt(16, '\0');
  Put16(fmt, 0, 1);  // PCM
  Put16(fmt, 2, 1);
  Put32(fmt, 4, 11025);
  Put32(fmt, 8, 11025);
  Put16(fmt, 12, 1);
  Put16(fmt, 14, 8);
  std::string len(4, '\0');
  Put32(len, 0, 16);
  out += len + fmt + "data";
  Put32(len, 0, uint32_t(samples));
  out += len;
  for (int i = 0; i < samples; ++i) out += char(128 + ((i / 8) % 2 ? 40 : -40));
  if (samples % 2) out += '\0';
  Put32(out, 4, uint32_t(out.size() - 8));
  return out;
}

}  // namespace testing_support
