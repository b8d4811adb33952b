/*
 * Checks the measured picture quality of a chosen quantiser setting and, if it breaks a limit,
 * searches the finer rungs of CANDIDATE_LADDER for one that passes. run_fidelity_guard measures
 * the pick and hands over to step_finer only on a failure. Both judge scores with
 * fidelity_failures against the same limits. The finished GuardResult then feeds the JSON record
 * and the line for standard error.
 */
#include "plan/guard.h"

#include <fmt/format.h>

#include <cmath>

#include "base/json.h"
#include "base/text.h"
#include "plan/ladder.h"

namespace vl {
namespace {

double limit_from(const char* variable, double fallback) {
  return env_number<double>(variable).value_or(fallback);
}

std::string pair_text(QuantSetting setting) { return fmt::format("Q{} R{}", setting.q, setting.r); }

std::string quoted_list(const FidelityFailures& failures, std::string_view separator) {
  std::vector<std::string> quoted;
  for (const std::string_view name : failures) quoted.push_back(json_string(name));
  return fmt::format("[{}]", fmt::join(quoted, separator));
}

struct Attempt {
  std::size_t steps_finer;
  FidelityScore score;
  bool passed;
};

// Doubles its distance from the pick until a setting passes, then halves the gap back to the last failure.
// When none passes, the finest is kept.
void step_finer(const FidelityMeasure& measure, std::size_t pick, GuardResult& result) {
  // The ladder runs from finest to coarsest, so finer means a lower index, and `steps` must not
  // exceed `pick`. A setting that cannot be measured counts as failed, with a default score.
  const auto attempt = [&](std::size_t steps) {
    ++result.tries;
    const std::optional<FidelityScore> score = measure(CANDIDATE_LADDER[pick - steps]);
    return Attempt{steps, score.value_or(FidelityScore{}),
                   score && fidelity_failures(*score, result.limits).empty()};
  };

  std::size_t failing = 0;
  // A pick that is already the finest has no finer rung: it is measured again at 0 steps, and
  // neither loop runs.
  Attempt kept = attempt(std::min<std::size_t>(1, pick));
  // With pick 20 and settings that pass from 6 steps on, this tries 1, 2, 4 and 8. It stops with 8
  // passing and 4 as the last failure.
  while (!kept.passed && kept.steps_finer < pick) {
    failing = kept.steps_finer;
    kept = attempt(std::min(2 * failing, pick));
  }
  // Continuing that example, 6 passes and 5 fails, so 6 is kept. The middle lies strictly between
  // the two ends, so the gap shrinks each time. This also runs after the finest setting failed,
  // and a passing one nearer the pick then replaces it.
  while (kept.steps_finer > failing + 1) {
    const Attempt middle = attempt((failing + kept.steps_finer + 1) / 2);
    if (middle.passed) {
      kept = middle;
    } else {
      failing = middle.steps_finer;
    }
  }

  result.kept = CANDIDATE_LADDER[pick - kept.steps_finer];
  result.score = kept.score;
  result.passed = kept.passed;
  result.steps_finer = kept.steps_finer;
}

}  // namespace

bool fidelity_guard_disabled() { return env_present("VL_NO_FIDELITY_GUARD"); }

FidelityLimits fidelity_limits(bool normal_source) {
  FidelityLimits limits;
  limits.detail = limit_from("VL_FID_DETAIL", limits.detail);
  limits.aniso = limit_from("VL_FID_ANISO", limits.aniso);
  limits.streak = limit_from("VL_FID_STREAK", limits.streak);
  limits.tint = limit_from("VL_FID_TINT", limits.tint);
  // The maximum and minimum can only tighten. By default detail rises from 0.25 to 0.6 and streak
  // falls from 0.27 to 0.25, but a VL_FID_DETAIL of 0.8 stays at 0.8.
  if (normal_source) {
    limits.detail = std::fmax(limits.detail, limit_from("VL_FID_DETAIL_NORMAL", 0.6));
    limits.streak = std::fmin(limits.streak, limit_from("VL_FID_STREAK_NORMAL", 0.25));
  }
  return limits;
}

// A score exactly on a limit passes. The names are string literals, so the views outlive the
// result.
FidelityFailures fidelity_failures(const FidelityScore& score, const FidelityLimits& limits) {
  FidelityFailures failures;
  if (score.detail() < limits.detail) failures.push_back("detail");
  if (score.aniso() > limits.aniso) failures.push_back("direction");
  if (score.streak() > limits.streak) failures.push_back("streaks");
  if (score.tint > limits.tint) failures.push_back("shadow tint");
  return failures;
}

std::optional<GuardResult> run_fidelity_guard(const FidelityMeasure& measure, QuantSetting pick,
                                              const FidelityLimits& limits) {
  const auto rung = std::ranges::find(CANDIDATE_LADDER, pick.pair(), &QuantSetting::pair);
  if (rung == CANDIDATE_LADDER.end()) return std::nullopt;
  const std::optional<FidelityScore> score = measure(pick);
  if (!score) return std::nullopt;

  // Starts with the pick as the kept setting. Its failures stay in the result even when a finer
  // setting replaces it, which lets the reports say why the guard moved.
  GuardResult result = {pick, pick, limits, fidelity_failures(*score, limits), *score};
  result.passed = result.size_pick_failures.empty();
  if (!result.passed) step_finer(measure, rung - CANDIDATE_LADDER.begin(), result);
  return result;
}

std::string fidelity_record(const GuardResult& result) {
  // Doubled braces are literal ones to fmt. The lists and scores go in as finished JSON, so they
  // get no quotes here.
  return fmt::format(
      R"({{"checked":true,"size_pick":"{}","kept":"{}","steps_finer":{},"size_pick_failed":{},)"
      R"("passed":{},"score":{},"limits":{{"detail":{},"streak":{},"tint":{}}}}})",
      pair_text(result.pick), pair_text(result.kept), result.steps_finer,
      quoted_list(result.size_pick_failures, ","), result.passed, fidelity_json(result.score),
      json_number(result.limits.detail), json_number(result.limits.streak), json_number(result.limits.tint));
}

std::string fidelity_guard_line(const GuardResult& result) {
  // No failures of the pick means that no search took place, so the score is the pick's own.
  if (result.size_pick_failures.empty()) {
    return fmt::format("fidelity guard: {} passed ({})", pair_text(result.pick),
                       fidelity_summary_text(result.score));
  }
  return fmt::format("fidelity guard: {} failed {}; kept detail at {} ({} steps finer)",
                     pair_text(result.pick), failure_list_text(result.size_pick_failures),
                     pair_text(result.kept), result.steps_finer);
}

std::string failure_list_text(const FidelityFailures& failures) { return quoted_list(failures, ", "); }

}  // namespace vl
