// rewrap SRC DST --codec NRAW|NR3D [--report PATH]: a copy of a clip with its frames as they are.
#include "convert/rewrap.h"

#include "base/cancel.h"
#include "cli/clip_options.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace vl {

int run_rewrap(const Args& args) {
  const auto codec = codec_option(args);
  if (!codec) throw Error("rewrap needs --codec NRAW or NR3D");
  catch_cancel_signals();
  return run_cancellable(
      [&] { print_line(rewrap_clip(args[1], args[2], *codec, args.option_value("--report"))); });
}

}  // namespace vl
