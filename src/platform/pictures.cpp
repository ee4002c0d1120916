#include "platform/pictures.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <jpeglib.h>

#include "platform/paths.h"

namespace platform {

namespace {
constexpr qint64 kMaxJpegFileSize = qint64(256) * 1024 * 1024;
}

bool SanePictureSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

namespace {

PictureResult Failure(std::string error) { return PictureResult{QImage(), std::move(error)}; }

// The file header and the start of the bitmap header are enough for the size.
std::optional<QSize> BmpHeaderSize(const QByteArray& head) {
  auto u16 = [&](int at) { return int(uint8_t(head[at])) | (int(uint8_t(head[at + 1])) << 8); };
  auto i32 = [&](int at) { return int32_t(uint32_t(u16(at)) | (uint32_t(u16(at + 2)) << 16)); };
  if (head.size() < 26 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  int32_t headerSize = i32(14);
  int64_t w, h;
  if (headerSize == 12) {
    w = u16(18);
    h = u16(20);
  } else if (headerSize >= 40) {
    w = i32(18);
    h = i32(22);
    if (h < 0) h = -h;  // rows stored top-down
  } else {
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return std::nullopt;
  return QSize(int(w), int(h));
}

// Reads a bitmap through Qt's reader, refusing it by its header's size before decoding.
PictureResult ReadBmp(QIODevice& device) {
  auto stated = BmpHeaderSize(device.peek(26));
  if (!stated) return Failure("not a Windows bitmap");
  if (!SanePictureSize(stated->width(), stated->height())) return Failure("the bitmap's size is not acceptable");
  QImageReader reader(&device, "bmp");
  reader.setDecideFormatFromContent(false);
  if (!reader.canRead()) return Failure("not a Windows bitmap");
  QSize size = reader.size();
  if (!size.isValid() || !SanePictureSize(size.width(), size.height()))
    return Failure("the bitmap's size is not acceptable");
  QImage image = reader.read();
  if (image.isNull()) return Failure("the bitmap cannot be decoded: " + reader.errorString().toStdString());
  return PictureResult{image.convertToFormat(QImage::Format_RGB32), {}};
}

}  // namespace

std::optional<QSize> ReadBmpSize(const std::string& path) {
  QFile file(QFile::decodeName(QByteArray::fromStdString(ResolvePath(path))));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return BmpHeaderSize(file.read(26));
}

PictureResult LoadBmpPicture(const std::string& path) {
  QFile file(QFile::decodeName(QByteArray::fromStdString(ResolvePath(path))));
  if (!file.open(QIODevice::ReadOnly)) return Failure("the file cannot be opened");
  return ReadBmp(file);
}

PictureResult DecodeBmp(const std::string& bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return ReadBmp(buffer);
}

namespace {

// libjpeg's own error handler ends the process; this one jumps back to the decoder instead.
struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void JpegQuietMessage(j_common_ptr, int) {}  // warnings (a few damaged bytes) are not shown

// A progressive picture made of endless scans would keep the decoder busy for minutes; real
// pictures have about ten. Each scan costs time in proportion to the picture's pixels, so the
// work (pixels times scans) is bounded too: a dozen scans of the largest picture accepted.
constexpr int kMaxJpegScans = 500;
constexpr int64_t kMaxJpegWork = 12 * kMaxPicturePixels;
void JpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  const int64_t work = int64_t(d->input_scan_number) * d->image_width * d->image_height;
  if (d->input_scan_number > kMaxJpegScans || work > kMaxJpegWork) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message,
                  "its %d scans of %u x %u pixels are too much work to decode", d->input_scan_number,
                  unsigned(d->image_width), unsigned(d->image_height));
    std::longjmp(errors->jump, 1);
  }
}

// Everything the decoder touches lives here, so nothing on the stack changes between setjmp
// and a longjmp back to it.
struct JpegJob {
  jpeg_decompress_struct cinfo{};
  JpegErrors errors{};
  jpeg_progress_mgr progress{};
  QImage image;
  std::vector<JSAMPLE> row;
  std::string error;
};

bool RunJpeg(JpegJob& job, const std::string& bytes) {
  if (setjmp(job.errors.jump)) {
    job.error = std::string("the JPEG picture cannot be decoded: ") + job.errors.message;
    jpeg_destroy_decompress(&job.cinfo);
    return false;
  }
  jpeg_create_decompress(&job.cinfo);
  job.progress.progress_monitor = JpegProgress;
  job.cinfo.progress = &job.progress;
  jpeg_mem_src(&job.cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&job.cinfo, TRUE);
  if (!SanePictureSize(job.cinfo.image_width, job.cinfo.image_height)) {
    job.error = "the JPEG picture's size is not acceptable";
    jpeg_destroy_decompress(&job.cinfo);
    return false;
  }
  bool cmyk = job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK;
  job.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  job.cinfo.scale_num = 1;  // full scale
  job.cinfo.scale_denom = 1;
  job.cinfo.dct_method = JDCT_ISLOW;  // the accurate transform
  job.cinfo.do_fancy_upsampling = TRUE;
  job.cinfo.do_block_smoothing = TRUE;
  job.cinfo.quantize_colors = FALSE;
  jpeg_start_decompress(&job.cinfo);
  const int w = int(job.cinfo.output_width), h = int(job.cinfo.output_height);
  const int comps = job.cinfo.output_components;
  if (!SanePictureSize(w, h) || (comps != 3 && comps != 4)) {
    job.error = "the JPEG picture's layout is not supported";
    jpeg_destroy_decompress(&job.cinfo);
    return false;
  }
  job.image = QImage(w, h, QImage::Format_RGB32);
  if (job.image.isNull()) {
    job.error = "not enough memory for the JPEG picture";
    jpeg_destroy_decompress(&job.cinfo);
    return false;
  }
  job.row.resize(size_t(w) * size_t(comps));
  while (job.cinfo.output_scanline < job.cinfo.output_height) {
    int y = int(job.cinfo.output_scanline);
    JSAMPROW rows[1] = {job.row.data()};
    if (jpeg_read_scanlines(&job.cinfo, rows, 1) != 1) break;
    QRgb* line = reinterpret_cast<QRgb*>(job.image.scanLine(y));
    const JSAMPLE* p = job.row.data();
    for (int x = 0; x < w; ++x, p += comps) {
      if (comps == 3) {
        line[x] = qRgb(p[0], p[1], p[2]);
      } else {
        // Adobe's CMYK JPEGs store the inks inverted.
        int k = p[3];
        line[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&job.cinfo);
  jpeg_destroy_decompress(&job.cinfo);
  return true;
}

}  // namespace

PictureResult DecodeJpeg(const std::string& bytes) {
  if (bytes.size() < 4) return Failure("not a JPEG picture");
  auto job = std::make_unique<JpegJob>();
  job->cinfo.err = jpeg_std_error(&job->errors.mgr);
  job->errors.mgr.error_exit = JpegErrorExit;
  job->errors.mgr.emit_message = JpegQuietMessage;
  if (!RunJpeg(*job, bytes)) return Failure(job->error);
  return PictureResult{std::move(job->image), {}};
}

PictureResult LoadJpegPicture(const std::string& path) {
  QFileInfo info(QFile::decodeName(QByteArray::fromStdString(ResolvePath(path))));
  if (info.size() > kMaxJpegFileSize) return Failure("the JPEG file is too large");
  auto bytes = ReadFileBytes(path);
  if (!bytes) return Failure("the file cannot be opened");
  return DecodeJpeg(*bytes);
}

}  // namespace platform
