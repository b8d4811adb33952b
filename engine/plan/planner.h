// Finds the finest setting at which a clip shrinks by a given ratio.
#pragma once

#include <functional>

#include "plan/ladder.h"

namespace vl {

// Output bytes / source bytes at a setting; see SampleTrials::sizes.
using SizeFraction = std::function<double(QuantSetting)>;

struct PlanResult {
  QuantSetting setting;
  double fraction = 0;
};

// The finest candidate that meets the ratio, or the coarsest when none does. There is no mix.
PlanResult plan_camera_level(const SizeFraction& fraction_at, double ratio);

// The same, with as many precincts one step finer as the target leaves room for.
PlanResult plan_target_ratio(const SizeFraction& fraction_at, double ratio);

}  // namespace vl
