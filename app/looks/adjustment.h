// A preview's exposure and white balance, and their wording.
#pragma once

#include <QString>
#include <array>

namespace velmora {

struct Adjustment {
  double stops = 0;
  double temp = 0;  // -100 (cooler) to 100 (warmer)
  double tint = 0;  // -100 (green) to 100 (magenta)

  bool operator==(const Adjustment&) const = default;
};

// An exposure change smaller than this counts as none.
inline constexpr double LEAST_STOPS = 0.01;

// The gains of red, green and blue in linear light.
std::array<double, 3> whiteBalance(double temp, double tint);

QString exposureLabel(double stops);  // "+1.0 stop · ISO ×2" or "as shot"
QString tempLabel(double temp);       // "+10 warmer" or "as shot"
QString tintLabel(double tint);       // "-5 green" or "as shot"

}  // namespace velmora
