/*
 * Reads the options that clip subcommands share, and replaces the error of a cancelled run.
 */
#include "cli/clip_options.h"

#include "base/cancel.h"
#include "cli/output.h"
#include "movie/track.h"

namespace vl {

std::optional<FourCC> codec_option(const Args& args) {
  for (const FourCC codec : {CODEC_NRAW, CODEC_NR3D}) {
    // An unknown value gives nothing, just like a missing option, so a caller that must tell them
    // apart asks for the option again.
    if (args.option_value("--codec") == fourcc_text(codec)) return codec;
  }
  return std::nullopt;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> resize_values(const Args& args) {
  const auto width = args.valid_number<std::uint64_t>("--resize", 1);
  const auto height = args.valid_number<std::uint64_t>("--resize", 2);
  return width && height ? std::optional(std::pair(*width, *height)) : std::nullopt;
}

int run_cancellable(const std::function<void()>& driver) {
  return run_driver([&] {
    try {
      driver();
    } catch (...) {
      // Tested only after a failure, so work that finishes despite the signal still succeeds.
      if (!cancel_requested()) throw;
      throw Error("Cancelled; only the incomplete output was retained. Source is unchanged.");
    }
  });
}

}  // namespace vl
