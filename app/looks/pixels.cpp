/*
 * Brings pictures into one pixel format and runs a row function over them in parallel.
 * convertRows() first passes its input through opaque(), so `convert` sees 32-bit pixels without
 * alpha.
 */
#include "looks/pixels.h"

#include <QtConcurrentMap>
#include <vector>

namespace velmora {

QImage opaque(const QImage& picture) {
  if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
  // Premultiplied colours are the colours over black.
  QImage overBlack = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Relabels the bytes without changing them, so the next conversion does not divide by alpha:
  // white at alpha 128 stays grey 128.
  overBlack.reinterpretAsFormat(QImage::Format_ARGB32);
  return std::move(overBlack).convertToFormat(QImage::Format_RGB32);
}

QImage convertRows(const QImage& picture, const std::function<void(PixelRow, QRgb*)>& convert) {
  constexpr int ROWS_PER_TASK = 64;
  const QImage source = opaque(picture);
  QImage result(source.size(), QImage::Format_RGB32);
  if (result.isNull()) return {};

  // Fetched once, before the tasks start, because bits() may detach the image.
  auto* const out = reinterpret_cast<QRgb*>(result.bits());
  std::vector<int> tops;
  for (int top = 0; top < source.height(); top += ROWS_PER_TASK) tops.push_back(top);
  // Tasks write separate rows, but `convert` runs in several threads at once and must not change
  // shared state unguarded. A height of 150 gives tasks at 0, 64 and 128, the last with 22 rows.
  QtConcurrent::blockingMap(tops, [&](int top) {
    for (int y = top; y < std::min(top + ROWS_PER_TASK, source.height()); ++y) {
      convert(pixelRow(source, y), out + qsizetype(y) * source.width());
    }
  });
  return result;
}

}  // namespace velmora
