// What the subcommands that write a clip have in common.
#pragma once

#include <functional>
#include <optional>

#include "cli/args.h"
#include "movie/atom.h"

namespace vl {

// The value of --codec, when it names one of the two file types.
std::optional<FourCC> codec_option(const Args& args);

// As run_driver; any failure after a signal is reported as the cancellation that it is.
int run_cancellable(const std::function<void()>& driver);

}  // namespace vl
