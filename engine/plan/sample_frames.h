// The few frames of a clip on which its setting is planned.
#pragma once

#include <optional>
#include <vector>

#include "base/file.h"
#include "resize/resize_grid.h"

namespace vl {

// Whole samples as the movie stores them: the frame prefix, then the codestream.
using SampleFrames = std::vector<Bytes>;

inline constexpr std::uint64_t DEFAULT_SAMPLE_COUNT = 8;

// The indices of `wanted` evenly spaced frames, each centred in its interval: at least one, at most all.
std::vector<std::uint64_t> pick_sample_frames(std::uint64_t frame_count, std::uint64_t wanted);
SampleFrames load_sample_frames(const Path& clip, std::uint64_t wanted = DEFAULT_SAMPLE_COUNT);

// The grid that brings the clip's picture to this size. Nothing when the picture is smaller, when its margins
// are uneven, or when the clip cannot be read.
std::optional<ResizeGrid> resize_grid(const Path& clip, std::uint64_t width, std::uint64_t height);

}  // namespace vl
