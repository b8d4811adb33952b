/*
 * Converts camera log codes to linear light and back, and linear light to display values. The
 * functions after the unnamed namespace pick the curve or matrix by camera log, and treat any
 * value other than Log3G10 as N-Log. To show a recorded colour, decode its three channels first
 * and pass them together to toRec709Display, because the matrix mixes them.
 */
#include "looks/log_curves.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

namespace log3g10 {
constexpr float SCALE = 0.224282f, GAIN = 155.97533f, BLACK = 0.01f, TOE_SLOPE = 15.1927f;

float decode(float code) {
  return (code < 0 ? code / TOE_SLOPE : (std::pow(10.0f, code / SCALE) - 1) / GAIN) - BLACK;
}

float encode(float light) {
  // The lift keeps black above code 0: a light of 0 gives about 0.092, and 0.18 gives about 0.333.
  // Below -0.01 a straight line takes over from the logarithm.
  const float lifted = light + BLACK;
  return lifted < 0 ? lifted * TOE_SLOPE : SCALE * std::log10(lifted * GAIN + 1);
}
}  // namespace log3g10

namespace nlog {
constexpr float TOE_SCALE = 0.6353861f, BLACK = 0.0075f, SCALE = 0.14662756f, OFFSET = 0.6050831f;
// As published, the two break points do not quite map onto each other.
constexpr float CODE_BREAK = 0.44183773f, LIGHT_BREAK = 0.328f;

float decode(float code) {
  return code < CODE_BREAK ? std::pow(code / TOE_SCALE, 3.0f) - BLACK : std::exp((code - OFFSET) / SCALE);
}

// Light below -0.0075 is held at code 0.
float encode(float light) {
  return light < LIGHT_BREAK ? TOE_SCALE * std::cbrt(std::max(light + BLACK, 0.0f))
                             : SCALE * std::log(light) + OFFSET;
}
}  // namespace nlog

using Matrix = std::array<std::array<float, 3>, 3>;

// In both matrices each row adds up to about 1, so neutral greys stay neutral.
constexpr Matrix RED_WIDE_GAMUT_TO_REC709{{{1.98166f, -0.90029f, -0.081533f},
                                           {-0.178147f, 1.500503f, -0.322332f},
                                           {-0.101821f, -0.535392f, 1.637452f}}};
// ITU-R BT.2087.
constexpr Matrix BT2020_TO_REC709{
    {{1.6605f, -0.5876f, -0.0728f}, {-0.1246f, 1.1329f, -0.0083f}, {-0.0182f, -0.1006f, 1.1187f}}};

// The common rational fit of the ACES filmic tone curve, then gamma 2.4.
float display(float light) {
  // The matrix can make saturated colours negative. Without this floor the fraction would turn
  // them bright again: x = -1 gives about 1.25.
  const float x = std::max(0.6f * light, 0.0f);
  const float toned = x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f);
  // For strong light the fraction approaches 1.03, so the upper bound is needed too.
  return std::pow(std::clamp(toned, 0.0f, 1.0f), 0.41666666f);
}

}  // namespace

float decodeLog(float code, CameraLog log) {
  return log == CameraLog::Log3G10 ? log3g10::decode(code) : nlog::decode(code);
}

float encodeLog(float light, CameraLog log) {
  return log == CameraLog::Log3G10 ? log3g10::encode(light) : nlog::encode(light);
}

std::array<float, 3> toRec709Display(const std::array<float, 3>& light, CameraLog log) {
  const Matrix& matrix = log == CameraLog::Log3G10 ? RED_WIDE_GAMUT_TO_REC709 : BT2020_TO_REC709;
  std::array<float, 3> shown;
  std::ranges::transform(matrix, shown.begin(), [&](const auto& row) {
    return display(row[0] * light[0] + row[1] * light[1] + row[2] * light[2]);
  });
  return shown;
}

}  // namespace velmora
