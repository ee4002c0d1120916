#include "resource_script.h"

#include <QDir>
#include <QFile>
#include <cstdint>

namespace {

void Put16(QByteArray& b, int v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// BITMAPINFOHEADER of a bottom-up, uncompressed DIB.
void PutInfoHeader(QByteArray& b, int w, int h, int bits, uint32_t imageSize) {
  Put32(b, 40);
  Put32(b, uint32_t(w));
  Put32(b, uint32_t(h));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, 0);  // BI_RGB
  Put32(b, imageSize);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
}

bool WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

}  // namespace

QByteArray BmpFile(const QImage& source) {
  const QImage img = source.convertToFormat(QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  const int stride = (w * 3 + 3) & ~3;
  const uint32_t pixelBytes = uint32_t(stride) * uint32_t(h);
  QByteArray b;
  b.reserve(int(54 + pixelBytes));
  b.append("BM");
  Put32(b, 54 + pixelBytes);
  Put32(b, 0);
  Put32(b, 54);
  PutInfoHeader(b, w, h, 24, pixelBytes);
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      b.append(char(qBlue(line[x])));
      b.append(char(qGreen(line[x])));
      b.append(char(qRed(line[x])));
    }
    for (int pad = w * 3; pad < stride; ++pad) b.append('\0');
  }
  return b;
}

QByteArray CurFile(const QImage& source, int hotX, int hotY) {
  const QImage img = source.convertToFormat(QImage::Format_ARGB32);
  const int w = img.width(), h = img.height();
  const int maskStride = ((w + 31) / 32) * 4;
  QByteArray image;
  PutInfoHeader(image, w, 2 * h, 32, uint32_t(w * h * 4 + maskStride * h));
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) Put32(image, line[x]);  // BGRA in memory order
  }
  // AND mask: 1 where the screen shows through.
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    QByteArray row(maskStride, '\0');
    for (int x = 0; x < w; ++x)
      if (qAlpha(line[x]) < 128) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    image.append(row);
  }
  QByteArray b;
  Put16(b, 0);
  Put16(b, 2);  // cursor
  Put16(b, 1);
  b.append(char(w));
  b.append(char(h));
  b.append('\0');
  b.append('\0');
  Put16(b, hotX);
  Put16(b, hotY);
  Put32(b, uint32_t(image.size()));
  Put32(b, 22);
  b.append(image);
  return b;
}

ResourceScript::ResourceScript(QString folder) : folder_(std::move(folder)) {
  QDir().mkpath(folder_ + "/files");
}

void ResourceScript::Add(const QString& name, const QString& type, const QString& file,
                         const QByteArray& data, const QString& note) {
  if (!error_.isEmpty()) return;
  if (!names_.insert(type + "/" + name.toUpper()).second) {
    error_ = "duplicate resource name " + name;
    return;
  }
  if (!WriteFile(folder_ + "/files/" + file, data)) {
    error_ = "cannot write " + folder_ + "/files/" + file;
    return;
  }
  // Names that start with a digit must be quoted; the file name is left unquoted because the
  // script lexer joins adjacent string literals across lines.
  lines_.push_back("\"" + name + "\" " + type + " files/" + file);
  listing_.push_back(type + " " + name + " " + note);
}

void ResourceScript::AddBitmap(const QString& name, const QImage& image) {
  Add(name, "BITMAP", name + ".bmp", BmpFile(image),
      QString("%1x%2").arg(image.width()).arg(image.height()));
}

void ResourceScript::AddCursor(const QString& name, const QImage& image, int hotX, int hotY) {
  Add(name, "CURSOR", name + ".cur", CurFile(image, hotX, hotY),
      QString("%1x%2 hot %3,%4").arg(image.width()).arg(image.height()).arg(hotX).arg(hotY));
}

void ResourceScript::AddWave(const QString& name, const QByteArray& wave) {
  Add(name, "WAVE", name + ".wav", wave, QString("%1 bytes").arg(wave.size()));
}

bool ResourceScript::Finish(QString* error) {
  if (error_.isEmpty()) {
    QByteArray rc = "// Written by rgfbuild; compiled by windres into TRV.RGF.\n";
    for (const auto& l : lines_) rc += l.toLatin1() + "\n";
    QByteArray list;
    for (const auto& l : listing_) list += l.toLatin1() + "\n";
    if (!WriteFile(folder_ + "/contents.txt", list) || !WriteFile(folder_ + "/trv.rc", rc))
      error_ = "cannot write the resource script in " + folder_;
  }
  if (error) *error = error_;
  return error_.isEmpty();
}
