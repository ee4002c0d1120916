// Game previews: pictures rendered by another tool, taken from a folder when it holds any.
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>

#include "art.h"

bool AddGamePreviews(ResourceScript& rs, const QString& folder, QString* error) {
  const QDir dir(folder);
  if (!dir.exists()) return true;
  static const QRegularExpression name("^GAME\\d{4}\\.png$", QRegularExpression::CaseInsensitiveOption);
  for (const QString& file : dir.entryList({"*.png", "*.PNG"}, QDir::Files, QDir::Name)) {
    if (!name.match(file).hasMatch()) continue;
    QImageReader reader(dir.filePath(file));
    const QSize size = reader.size();
    // The chooser shows a preview in a 300 x 185 frame.
    if (!size.isValid() || size.width() > 300 || size.height() > 185) {
      *error = dir.filePath(file) + ": a game preview must be at most 300 x 185 pixels";
      return false;
    }
    const QImage img = reader.read();
    if (img.isNull()) {
      *error = dir.filePath(file) + ": " + reader.errorString();
      return false;
    }
    // The chooser treats the colour of the top-left pixel as transparent; a picture with an
    // alpha channel gets magenta there.
    const QImage bitmap = img.hasAlphaChannel() ? Keyed(img, QColor(255, 0, 255), Qt::black)
                                                : img.convertToFormat(QImage::Format_RGB32);
    rs.AddBitmap(file.left(8).toUpper(), bitmap);
  }
  return true;
}
