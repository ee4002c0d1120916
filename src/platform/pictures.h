#pragma once
// Picture files: Windows bitmaps (Qt's reader) and JPEG (libjpeg, decompression only). A
// picture's size is read from its header before it is decoded, and absurd sizes are refused,
// so a hostile file cannot make the program allocate gigabytes.
#include <cstdint>
#include <optional>
#include <string>

#include <QImage>
#include <QSize>

namespace platform {

constexpr int kMaxPictureSide = 16384;
// Stays below what Qt's image reader allocates by default (128 MiB of RGB32).
constexpr int64_t kMaxPicturePixels = 30000000;
bool SanePictureSize(int64_t width, int64_t height);

struct PictureResult {
  QImage image;       // RGB32; null on failure
  std::string error;  // why it failed
  bool ok() const { return !image.isNull(); }
};

// The size stated in a Windows bitmap file's header; nullopt when the file is missing or not a
// bitmap. Nothing is decoded.
std::optional<QSize> ReadBmpSize(const std::string& path);
// A Windows bitmap file (whatever its extension).
PictureResult LoadBmpPicture(const std::string& path);
// Bitmap bytes in memory (a file header followed by the bitmap).
PictureResult DecodeBmp(const std::string& bytes);

// JPEG at full scale and best quality; the header's size is checked before decoding, and a
// damaged file is an error, never the end of the process.
PictureResult DecodeJpeg(const std::string& bytes);
PictureResult LoadJpegPicture(const std::string& path);

}  // namespace platform
