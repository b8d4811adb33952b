// The default mode: transcodes bare codestreams, outside any movie.
#include <cstdio>

#include "base/file.h"
#include "cli/commands.h"
#include "convert/frame_stream.h"
#include "convert/output_file.h"
#include "transcode/frame.h"

namespace vl {
namespace {

struct CodestreamOptions {
  TranscodeSettings settings;
  std::size_t threads = 0;
  std::size_t frames_in_flight = 0;
};

// The usual count is returned unchecked. An empty value is turned into 0, so that it fails with
// the range message of require_count and not with a parse error.
std::uint64_t count_option(const Args& args, std::string_view name, std::uint64_t usual, std::uint64_t most) {
  const auto text = args.option_value(name);
  if (!text) return usual;
  return require_count(name, text->empty() ? 0 : require_number<std::uint64_t>(*text), most);
}

// When several flags are given, --preserve wins over --legacy, and --legacy over --kernel2.
TranscodePath path_option(const Args& args) {
  if (args.has_flag("--preserve")) return TranscodePath::PRESERVE;
  if (args.has_flag("--legacy")) return TranscodePath::LEGACY;
  return args.has_flag("--kernel2") ? TranscodePath::PLAIN : TranscodePath::FUSED;
}

// With both flags the fast verifier wins, as it is tried first.
UnsampledCheck unsampled_check_option(const Args& args) {
  for (const auto& [flag, check] : {std::pair("--verify-all-fast", UnsampledCheck::FAST_VERIFIER),
                                    std::pair("--verify-all-second", UnsampledCheck::SECOND_DECODER)}) {
    if (!args.has_flag(flag)) continue;
    if (!args.has_flag("--verify")) throw Error::format("{} requires --verify", flag);
    return check;
  }
  return UnsampledCheck::NONE;
}

CodestreamOptions read_options(const Args& args) {
  TranscodeSettings settings{.path = path_option(args)};
  // Read even without --verify, so a bad interval is an error either way. An interval of 0 stands
  // for no verification, which transcode_file relies on when it prints verify=.
  const std::uint64_t interval = count_option(args, "--verify-sample", 1, 64);
  settings.verify_interval = args.has_flag("--verify") ? interval : 0;
  settings.unsampled_check = unsampled_check_option(args);
  settings.quant = {.q = args.number<std::uint8_t>("--qp").value_or(5),
                    .r = args.number<std::uint8_t>("--rp").value_or(8)};
  return {.settings = settings,
          .threads = count_option(args, "--threads", 4, 16),
          .frames_in_flight = count_option(args, "--frames-in-flight", 1, 4)};
}

// The output is opened only once transcoding has succeeded, so a bad input doesn't touch it. The
// file is kept last, after its bytes are appended and synced. For 1000 bytes in and 600 out the
// saving is 40.000 percent.
void transcode_file(const Path& from, const Path& to, const CodestreamOptions& options) {
  const Bytes input = read_file(from);
  const Bytes output = transcode_frame(input, options.settings, options.threads);
  OutputFile file(to);
  file.append(output);
  file.sync();
  file.keep();
  fmt::print(stderr, "input_bytes={} output_bytes={} saving_percent={:.3f} verify={}\n", input.size(),
             output.size(), (1 - static_cast<double>(output.size()) / input.size()) * 100,
             options.settings.verify_interval != 0);
}

}  // namespace

int run_single_codestream(const Args& args) {
  const CodestreamOptions options = read_options(args);
  if (!args.has_flag("--pipe")) {
    // No subcommand name precedes the paths in this mode, so the input is element 0. With --pipe
    // no paths are needed.
    if (args.size() < 2) throw Error("Expected INPUT OUTPUT [--preserve | --qp N --rp N] [--verify]");
    transcode_file(args[0], args[1], options);
  } else if (args.has_flag("--gpu")) {
    // The number of frames in flight applies to the CPU stream alone.
    transcode_stream_on_gpu(options.settings, options.threads);
  } else {
    transcode_stream(options.settings, options.threads, options.frames_in_flight);
  }
  return 0;
}

}  // namespace vl
