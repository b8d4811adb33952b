// What the subcommands that work on a whole clip have in common.
#pragma once

#include <functional>
#include <optional>

#include "cli/args.h"
#include "movie/atom.h"

namespace vl {

// The value of --codec, when it names one of the two file types.
std::optional<FourCC> codec_option(const Args& args);

// The width and the height after --resize, when both are there and are numbers.
std::optional<std::pair<std::uint64_t, std::uint64_t>> resize_values(const Args& args);

// As run_driver; any failure after a signal is reported as the cancellation that it is.
int run_cancellable(const std::function<void()>& driver);

}  // namespace vl
