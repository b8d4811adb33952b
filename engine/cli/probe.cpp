// probe FILE [--frames N]: what each size level would make of a clip, as one JSON line.
#include <fmt/format.h>

#include "base/json.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "movie/movie.h"
#include "plan/camera_rates.h"
#include "plan/trials.h"

namespace vl {
namespace {

// About how much a 6K clip shrinks by going to 4K alone, for when the camera's rates say nothing.
constexpr double FOUR_K_SHRINK = 2.2;
constexpr QuantSetting PROXY_SETTING = {6, 8};

// A JSON object of numbers by level.
class LevelNumbers {
 public:
  explicit LevelNumbers(int decimals = 4) : decimals_(decimals) {}

  // Does not look for duplicates: a level added twice appears twice in the object.
  void add(std::string_view level, double value) {
    members_.push_back(json_string(level) + ':' + json_number(value, decimals_));
  }
  std::string json() const { return fmt::format("{{{}}}", fmt::join(members_, ",")); }

 private:
  int decimals_;
  std::vector<std::string> members_;
};

// Loads the sample frames once and measures each level on them. report() fills the LevelNumbers
// members through add_level and formats them afterwards. They are only ever appended to, so a
// second report() would list the levels twice.
class Probe {
 public:
  Probe(const Path& clip, std::uint64_t frames)
      : trials_(load_sample_frames(clip, frames)), rate_(read_clip_rate(clip)) {}

  std::string report() {
    for (const ProbeLevel& level : PROBE_LEVELS) add_level(level);
    // Goes into the ratios alone, so "small" has no target, 4K or bit rate entry.
    ratios_.add("small", trials_.measure_size_fraction(PROXY_SETTING));
    // Starts with a comma because it is spliced in after "fixed", just before the closing brace.
    // Without the guard an empty piece takes its place and the JSON stays well formed.
    const std::string guard = fmt::format(R"(,"guarded":{},"guard_steps":{},"normal_source":{})",
                                          guarded_.json(), guard_steps_.json(), is_normal_source(rate_));
    return fmt::format(
        R"({{"frames":{},"fps":{},"ratios":{},"targets":{},"fourk":{},"mbps":{},"fixed":{}{}}})",
        trials_.count(), json_number(rate_.fps, 3), ratios_.json(), targets_.json(), fourk_.json(),
        mbps_.json(), fixed_.json(), with_guard_ ? guard : "");
  }

 private:
  void add_level(const ProbeLevel& level) {
    const double target = camera_level_ratio(rate_, level.name, false).value_or(level.ratio);
    // Where the camera's rates give no 4K ratio, a level ratio of 3 becomes 3 * 2.2 = 6.6.
    const double target_4k =
        camera_level_ratio(rate_, level.name, true).value_or(level.ratio * FOUR_K_SHRINK);
    const PlanResult plan = plan_target_ratio(trials_.sizes(), target);
    ratios_.add(level.name, plan.fraction);
    targets_.add(level.name, target);
    // Written as a fraction of the clip's size, to compare with the ratios: 6.6x becomes about
    // 0.15.
    fourk_.add(level.name, 1 / target_4k);
    // A 2000 Mbps clip at a fraction of 0.25 gives 500. With no known rate the object stays empty.
    if (rate_.mbps) mbps_.add(level.name, *rate_.mbps * plan.fraction);
    // Goes by the level's own ratio, so the camera's rates do not move this number.
    fixed_.add(level.name, trials_.measure_size_fraction(fixed_setting(level.ratio)));
    if (with_guard_) guarded_.add(level.name, guarded_fraction(level.name, plan));
    fmt::print(stderr, "{}: target {:.2f}x -> Q{} R{} mix {}/64, {:.2f}x; 4K {:.2f}x\n", level.name, target,
               plan.setting.q, plan.setting.r, plan.setting.mix, 1 / plan.fraction, target_4k);
  }

  // Gives the plan's own fraction when the guard is disabled, has no result or moves nothing. In
  // those cases the level is also absent from guard_steps_.
  double guarded_fraction(std::string_view level, const PlanResult& plan) {
    if (fidelity_guard_disabled()) return plan.fraction;
    const auto guard =
        run_fidelity_guard(trials_.scores(), plan.setting, fidelity_limits(is_normal_source(rate_)));
    if (!guard || guard->steps_finer == 0) return plan.fraction;
    // The plan's fraction belongs to the coarser setting, so the kept one has to be measured.
    const double fraction = trials_.measure_size_fraction(guard->kept);
    guard_steps_.add(level, static_cast<double>(guard->steps_finer));
    fmt::print(stderr, "{}: guard keeps Q{} R{} ({} steps finer), {:.2f}x\n", level, guard->kept.q,
               guard->kept.r, guard->steps_finer, 1 / fraction);
    return fraction;
  }

  SampleTrials trials_;
  const ClipRate rate_;
  const bool with_guard_ = !env_present("VL_PROBE_NO_GUARD");
  LevelNumbers ratios_, targets_, fourk_, fixed_, guarded_;
  LevelNumbers mbps_{0}, guard_steps_{0};
};

}  // namespace

int run_probe(const Args& args) {
  const std::uint64_t frames = args.number<std::uint64_t>("--frames").value_or(DEFAULT_SAMPLE_COUNT);
  // A file that is no movie is reported in the reader's own words, as by the other clip commands.
  if (const int status = run_driver([&] { parse_movie(args[1]); })) return status;
  // Failures from here on leave as exceptions, not as a returned status.
  print_line(Probe(args[1], frames).report());
  return 0;
}

}  // namespace vl
