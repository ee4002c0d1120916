#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/pictures.h"
#include "support/fakes.h"
#include "support/pe_writer.h"

using namespace platform;

namespace {

// A small JPEG made here (the program itself only decodes): left half red, right half blue.
std::string MakeJpeg(int w, int h) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(size_t(w) * 3);
  for (int x = 0; x < w; ++x) {
    bool left = x < w / 2;
    row[size_t(x) * 3] = left ? 220 : 10;
    row[size_t(x) * 3 + 1] = 10;
    row[size_t(x) * 3 + 2] = left ? 10 : 220;
  }
  while (c.next_scanline < c.image_height) {
    JSAMPROW r[1] = {row.data()};
    jpeg_write_scanlines(&c, r, 1);
  }
  jpeg_finish_compress(&c);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

bool Near(QRgb p, int r, int g, int b) {
  return std::abs(qRed(p) - r) < 24 && std::abs(qGreen(p) - g) < 24 && std::abs(qBlue(p) - b) < 24;
}

// The frame header's height and width follow its marker FFC0 after 3 bytes.
void SetJpegSize(std::string& jpeg, uint16_t w, uint16_t h) {
  size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  jpeg[sof + 5] = char(h >> 8);
  jpeg[sof + 6] = char(h & 0xFF);
  jpeg[sof + 7] = char(w >> 8);
  jpeg[sof + 8] = char(w & 0xFF);
}

TEST(Jpeg, DecodesAtFullScale) {
  PictureResult r = DecodeJpeg(MakeJpeg(32, 16));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.image.size(), QSize(32, 16));
  EXPECT_EQ(r.image.format(), QImage::Format_RGB32);
  EXPECT_TRUE(Near(r.image.pixel(3, 8), 220, 10, 10));
  EXPECT_TRUE(Near(r.image.pixel(28, 8), 10, 10, 220));

  testing_support::TempFolder dir;
  dir.Write("Photo.JPG", MakeJpeg(8, 8));
  EXPECT_TRUE(LoadJpegPicture(dir.File("photo.jpg")).ok());
  EXPECT_FALSE(LoadJpegPicture(dir.File("none.jpg")).ok());
}

TEST(Jpeg, BrokenFilesAreErrorsNotTheEnd) {
  const std::string good = MakeJpeg(32, 16);
  std::string absurd = good;
  SetJpegSize(absurd, 60000, 60000);
  std::string zero = good;
  SetJpegSize(zero, 0, 16);
  std::string badMarker = good;
  badMarker[good.find("\xFF\xC0") + 1] = char(0xC3);  // lossless: not supported by the reader
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a JPEG", "GIF89a and more bytes here"},
      {"only the start marker", "\xFF\xD8"},
      {"cut in the headers", good.substr(0, 40)},
      {"absurd size", absurd},
      {"zero width", zero},
      {"unsupported frame", badMarker},
  };
  for (const auto& [what, bytes] : cases) {
    PictureResult r = DecodeJpeg(bytes);
    EXPECT_FALSE(r.ok()) << what;
    EXPECT_FALSE(r.error.empty()) << what;
  }
  // Cut in the picture data: what could be read is shown, the rest is filled.
  PictureResult cut = DecodeJpeg(good.substr(0, good.find("\xFF\xDA") + 20));
  EXPECT_TRUE(cut.ok()) << cut.error;
}

// A progressive JPEG of a flat grey colour with one scan for the DC coefficients and one per
// AC coefficient and component: 190 scans.
std::string MakeManyScanJpeg(int w, int h) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  std::vector<jpeg_scan_info> scans;
  scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
  for (int comp = 0; comp < 3; ++comp)
    for (int k = 1; k < 64; ++k) scans.push_back({1, {comp, 0, 0, 0}, k, k, 0, 0});
  c.scan_info = scans.data();
  c.num_scans = int(scans.size());
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(size_t(w) * 3, 128);
  while (c.next_scanline < c.image_height) {
    JSAMPROW r[1] = {row.data()};
    jpeg_write_scanlines(&c, r, 1);
  }
  jpeg_finish_compress(&c);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

// The decoding work is bounded by pixels times scans, not by the scans alone: a large picture
// of many scans is refused with its reason; the same scans on a small picture decode.
TEST(Jpeg, ManyScansOfALargePictureAreRefused) {
  PictureResult large = DecodeJpeg(MakeManyScanJpeg(2048, 2048));
  EXPECT_FALSE(large.ok());
  EXPECT_NE(large.error.find("too much work"), std::string::npos) << large.error;
  PictureResult small = DecodeJpeg(MakeManyScanJpeg(64, 64));
  EXPECT_TRUE(small.ok()) << small.error;
}

TEST(Bmp, SizeFromTheHeaderAndRefusedSizes) {
  testing_support::TempFolder dir;
  QImage img(7, 3, QImage::Format_RGB32);
  img.fill(qRgb(1, 2, 3));
  dir.Write("Back.bmp", testing_support::MakeBmpFile(img));
  EXPECT_EQ(ReadBmpSize(dir.File("BACK.BMP")), QSize(7, 3));
  PictureResult r = LoadBmpPicture(dir.File("back.bmp"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.image.pixel(6, 2), qRgb(1, 2, 3));

  // The header claims an absurd size; nothing is decoded.
  std::string huge = testing_support::MakeBmpFile(img);
  testing_support::Put32(huge, 14 + 4, 100000);
  testing_support::Put32(huge, 14 + 8, 100000);
  dir.Write("huge.bmp", huge);
  EXPECT_EQ(ReadBmpSize(dir.File("huge.bmp")), QSize(100000, 100000));
  EXPECT_FALSE(LoadBmpPicture(dir.File("huge.bmp")).ok());
  dir.Write("text.bmp", "hello");
  EXPECT_FALSE(ReadBmpSize(dir.File("text.bmp")));
  EXPECT_FALSE(LoadBmpPicture(dir.File("text.bmp")).ok());
  EXPECT_FALSE(ReadBmpSize(dir.File("missing.bmp")));
}

}  // namespace
