// convert SRC DST [options]: a smaller copy of a clip. The order of the checks decides which error is seen.
#include "convert/convert.h"

#include <algorithm>
#include <limits>

#include "base/cancel.h"
#include "base/parallel.h"
#include "cli/clip_options.h"
#include "cli/commands.h"
#include "cli/convert_planning.h"
#include "cli/output.h"
#include "convert/excerpt.h"
#include "transcode/gpu_transcoder.h"

namespace vl {
namespace {

// Without an option, the defaults of QuantSetting stay. A number that doesn't fit 8 bits, such as
// 256, already fails in parsing, before the check of q.
QuantSetting quant_option(const Args& args) {
  QuantSetting quant;
  quant.q = args.number<std::uint8_t>("--qp").value_or(quant.q);
  quant.r = args.number<std::uint8_t>("--rp").value_or(quant.r);
  if (quant.q > MAX_LEVEL) throw Error("qp must be 0..15");
  return quant;
}

// The usual value goes through the range check too, so it must itself lie in 1..most.
std::size_t count_option(const Args& args, std::string_view name, std::size_t usual, std::size_t most) {
  return require_count(name, args.number<std::uint64_t>(name).value_or(usual), most);
}

std::uint64_t verify_interval_of(std::string_view mode) {
  if (mode == "full") return 1;
  if (mode == "every") return 8;
  if (mode == "fast") return 32;
  throw Error("--verify-mode must be full, every or fast");
}

std::optional<FrameSize> resize_option(const Args& args) {
  constexpr FrameSize SMALLEST{640, 360};
  const auto flag = args.flag_index("--resize");
  if (!flag) return std::nullopt;
  // Both values must follow the flag: with the flag at index 3 of 5 elements only one does, and 3
  // + 2 >= 5 refuses it.
  if (*flag + 2 >= args.size()) throw Error("--resize W H");
  const auto width = require_number<std::uint64_t>(args[*flag + 1]);
  const auto height = require_number<std::uint64_t>(args[*flag + 2]);
  // Tested on the full 64-bit values, before narrowing. 1920x1080 passes, while 1280x718 fails
  // because 718 leaves 2 when divided by 4.
  if (width < SMALLEST.width || width % 2 != 0 || height < SMALLEST.height || height % 4 != 0) {
    throw Error("--resize needs an even width and a height divisible by 4");
  }
  // A size beyond 32 bits is still one that no clip has.
  const auto narrow = [](std::uint64_t side) -> std::uint32_t {
    // Clamping keeps an oversized side oversized. Plain truncation would turn 4294967936 into 640,
    // an acceptable width.
    return std::min<std::uint64_t>(side, std::numeric_limits<std::uint32_t>::max());
  };
  return FrameSize{narrow(width), narrow(height)};
}

void read_thread_and_check_options(const Args& args, ConvertOptions& options) {
  options.threads = count_option(args, "--threads", default_thread_count(), MAX_THREADS);
  options.verify_mode = args.option_value("--verify-mode").value_or(options.verify_mode);
  // The argument of value_or is evaluated first, so an unknown mode is an error even when
  // VL_SAMPLE supplies the interval.
  options.verify_interval =
      env_number<std::uint64_t>("VL_SAMPLE").value_or(verify_interval_of(options.verify_mode));
  options.frames_in_flight = count_option(args, "--frames-in-flight", options.frames_in_flight, 6);
  // The GPU's work is checked by doing it again on the CPU, so it only pays when checks are sampled.
  options.gpu = options.verify_mode != "full" && !args.has_flag("--cpu") && !args.has_flag("--resize") &&
                GpuTranscoder::create().has_value();
}

void read_output_options(const Args& args, ConvertOptions& options) {
  options.resize = resize_option(args);
  // codec_option gives nothing for an unknown name, so a value without a codec means a wrong one.
  if (args.option_value("--codec") && !options.codec) throw Error("--codec must be NRAW or NR3D");
  if (!options.remap) options.remap = remap_option(args);  // unless planning has read them
  options.report = args.option_value("--report");
  options.tags = args.option_value("--tags");
}

// A test render converts an excerpt, which lies hidden beside the output for as long as that takes.
int convert_excerpt(const Args& args, std::uint64_t frames, ConvertOptions options) {
  const Path source = args[1], output = args[2];
  const std::string name = output.has_filename() ? output.filename().string() : "out";
  // For out/clip.mov this is out/.clip.mov.vl-excerpt.mov. An output path without a file name uses
  // "out" in its place.
  const Path excerpt = output.parent_path() / ("." + name + ".vl-excerpt.mov");
  const auto start = args.number<std::uint64_t>("--start-frame").value_or(0);

  std::error_code ignored;
  // Clears what an earlier run may have left, unless that path is the source itself, which must
  // not be deleted.
  if (!same_file(excerpt, source)) std::filesystem::remove(excerpt, ignored);
  if (const int status = run_driver([&] { make_excerpt(source, excerpt, start, frames); })) return status;
  // convert_clip is handed the excerpt, so the user's own clip has to be named separately.
  options.reported_source = source;
  const int status = run_driver([&] { print_line(convert_clip(excerpt, output, options)); });
  // The status is held until here so that the excerpt is removed after a failed conversion as
  // well.
  std::filesystem::remove(excerpt, ignored);
  return status;
}

}  // namespace

int run_convert(const Args& args) {
  if (args.size() < 3) {
    throw Error("convert SRC DST [--qp N --rp N --threads N --verify-mode full|every|fast]");
  }
  ConvertOptions options{.quant = quant_option(args),
                         .weights = args.option_value("--weights").value_or(""),
                         .codec = codec_option(args),
                         .progress = print_line};
  // Planning may replace the quantisation from --qp and --rp, and it needs the weights and codec
  // set above. It runs before read_output_options, which loads the remap tables only if planning
  // hasn't.
  if (const int status = plan_conversion(args, options)) return status;

  read_thread_and_check_options(args, options);
  read_output_options(args, options);
  catch_cancel_signals();
  if (const auto frames = args.number<std::uint64_t>("--max-frames")) {
    return convert_excerpt(args, *frames, options);
  }
  return run_cancellable([&] { print_line(convert_clip(args[1], args[2], options)); });
}

}  // namespace vl
