#include "platform/qt_images.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdlib>

#include "platform/qt_canvas.h"
#include "support/fpguard.h"

namespace zw::platform {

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
  // no memory.  (A top-down bitmap reports a negative height.)
  const QSize size = reader.size();
  if (size.width() > kMaxPictureSide || std::abs(size.height()) > kMaxPictureSide) return false;
  QImage image;
  if (!reader.read(&image) || image.isNull()) return false;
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
