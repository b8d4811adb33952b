// Cuts a short movie out of a clip without re-encoding: some frames, and the other tracks' share of their
// time.
#pragma once

#include <string>

#include "base/file.h"

namespace vl {

// The range is moved and shortened to fit the clip, and holds at least one frame. Returns the status, a JSON
// object. A failure leaves no output.
std::string make_excerpt(const Path& source, const Path& output, std::uint64_t start_frame,
                         std::uint64_t frame_count);

}  // namespace vl
