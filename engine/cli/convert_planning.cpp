/*
 * Turns a wanted ratio into a quantisation setting. plan_conversion gets the ratio from a camera
 * level or a plain number, then either takes a fixed setting or loads sample frames and measures
 * settings on them. One SampleTrials object serves both the choice and the fidelity guard that
 * follows, and the guard has the last word on the setting.
 */
#include "cli/convert_planning.h"

#include "base/json.h"
#include "cli/clip_options.h"
#include "cli/output.h"
#include "plan/camera_rates.h"
#include "plan/trials.h"

namespace vl {
namespace {

double parse_camera_level(const ClipRate& rate, bool resized, std::string_view name) {
  // A ratio found for this clip's rate takes precedence over a general probe level of the same
  // name.
  if (const auto ratio = camera_level_ratio(rate, name, resized)) return *ratio;
  for (const ProbeLevel& level : PROBE_LEVELS) {
    if (level.name == name) return level.ratio;
  }
  throw Error("unknown --camera-level");
}

QuantSetting plan_resized(SampleTrials& trials, const ResizeGrid& grid, double ratio) {
  const auto [setting, fraction] = plan_camera_level(trials.sizes(), ratio);
  // The fraction is inverted for display, so 0.25 is shown as 4.00x.
  fmt::print(stderr, "camera level {:.3f}x at {}x{}: Q{} R{} ({:.2f}x on {} sample frames)\n", ratio,
             grid.dst_w, grid.dst_h, setting.q, setting.r, 1 / fraction, trials.count());
  return setting;
}

QuantSetting plan_same_size(SampleTrials& trials, double ratio) {
  const auto [setting, fraction] = plan_target_ratio(trials.sizes(), ratio);
  fmt::print(stderr, "target {}x: Q{} R{} mix {}/64 ({:.2f}x on {} sample frames)\n", json_number(ratio),
             setting.q, setting.r, setting.mix, 1 / fraction, trials.count());
  return setting;
}

// Must run after options.quant is planned, since that is the setting it judges. When the guard
// gives no result, the planned setting and the fidelity record stay as they were.
void guard_detail(const Args& args, const ClipRate& rate, SampleTrials& trials, ConvertOptions& options) {
  if (args.has_flag("--no-fidelity-guard") || fidelity_guard_disabled()) {
    options.fidelity_json = GUARD_OFF_RECORD;
    return;
  }
  const auto result =
      run_fidelity_guard(trials.scores(), options.quant, fidelity_limits(is_normal_source(rate)));
  if (!result) return;
  fmt::print(stderr, "{}\n", fidelity_guard_line(*result));
  options.fidelity_json = fidelity_record(*result);
  options.quant = result->kept;
}

}  // namespace

std::shared_ptr<const RemapTables> remap_option(const Args& args) {
  const auto file = args.option_value("--remap");
  return file ? std::make_shared<const RemapTables>(parse_remap_tables(read_file(*file))) : nullptr;
}

int plan_conversion(const Args& args, ConvertOptions& options) {
  const auto level = args.option_value("--camera-level");
  // The setting from --qp and --rp then stands, and the source isn't opened.
  if (!level && !args.option_value("--target-ratio")) return 0;

  const Path source = args[1];
  const ClipRate rate = read_clip_rate(source);
  const auto size = level ? resize_values(args) : std::nullopt;
  // --camera-level wins when both options are given. The dereference relies on the check above:
  // without a level, --target-ratio has a value, and one that isn't a number throws.
  const double ratio =
      level ? parse_camera_level(rate, size.has_value(), *level) : *args.number<double>("--target-ratio");
  // Written as a negation so that NaN, which parses as a double, is refused too.
  if (!size && !(ratio >= 1 && ratio <= 20)) throw Error("--target-ratio must be 1..20");
  // With --target-ratio the size is never read, so a downscale takes a fixed setting and no
  // samples are measured.
  if (!size && args.has_flag("--resize")) {
    options.quant = fixed_setting(ratio);
    fmt::print(stderr, "target {}x (downscale): Q{} R{}\n", json_number(ratio), options.quant.q,
               options.quant.r);
    return 0;
  }

  SampleFrames samples;
  if (const int status = run_driver([&] { samples = load_sample_frames(source); })) return status;
  const auto grid = size ? resize_grid(source, size->first, size->second) : std::nullopt;
  if (size && !grid) throw Error("Resizing isn't supported for this clip's format yet");

  // The samples are measured with the levels that the conversion will give them: those of --remap, which
  // takes the place of a change of file type, else those of that change.
  options.remap = remap_option(args);
  // Tables for a change of file type serve only the measurement here; options.remap stays empty
  // for them.
  const auto remap = options.remap ? options.remap : codec_change_remap(source, options.codec);
  SampleTrials trials(std::move(samples), {.grid = grid, .remap = remap, .weights = options.weights});
  options.quant = grid ? plan_resized(trials, *grid, ratio) : plan_same_size(trials, ratio);
  guard_detail(args, rate, trials, options);
  return 0;
}

}  // namespace vl
