// wgt-eval FILE FRAME Q R ROI SPEC...: the picture metrics of one frame encoded anew under each change to its
// weight table. "-" stands for no change.
#include "base/json.h"
#include "base/parallel.h"
#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "cli/lab/picture_metrics.h"
#include "cli/output.h"
#include "resize/frame_encoder.h"

namespace vl {
namespace {

// Decodes and encodes in one pass: the encoder calls back for the next components whenever it
// needs them. The decoder must be started first, since the target's header is built from the
// format it has parsed.
Bytes encode_anew(ByteView codestream, std::string_view weights, QuantPair pair) {
  PlaneDecoder decoder;
  decoder.start(codestream);
  const CodestreamHeader& header = decoder.format().header;
  // Passes the source's own width and height, so only the weights and the quantiser pair change,
  // not the picture size.
  const TargetStream stream =
      target_stream(codestream.first(header.slice_offset), {header.Wf, header.Hf}, weights);
  StageClock untimed;
  Bytes encoded;
  FrameEncoder().encode_frame_checked(
      stream, [&] { return decoder.next_components(); }, pair, false, untimed, encoded);
  return encoded;
}

// Takes `spec` by value because it is turned into a file name here: "a:1,b:2" becomes "a_1_b_2",
// and no change becomes "base".
void dump_planes(const BayerPlanes& reference, const BayerPlanes& decoded, std::string spec) {
  const auto folder = env_text("VL_LAB_DUMP");
  if (!folder) return;
  std::ranges::replace_if(
      spec, [](char c) { return c == ':' || c == ',' || c == '+'; }, '_');
  write_planes_file(decoded, *folder,
                    fmt::format("{}{}", env_text("VL_LAB_TAG").value_or(""), spec.empty() ? "base" : spec));
  // A src.bin already in the folder is kept, so the specs don't each write the same reference
  // again.
  if (!file_key(fmt::format("{}/src.bin", *folder))) write_planes_file(reference, *folder, "src");
}

// The try block covers the whole function: an Error becomes this spec's output line, and the other
// specs still get theirs.
std::string lab_evaluate_spec(ByteView codestream, const std::string& spec, QuantPair pair,
                              const Roi& roi) try {
  const BayerPlanes reference = decode_bayer_planes(codestream);
  const Bytes encoded = encode_anew(codestream, spec, pair);
  const BayerPlanes decoded = decode_bayer_planes(encoded);
  dump_planes(reference, decoded, spec);
  // Clamped to the full size, unlike in compare_frames, so the streaks may reach the last column
  // and row. The other figures skip the edges anyway.
  const auto metrics =
      measure_pictures(reference, decoded, roi.clamped_to(reference.width, reference.height));
  return fmt::format(R"({{"spec":"{}",{},"roi_rg_drift":{}}})", spec,
                     metrics_members(encoded.size(), metrics), json_number(metrics.roi_rg_drift, 5));
} catch (const Error& error) {
  return fmt::format(R"({{"spec":"{}","error":"{}"}})", spec, error.text());
}

}  // namespace

int run_wgt_eval(const Args& args) {
  const auto frame = require_number<std::uint64_t>(args[2]);
  const QuantPair pair{require_number<std::uint8_t>(args[3]), require_number<std::uint8_t>(args[4])};
  const Roi roi = parse_roi(args[5]);
  const Bytes codestream = read_clip_frame(args[1], frame);

  const auto specs = args.from(6);
  // Has its full size before the threads start. Each one writes only its own element, so no lock
  // is needed and the output keeps the order of the arguments.
  std::vector<std::string> lines(specs.size());
  parallel_for(specs.size(), default_thread_count(), [&](std::size_t i, std::size_t) {
    lines[i] = lab_evaluate_spec(codestream, specs[i] == "-" ? "" : specs[i], pair, roi);
  });
  // Printing waits until every spec is done, so lines from different threads can't mix.
  print_line(fmt::format("source_bytes {}", codestream.size()));
  for (const std::string& line : lines) print_line(line);
  return 0;
}

}  // namespace vl
