// A preview's exposure and white balance: what they do to a picture, and their wording.
#pragma once

#include <QImage>
#include <QString>
#include <array>

#include "model/camera_log.h"
#include "shell/field.h"

namespace velmora {

struct Adjustment {
  double stops = 0;
  double temp = 0;  // -100 (cooler) to 100 (warmer)
  double tint = 0;  // -100 (green) to 100 (magenta)

  bool operator==(const Adjustment&) const = default;
};

// An exposure change smaller than this counts as none.
inline constexpr double LEAST_STOPS = 0.01;

// Where a slider sets one adjustment, and the steps that it lands on; a step of 0 slides freely.
struct AdjustmentRange {
  Q_GADGET

 public:
  FIELD(double, from);
  FIELD(double, to);
  FIELD(double, step);

  // Within the range, and on a step.
  double nearest(double value) const;

  bool operator==(const AdjustmentRange&) const = default;
};

// A preview's exposure: three stops either way, in thirds of a stop.
inline constexpr AdjustmentRange PREVIEW_STOPS{-3, 3, 1.0 / 3};
// The exposure that the compare window develops its right picture with, as finely as the slider goes.
inline constexpr AdjustmentRange RIGHT_STOPS{-4, 4, 0};
// Temperature or tint.
inline constexpr AdjustmentRange BALANCE_SHIFT{-100, 100, 5};

// The gains of red, green and blue in linear light.
std::array<double, 3> whiteBalance(double temp, double tint);
// Adjusts the light behind a log picture; the result is in the same log.
QImage exposed(const QImage& picture, CameraLog log, const Adjustment& adjustment);

QString exposureLabel(double stops);  // "+1.0 stop · ISO ×2" or "as shot"
QString tempLabel(double temp);       // "+10 warmer" or "as shot"
QString tintLabel(double tint);       // "-5 green" or "as shot"

}  // namespace velmora
