// fidelity-sweep FILE [--codec C] [--frames N] [--resize W H] [--mix M] [--guard Q,R] [--settings Q,R...]:
// runs the detail guard from a setting, or shows what it would measure at each of a list.
#include "base/stopwatch.h"
#include "cli/clip_options.h"
#include "cli/lab/commands.h"
#include "cli/output.h"
#include "plan/camera_rates.h"
#include "plan/trials.h"

namespace vl {
namespace {

// Wants exactly two comma-separated numbers that fit eight bits: "5,2" with mix 64 becomes q 5, r
// 2, mix 64. Anything else gives nothing instead of throwing, and run_fidelity_sweep relies on
// that to find the end of its list.
std::optional<QuantSetting> parse_setting(std::string_view text, std::uint8_t mix) {
  const auto values = split(text, ',');
  if (values.size() != 2) return std::nullopt;
  const auto q = parse_number<std::uint8_t>(values[0]), r = parse_number<std::uint8_t>(values[1]);
  return q && r ? std::optional(QuantSetting{*q, *r, mix}) : std::nullopt;
}

// Nothing means that no resize was asked for. A --resize whose values can't be read or give no
// grid throws, so a mistyped size is never measured as if the option were absent.
std::optional<ResizeGrid> grid_option(const Args& args) {
  if (!args.has_flag("--resize")) return std::nullopt;
  const auto size = resize_values(args);
  const auto grid = size ? resize_grid(args[1], size->first, size->second) : std::nullopt;
  if (!grid) throw Error("bad --resize");
  return grid;
}

// The disabled check comes first, so no guard runs then. That case and a guard that returns no
// result give the same text.
std::string guard_line(SampleTrials& trials, QuantSetting pick, const FidelityLimits& limits) {
  const Stopwatch clock;
  const auto result =
      fidelity_guard_disabled() ? std::nullopt : run_fidelity_guard(trials.scores(), pick, limits);
  if (!result) return "guard: not applicable";
  return fmt::format("guard from Q{} R{}: -> Q{} R{} (+{} steps, {} tries, {:.1f} s) failed {} | {}", pick.q,
                     pick.r, result->kept.q, result->kept.r, result->steps_finer, result->tries,
                     clock.seconds(), failure_list_text(result->size_pick_failures),
                     fidelity_summary_text(result->score));
}

// A trial without a score prints the numbers of a default FidelityScore. The made-up failure
// "unmeasured" keeps such a line from ending in PASS.
std::string setting_line(SampleTrials& trials, QuantSetting setting, const FidelityLimits& limits) {
  const FidelityTrial& trial = trials.measure_candidate(setting);
  const FidelityScore score = trial.score.value_or(FidelityScore());
  const auto& [shadows, mids, highlights] = score.regions;
  const auto failures = trial.score ? fidelity_failures(score, limits) : FidelityFailures{"unmeasured"};
  // The size is shown as a compression ratio: a size_fraction of 0.25 prints as 4.00x.
  return fmt::format("Q{} R{:<2} {:>5.2f}x  {}  streak S/M/H {:.3f}/{:.3f}/{:.3f} dx/dy M {:.3f}/{:.3f}  {}",
                     setting.q, setting.r, 1 / trial.size_fraction, fidelity_summary_text(score),
                     shadows.streak, mids.streak, highlights.streak, mids.dx, mids.dy,
                     failures.empty() ? "PASS" : "FAIL " + failure_list_text(failures));
}

}  // namespace

int run_fidelity_sweep(const Args& args) {
  constexpr std::uint32_t FULL_MIX = 64;
  const Path clip = args[1];
  const ResizeSettings settings{.grid = grid_option(args),
                                .remap = codec_change_remap(clip, codec_option(args))};
  // The cap is applied before the value is narrowed to eight bits: 300 becomes 64, where narrowing
  // alone would make it 44.
  const std::uint8_t mix = std::min(args.valid_number<std::uint32_t>("--mix").value_or(0), FULL_MIX);
  const auto frames = args.valid_number<std::uint64_t>("--frames").value_or(DEFAULT_SAMPLE_COUNT);
  // One SampleTrials serves every setting below, so they are all measured on the same loaded
  // frames and with the same resize settings.
  SampleTrials trials(load_sample_frames(clip, frames), settings);
  const FidelityLimits limits = fidelity_limits(is_normal_source(read_clip_rate(clip)));

  // A readable --guard takes precedence and --settings is then ignored. With neither, nothing is
  // printed and the command still succeeds.
  if (const auto pick = parse_setting(args.option_value("--guard").value_or(""), mix)) {
    print_line(guard_line(trials, *pick, limits));
  } else if (const auto flag = args.flag_index("--settings")) {
    // The list has no end mark: it stops at the first argument that isn't a Q,R pair, so other
    // options may follow it.
    for (const std::string& text : args.from(*flag + 1)) {
      const auto setting = parse_setting(text, mix);
      if (!setting) break;
      print_line(setting_line(trials, *setting, limits));
    }
  }
  return 0;
}

}  // namespace vl
