#include "cli/clip_options.h"

#include "base/cancel.h"
#include "cli/output.h"
#include "movie/track.h"

namespace vl {

std::optional<FourCC> codec_option(const Args& args) {
  for (const FourCC codec : {CODEC_NRAW, CODEC_NR3D}) {
    if (args.option_value("--codec") == fourcc_text(codec)) return codec;
  }
  return std::nullopt;
}

int run_cancellable(const std::function<void()>& driver) {
  return run_driver([&] {
    try {
      driver();
    } catch (...) {
      if (!cancel_requested()) throw;
      throw Error("Cancelled; only the incomplete output was retained. Source is unchanged.");
    }
  });
}

}  // namespace vl
