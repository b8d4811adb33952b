// What a clip's moov says about its picture: sizes, length and frame rate.
#pragma once

#include <string>

#include "base/file.h"

namespace vl {

// In Bayer samples.
struct FrameSize {
  std::uint32_t width = 0, height = 0;

  bool fits_in(FrameSize other) const { return width <= other.width && height <= other.height; }
  bool operator==(const FrameSize&) const = default;
};

// Of the first video track, whatever its codec.
struct ClipSummary {
  // The picture is the active part of the coded frame; the rest is margin.
  FrameSize active, coded;
  double fps = 0;
  std::uint64_t frames = 0, sample_bytes = 0;
};

ClipSummary clip_summary(const Path& path);

// The JSON object that `inspect` prints.
std::string inspect_clip(const Path& path);

}  // namespace vl
