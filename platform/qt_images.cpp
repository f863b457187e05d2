#include "platform/qt_images.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdlib>

#include "platform/qt_canvas.h"
#include "support/fpguard.h"

namespace zw::platform {

namespace {

// A size the decoders know, within both bounds.
bool fitsTheBounds(const QSize& size) {
  const long long width = size.width(), height = std::abs(static_cast<long long>(size.height()));
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

}  // namespace

bool QtImages::decode(std::string_view bytes, Bitmap& out) const {
  FpShelter shelter;  // Qt's own arithmetic must not reach the program's checkpoint
  out = {};
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "bmp" && format != "png") return false;
  // Checked before decoding, so that a header claiming a huge picture costs
  // no memory.  (A top-down bitmap reports a negative height.)  The
  // toolkit's own allocation limit is a second guard, should a decoder
  // disagree with the size it reported: eight bytes a pixel for 16-bit
  // channels.  It is the toolkit's one process-wide value, set alike each time.
  const QSize size = reader.size();
  if (!fitsTheBounds(size)) return false;
  if (format == "bmp") {
    // Only whole bitmaps whose header the toolkit reads as we do.
    const std::optional<Size> whole = wholeBitmapSize(bytes);
    if (!whole || whole->width != size.width() || whole->height != std::abs(size.height())) return false;
  }
  QImageReader::setAllocationLimit(static_cast<int>(8 * kMaxPicturePixels / (1024 * 1024)));
  QImage image;
  if (!reader.read(&image) || image.isNull() || !fitsTheBounds(image.size())) return false;
  out = fromQImage(image);
  return true;
}

std::optional<std::string> QtImages::encode(const Bitmap& bmp, std::string_view format) const {
  FpShelter shelter;  // Qt's own arithmetic must not reach the program's checkpoint
  if (bmp.width <= 0 || bmp.height <= 0) return std::nullopt;
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  const QByteArray name = format == "png" ? QByteArrayLiteral("PNG") : QByteArrayLiteral("BMP");
  if (!toQImage(bmp).save(&buffer, name.constData())) return std::nullopt;
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

Bitmap QtImages::scaledToFit(const Bitmap& bmp, Size box) const {
  FpShelter shelter;  // Qt's own arithmetic must not reach the program's checkpoint
  if (bmp.width <= box.width && bmp.height <= box.height) return bmp;
  const QImage scaled = toQImage(bmp).scaled(std::max(box.width, 1), std::max(box.height, 1), Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation);
  return fromQImage(scaled);
}

const ImageService& qtImages() {
  static const QtImages images;
  return images;
}

}  // namespace zw::platform
