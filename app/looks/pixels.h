// Pixel access shared by the looks and the compare window: 8-bit sRGB without alpha, one QRgb a pixel.
#pragma once

#include <QImage>
#include <functional>
#include <span>

namespace velmora {

using PixelRow = std::span<const QRgb>;

// The picture as QImage::Format_RGB32, drawn over black. Free when it is that already.
QImage opaque(const QImage& picture);

// Of a picture from `opaque`.
inline PixelRow pixelRow(const QImage& picture, int y) {
  return {reinterpret_cast<const QRgb*>(picture.constScanLine(y)), std::size_t(picture.width())};
}

// A new picture of the same size, each row filled by `convert`. Rows are converted in parallel on Qt's global
// thread pool, and waited for: call it from the main thread or from `pictureThreads()` (looks/background.h),
// never from a task of the global pool.
QImage convertRows(const QImage& picture, const std::function<void(PixelRow in, QRgb* out)>& convert);

}  // namespace velmora
