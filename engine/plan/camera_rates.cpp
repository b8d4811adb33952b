/*
 * Rates a clip against tables of camera bit rates and works out how far a named level would shrink
 * it. read_clip_rate measures the clip, camera_bitrate finds the matching table row, and
 * camera_level_ratio and is_normal_source compare the two. Clips that cannot be measured flow
 * through as empty optionals or false, not as errors.
 */
#include "plan/camera_rates.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/error.h"
#include "movie/summary.h"

namespace vl {
namespace {

struct RateRow {
  double fps;
  CameraBitrate rate;
};

constexpr RateRow SIX_K_RATES[] = {{59.94, {3780, 1920}},
                                   {50, {3160, 1610}},
                                   {29.97, {1900, 970}},
                                   {25, {1590, 810}},
                                   {23.976, {1520, 780}}};
constexpr RateRow FOUR_K_RATES[] = {
    {59.94, {1710, 880}}, {50, {1440, 750}}, {29.97, {860, 450}}, {25, {730, 380}}, {23.976, {700, 370}}};
constexpr RateRow CROPPED_RATES[] = {{119.88, {3340, 1730}}, {100, {2800, 1460}}, {59.94, {1670, 870}},
                                     {50, {1400, 730}},      {29.97, {840, 440}}, {25, {710, 370}},
                                     {23.976, {680, 360}}};

std::span<const RateRow> rates_of(ResolutionClass resolution) {
  if (resolution == ResolutionClass::SixK) return SIX_K_RATES;
  if (resolution == ResolutionClass::FourK) return FOUR_K_RATES;
  return CROPPED_RATES;
}

// Most levels are fractions of the high rate. At 6K and 25 fps, "fine" is 1590 / 1.5 = 1060 Mbit/s
// and "compact" 530, while "detail" is the normal rate of 810.
std::optional<double> level_mbps(std::string_view level, const CameraBitrate& camera) {
  if (level == "fine") return camera.high / 1.5;
  if (level == "detail" || level == "balanced") return camera.normal;
  if (level == "compact") return camera.high / 3;
  if (level == "max") return camera.high / 4;
  return std::nullopt;
}

// Allows 5 % above the nominal rate, so 810 Mbit/s passes up to 850.5.
bool at_most_normal(double mbps, const CameraBitrate& camera) { return mbps <= 1.05 * camera.normal; }

}  // namespace

ResolutionClass resolution_class(std::uint64_t active_width) {
  if (active_width >= 5000) return ResolutionClass::SixK;
  return active_width >= 4010 ? ResolutionClass::FourK : ResolutionClass::Cropped;
}

ClipRate read_clip_rate(const Path& clip) try {
  const ClipSummary summary = clip_summary(clip);
  ClipRate rate = {resolution_class(summary.active.width), summary.fps};
  // Without frames or a frame rate there is no duration to divide by, so `mbps` stays unset.
  if (summary.frames > 0 && summary.fps > 0) {
    const double seconds = static_cast<double>(summary.frames) / summary.fps;
    rate.mbps = static_cast<double>(summary.sample_bytes) * 8 / seconds / 1e6;
  }
  return rate;
} catch (const Error&) {
  return {};
}

std::optional<CameraBitrate> camera_bitrate(ResolutionClass resolution, double fps) {
  if (fps <= 0) return std::nullopt;
  const auto distance = [fps](const RateRow& row) { return std::abs(row.fps - fps); };
  const RateRow nearest = std::ranges::min(rates_of(resolution), {}, distance);
  // 24 fps is 0.1 % from 23.976 and takes that row as it is. 48 fps is 4 % from 50, so the 6K high
  // rate becomes 3160 * 0.96 = 3033.6.
  const double scale = distance(nearest) / nearest.fps < 0.01 ? 1 : fps / nearest.fps;
  return CameraBitrate{nearest.rate.high * scale, nearest.rate.normal * scale};
}

std::optional<double> camera_level_ratio(const ClipRate& clip, std::string_view level, bool as_4k) {
  const auto camera = camera_bitrate(as_4k ? ResolutionClass::FourK : clip.resolution, clip.fps);
  if (!camera || !clip.mbps || at_most_normal(*clip.mbps, *camera)) return std::nullopt;
  const auto wanted = level_mbps(level, *camera);
  // Never below 1, so a level cannot ask for growth: 900 Mbit/s at 6K and 25 fps is above Normal
  // but below the 1060 of "fine", and gives 1 instead of 0.85.
  return wanted ? std::optional(std::max(*clip.mbps / *wanted, 1.0)) : std::nullopt;
}

bool is_normal_source(const ClipRate& clip) {
  const auto camera = camera_bitrate(clip.resolution, clip.fps);
  return camera && clip.mbps && at_most_normal(*clip.mbps, *camera);
}

}  // namespace vl
