#pragma once
// Collects the resources of the library and writes them as files plus one resource script that
// windres compiles: bitmaps as 24-bit BMP files (windres stores them as DIBs), cursors as .cur
// files (windres splits them into a group cursor and cursor images with hot spots) and sounds as
// WAVE files under the custom type "WAVE".
#include <QByteArray>
#include <QImage>
#include <QString>
#include <set>
#include <vector>

class ResourceScript {
 public:
  explicit ResourceScript(QString folder);

  void AddBitmap(const QString& name, const QImage& image);
  void AddCursor(const QString& name, const QImage& image, int hotX, int hotY);
  void AddWave(const QString& name, const QByteArray& wave);

  // Writes the script "trv.rc" and a listing "contents.txt" (type, name, size per line) into the
  // folder; the resource files are written as they are added. False with a message on failure.
  bool Finish(QString* error);
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  int count() const { return int(lines_.size()); }

 private:
  void Add(const QString& name, const QString& type, const QString& file, const QByteArray& data,
           const QString& note);

  QString folder_;
  QString error_;
  std::set<QString> names_;  // upper-cased per type, as the module stores them
  std::vector<QString> lines_;
  std::vector<QString> listing_;
};

// File images of the formats above, exposed for the tests of the tool's own output.
QByteArray BmpFile(const QImage& image);
QByteArray CurFile(const QImage& image, int hotX, int hotY);
