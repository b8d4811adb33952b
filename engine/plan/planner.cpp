/*
 * Bisects a ladder of settings for the finest one whose output fraction stays within 1 / ratio,
 * then tries to use up the remaining room by mixing in part of the next finer step.
 */
#include "plan/planner.h"

namespace vl {
namespace {

constexpr int MIX_STEPS = 64;
// A mix that overshoots the target by more than the tolerance is tried again with this much less.
constexpr int MIX_RETREAT = 4;
constexpr double MIX_TOLERANCE = 1.01;

}  // namespace

PlanResult plan_camera_level(const SizeFraction& fraction_at, double ratio) {
  const double target = 1 / ratio;
  PlanResult best = {CANDIDATE_LADDER.back(), fraction_at(CANDIDATE_LADDER.back())};
  if (best.fraction > target) return best;

  // Relies on the ladder running from finest to coarsest with fractions that do not rise along it.
  // The entry at high meets the target throughout, and best holds its result.
  for (std::size_t low = 0, high = CANDIDATE_LADDER.size() - 1; low < high;) {
    const std::size_t middle = (low + high) / 2;
    if (const double fraction = fraction_at(CANDIDATE_LADDER[middle]); fraction <= target) {
      high = middle;
      best = {CANDIDATE_LADDER[middle], fraction};
    } else {
      low = middle + 1;
    }
  }
  return best;
}

PlanResult plan_target_ratio(const SizeFraction& fraction_at, double ratio) {
  const PlanResult plain = plan_camera_level(fraction_at, ratio);
  const double room = 1 / ratio - plain.fraction;
  if (room < 0 || plain.setting.pair() == FINEST_PAIR) return plain;

  const QuantPair finer = plain.setting.pair().finer();
  const double whole_step = fraction_at({finer.q, finer.r}) - plain.fraction;
  if (whole_step <= 0) return plain;

  QuantSetting mixed = plain.setting;
  // Assumes that size grows linearly with the mix. At ratio 4, fractions of 0.1875 and 0.3125
  // leave room for half a step, so 32 is tried, then 28. The cap of 63 stops short of a whole
  // step.
  for (int mix = static_cast<int>(std::min(room / whole_step * MIX_STEPS, MIX_STEPS - 1.0)); mix > 0;
       mix -= MIX_RETREAT) {
    mixed.mix = static_cast<std::uint8_t>(mix);
    if (const double fraction = fraction_at(mixed); fraction <= MIX_TOLERANCE / ratio) {
      return {mixed, fraction};
    }
  }
  return plain;
}

}  // namespace vl
