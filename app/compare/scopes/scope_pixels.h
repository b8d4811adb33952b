// The pixels of a shown picture, as the scopes, the colour pickers and the hover readout read them.
#pragma once

#include <QColor>
#include <QImage>
#include <optional>

namespace velmora {

// Each channel from 0 to 1.
struct Rgb {
  double r = 0, g = 0, b = 0;

  static Rgb of(QRgb pixel) { return {qRed(pixel) / 255.0, qGreen(pixel) / 255.0, qBlue(pixel) / 255.0}; }
  QColor toColor() const { return QColor::fromRgbF(float(r), float(g), float(b)); }
  double luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
  bool operator==(const Rgb&) const = default;
};

// Shares the picture's memory. Points are in unit coordinates: 0 to 1 across and down.
class ScopePixels {
 public:
  ScopePixels() = default;
  explicit ScopePixels(const QImage& picture);

  bool isNull() const { return picture_.isNull(); }
  const QImage& picture() const { return picture_; }

  // The pixel under the point, or the nearest one.
  std::optional<Rgb> at(QPointF point) const;
  // The mean of the square around that pixel; nothing for a point outside the picture.
  std::optional<Rgb> average(QPointF point, int radius) const;

 private:
  QPoint pixelUnder(QPointF point) const;

  QImage picture_;
};

}  // namespace velmora
