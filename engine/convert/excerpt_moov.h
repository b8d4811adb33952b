// The header of an excerpt: the source's, with new durations and sample tables.
#pragma once

#include "movie/movie.h"

namespace vl {

// Consecutive samples from one chunk of the source. Each run becomes a chunk of the excerpt.
struct ExcerptRun {
  std::uint64_t source_offset = 0, size = 0;
  std::uint32_t sample_count = 0;
  std::uint64_t offset = 0;  // in the excerpt
};

// One track's share of an excerpt.
struct TrackCut {
  std::uint32_t time_scale = 0, sample_delta = 0;  // ticks in a second and in a sample
  std::uint32_t first = 0, count = 0;              // samples
  std::vector<ExcerptRun> runs;                    // in sample order
};

struct ExcerptPlan {
  std::uint32_t movie_time_scale = 0;
  std::vector<TrackCut> cuts;  // one for each track
  std::uint32_t frames = 0;
  double seconds = 0;
};

// Its length does not depend on the runs' offsets.
Bytes build_excerpt_moov(const Movie& source, const ExcerptPlan& plan);

}  // namespace vl
