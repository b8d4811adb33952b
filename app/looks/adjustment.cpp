/*
 * Applies exposure and white balance to a log picture and words both for display. An adjustment
 * becomes one linear gain per channel, and each gain becomes a table over the 256 codes, so that a
 * pixel costs three lookups instead of a trip through the log curve.
 */
#include "looks/adjustment.h"

#include <algorithm>
#include <cmath>

#include "looks/log_curves.h"
#include "looks/pixels.h"

namespace velmora {
namespace {

constexpr auto AS_SHOT = "as shot";

// What multiplying the light by `gain` makes of each 8-bit log code.
std::array<uchar, 256> gainTable(float gain, CameraLog log) {
  std::array<uchar, 256> table;
  for (int code = 0; code < 256; ++code) {
    const float exposed = encodeLog(decodeLog(float(code) / 255, log) * gain, log);
    // The test is also false for a NaN, which thus becomes 0. Adding 0.5 rounds, as the cast
    // truncates: 0.5 gives 128.
    table[code] = exposed >= 0 ? uchar(std::min(exposed, 1.0f) * 255 + 0.5f) : 0;
  }
  return table;
}

QString shiftLabel(double shift, const char* below, const char* above) {
  return shift == 0 ? AS_SHOT : QString::asprintf("%+.0f %s", shift, shift > 0 ? above : below);
}

}  // namespace

double AdjustmentRange::nearest(double value) const {
  // In thirds of a stop, 0.4 is 1.2 steps and lands on 1/3.
  const double stepped = step > 0 ? std::round(value / step) * step : value;
  return std::clamp(stepped, from, to);
}

std::array<double, 3> whiteBalance(double temp, double tint) {
  // The three exponents add up to 0, so the gains multiply to 1. A temp of 100 gives red about
  // 1.41, green 1 and blue about 0.71.
  const double warmth = temp / 200, magenta = tint / 300;
  return {std::exp2(magenta / 2 + warmth), std::exp2(-magenta), std::exp2(magenta / 2 - warmth)};
}

QImage exposed(const QImage& picture, CameraLog log, const Adjustment& adjustment) {
  const double exposure = std::exp2(adjustment.stops);
  const std::array balance = whiteBalance(adjustment.temp, adjustment.tint);
  const auto tableOf = [&](double gain) { return gainTable(float(exposure * gain), log); };
  const std::array red = tableOf(balance[0]), green = tableOf(balance[1]), blue = tableOf(balance[2]);
  return convertRows(picture, [&](PixelRow in, QRgb* out) {
    for (const QRgb pixel : in) *out++ = qRgb(red[qRed(pixel)], green[qGreen(pixel)], blue[qBlue(pixel)]);
  });
}

QString exposureLabel(double stops) {
  const double amount = std::abs(stops);
  if (amount < LEAST_STOPS) return AS_SHOT;
  const double factor = std::exp2(amount);
  // A factor within 0.05 of a whole number is shown without decimals: one stop reads ×2, a third
  // of a stop ×1.3.
  const int factorDecimals = std::abs(factor - std::round(factor)) < 0.05 ? 0 : 1;
  return QString(stops > 0 ? "+%1 %2 · ISO ×%3" : "−%1 %2 · ISO ÷%3")
      .arg(amount, 0, 'f', 1)
      .arg(std::abs(amount - 1) < LEAST_STOPS ? "stop" : "stops")
      .arg(factor, 0, 'f', factorDecimals);
}

QString tempLabel(double temp) { return shiftLabel(temp, "cooler", "warmer"); }

QString tintLabel(double tint) { return shiftLabel(tint, "green", "magenta"); }

}  // namespace velmora
