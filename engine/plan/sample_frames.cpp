/*
 * Chooses evenly spread frames of a clip, loads their stored bytes in parallel, and works out the
 * grid for resizing the clip's active picture.
 */
#include "plan/sample_frames.h"

#include "base/error.h"
#include "base/parallel.h"
#include "movie/samples.h"
#include "movie/summary.h"

namespace vl {

std::vector<std::uint64_t> pick_sample_frames(std::uint64_t frame_count, std::uint64_t wanted) {
  const std::uint64_t count = std::min(std::max<std::uint64_t>(wanted, 1), frame_count);
  std::vector<std::uint64_t> picks;
  for (std::uint64_t i = 0; i < count; ++i) {
    // For 100 frames and 8 picks this gives 6, 18, 31 and so on up to 93. A clip without frames
    // makes count 0, so the divisions are never reached.
    picks.push_back(i * frame_count / count + frame_count / (2 * count));
  }
  return picks;
}

SampleFrames load_sample_frames(const Path& clip, std::uint64_t wanted) {
  const VideoSamples video(clip);
  const auto picks = pick_sample_frames(video.count(), wanted);
  SampleFrames samples(picks.size());
  parallel_for(picks.size(), default_thread_count(),
               [&](std::size_t i, auto) { video.read(picks[i], samples[i]); });
  return samples;
}

std::optional<ResizeGrid> resize_grid(const Path& clip, std::uint64_t width, std::uint64_t height) try {
  const ClipSummary summary = clip_summary(clip);
  const FrameSize active = summary.active, coded = summary.coded;
  if (!active.fits_in(coded) || width > active.width || height > active.height) return std::nullopt;
  // The results are unsigned, so fits_in() must have passed first. Widths of 4096 coded and 4032
  // active leave a margin of 32 on each side.
  const std::size_t spare_x = coded.width - active.width, spare_y = coded.height - active.height;
  if (spare_x % 2 != 0 || spare_y % 2 != 0) return std::nullopt;
  return ResizeGrid{active.width, active.height, spare_x / 2, spare_y / 2, width, height};
} catch (const Error&) {
  return std::nullopt;
}

}  // namespace vl
