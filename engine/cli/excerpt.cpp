// excerpt SRC DST [--frames N]: the beginning of a clip as a movie of its own.
#include "convert/excerpt.h"

#include "base/cancel.h"
#include "cli/commands.h"
#include "cli/output.h"

namespace vl {

int run_excerpt(const Args& args) {
  const auto frames = args.number<std::uint64_t>("--frames").value_or(250);
  // A cancelled excerpt is deleted like a failed one.
  catch_cancel_signals();
  return run_driver([&] { print_line(make_excerpt(args[1], args[2], 0, frames)); });
}

}  // namespace vl
