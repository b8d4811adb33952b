/*
 * Reads colours from a picture by unit coordinates, either one pixel or the mean of a square. Both
 * go through pixelUnder, which turns a point into a valid pixel position.
 */
#include "compare/scopes/scope_pixels.h"

#include <algorithm>

#include "looks/pixels.h"

namespace velmora {

ScopePixels::ScopePixels(const QImage& picture) : picture_(opaque(picture)) {}

std::optional<Rgb> ScopePixels::at(QPointF point) const {
  if (isNull()) return std::nullopt;
  return Rgb::of(picture_.pixel(pixelUnder(point)));
}

std::optional<Rgb> ScopePixels::average(QPointF point, int radius) const {
  // Written as a negation so that NaN coordinates are rejected too.
  if (isNull() || !(point.x() >= 0 && point.x() <= 1 && point.y() >= 0 && point.y() <= 1))
    return std::nullopt;
  const QPoint centre = pixelUnder(point), reach(radius, radius);
  // Clipped at the edges: with radius 3 a corner averages 16 pixels instead of 49.
  const QRect square = QRect(centre - reach, centre + reach) & picture_.rect();

  double red = 0, green = 0, blue = 0;
  for (int y = square.top(); y <= square.bottom(); ++y) {
    for (const QRgb pixel : pixelRow(picture_, y).subspan(square.left(), square.width())) {
      red += qRed(pixel);
      green += qGreen(pixel);
      blue += qBlue(pixel);
    }
  }
  const int count = square.width() * square.height();
  return Rgb{red / count / 255, green / count / 255, blue / count / 255};
}

QPoint ScopePixels::pixelUnder(QPointF point) const {
  const auto along = [](double unit, int length) {
    // Across 100 pixels, 0.5 gives 50, and 1 gives 99 rather than 100.
    return unit > 0 ? int(std::min(unit * length, length - 1.0)) : 0;
  };
  return {along(point.x(), picture_.width()), along(point.y(), picture_.height())};
}

}  // namespace velmora
