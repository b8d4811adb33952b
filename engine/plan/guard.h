// The detail guard: steps from the planner's pick to finer settings until the picture is good enough.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/quant_setting.h"
#include "plan/score.h"

namespace vl {

struct FidelityLimits {
  double detail = 0.25;  // the least allowed; the others are the most
  double aniso = 9;
  double streak = 0.27;
  double tint = 55;
};

// Names of broken limits: "detail", "direction", "streaks", "shadow tint".
using FidelityFailures = std::vector<std::string_view>;

// The sample frames' combined score at a setting, or nothing when none could be measured; see
// SampleTrials::scores.
using FidelityMeasure = std::function<std::optional<FidelityScore>(QuantSetting)>;

struct GuardResult {
  QuantSetting pick, kept;
  FidelityLimits limits;
  FidelityFailures size_pick_failures;
  FidelityScore score;  // of the kept setting
  bool passed = false;  // false when even the finest setting is not good enough
  std::size_t steps_finer = 0;
  std::size_t tries = 1;
};

// The record of a conversion that ran without the guard.
inline constexpr std::string_view GUARD_OFF_RECORD = R"({"checked":false,"guard":"off"})";

// Whether VL_NO_FIDELITY_GUARD is set. Callers then leave the guard out.
bool fidelity_guard_disabled();

// The defaults or their VL_FID_ variables. A source at the camera's Normal level has less detail to spare,
// and gets stricter limits.
FidelityLimits fidelity_limits(bool normal_source);
FidelityFailures fidelity_failures(const FidelityScore& score, const FidelityLimits& limits);

// Nothing when the pick is not on the ladder or cannot be measured.
std::optional<GuardResult> run_fidelity_guard(const FidelityMeasure& measure, QuantSetting pick,
                                              const FidelityLimits& limits);

// The "fidelity" object of a conversion's status.
std::string fidelity_record(const GuardResult& result);
// For standard error, without a line feed.
std::string fidelity_guard_line(const GuardResult& result);
// As ["detail", "streaks"].
std::string failure_list_text(const FidelityFailures& failures);

}  // namespace vl
