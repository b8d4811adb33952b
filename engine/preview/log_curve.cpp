#include "preview/log_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vl {
namespace {

// The linear light at which each curve is zero.
constexpr double NLOG_FOOT = -0.0075;
constexpr double LOG3G10_FOOT = -0.01;

double nlog(double linear) {
  if (linear < 0.328) return 650.0 / 1023 * std::cbrt(std::max(linear - NLOG_FOOT, 0.0));
  return 150.0 / 1023 * std::log(linear) + 619.0 / 1023;
}

double log3g10(double linear) {
  const double lifted = linear - LOG3G10_FOOT;
  return lifted < 0 ? lifted * 15.1927 : 0.224282 * std::log10(155.975327 * lifted + 1);
}

// The least light, between `below` and `above`, that is encoded as more than `byte`.
double light_beyond(LogType log, int byte, double below, double above) {
  for (double middle; (middle = std::midpoint(below, above)) != below && middle != above;) {
    (encode_log(log, middle) > byte ? above : below) = middle;
  }
  return above;
}

}  // namespace

std::uint8_t encode_log(LogType log, double linear) {
  const double code = log == LogType::NLog ? nlog(linear) : log3g10(linear);
  return code > 0 ? static_cast<std::uint8_t>(std::min(code, 1.0) * 255 + 0.5) : 0;
}

LogTable::LogTable(LogType log) : foot_(log == LogType::NLog ? NLOG_FOOT : LOG3G10_FOOT) {
  for (int byte = 0; byte < 255; ++byte) {
    next_begins_[byte] = light_beyond(log, byte, foot_, BRIGHTEST);
    std::fill(first_byte_.begin() + bucket_of(next_begins_[byte]) + 1, first_byte_.end(), byte + 1);
  }
  next_begins_[255] = std::numeric_limits<double>::quiet_NaN();  // nothing reaches it, not even infinity
}

const LogTable& LogTable::of(LogType log) {
  static const LogTable NLOG(LogType::NLog), LOG3G10(LogType::Log3G10);
  return log == LogType::NLog ? NLOG : LOG3G10;
}

}  // namespace vl
