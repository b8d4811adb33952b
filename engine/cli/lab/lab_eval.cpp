// lab-eval FILE FRAME ROI Q:R...: the picture metrics of one frame requantised at each setting.
#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "cli/lab/picture_metrics.h"
#include "cli/output.h"
#include "planes/plane_decoder.h"
#include "transcode/frame.h"

namespace vl {
namespace {

constexpr std::size_t SLICE_THREADS = 8;

// Splits at the first colon, so "5:2" is q 5 and r 2. Unlike the parser of fidelity-sweep, it
// throws on bad text, which ends the whole run.
QuantSetting parse_setting(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == text.npos) throw Error("Q:R");
  return {require_number<std::uint8_t>(text.substr(0, colon)),
          require_number<std::uint8_t>(text.substr(colon + 1))};
}

}  // namespace

int run_lab_eval(const Args& args) {
  const auto frame = require_number<std::uint64_t>(args[2]);
  const Roi roi = parse_roi(args[3]);
  const Bytes source = read_clip_frame(args[1], frame);
  const BayerPlanes reference = decode_bayer_planes(source);
  // When set, this is the folder that takes the decoded planes of every setting and of the source.
  const auto dumps = env_text("VL_LAB_DUMP");
  // Weights and path come from the environment once and hold for the whole run; the loop changes
  // only `quant`, so its lines differ by that alone.
  TranscodeSettings settings{.weights = std::string(env_text("VL_WEIGHTS").value_or("")),
                             .path = env_present("VL_LEGACY") ? TranscodePath::LEGACY : TranscodePath::FUSED};

  for (const std::string& text : args.from(4)) {
    settings.quant = parse_setting(text);
    const auto [q, r] = settings.quant.pair();
    // Each setting starts again from the source frame, not from the previous result, so losses
    // don't add up from one line to the next.
    const Bytes encoded = transcode_frame(source, settings, SLICE_THREADS);
    const BayerPlanes decoded = decode_bayer_planes(encoded);
    if (dumps) write_planes_file(decoded, *dumps, fmt::format("q{}r{}", q, r));
    print_line(fmt::format(R"({{"q":{},"r":{},"source_bytes":{},{}}})", q, r, source.size(),
                           compare_frames(reference, decoded, encoded.size(), roi)));
  }
  // The reference is the same for all settings and is written once. A setting that throws ends the
  // run before this point.
  if (dumps) write_planes_file(reference, *dumps, "src");
  return 0;
}

}  // namespace vl
