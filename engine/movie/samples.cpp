/*
 * Flattens a track's chunks and sample sizes into file positions, and reads single frames by index
 * or by relative position. VideoSamples builds its table once, in the constructor. Later reads
 * only look up a span, check its size and fetch the bytes.
 */
#include "movie/samples.h"

#include <algorithm>
#include <cmath>

#include "movie/movie.h"
#include "movie/prefix.h"

namespace vl {

SampleTable list_samples(const Track& track, std::span<const Chunk> chunks) {
  SampleTable table;
  for (const Chunk& chunk : chunks) {
    // Samples lie back to back in a chunk: one at 1000 with sizes 300 and 200 gives samples at
    // 1000 and 1300.
    std::uint64_t offset = chunk.offset;
    for (std::uint64_t i = 0; i < chunk.sample_count; ++i) {
      table.push_back({offset, track.sample_size(chunk.first_sample + i)});
      offset = offset_after(offset, table.back().size);
    }
  }
  return table;
}

SampleTable find_video_samples(const Path& path) {
  const Movie movie = parse_movie(path);
  const Track* video = movie.first_video_track();
  if (!video) throw Error("no video track");
  // The readers compute count() - 1, which would wrap round for an empty table.
  if (video->sample_count == 0) throw Error("no frames");
  return list_samples(*video, video->chunks);
}

void check_sample_size(std::uint64_t size) {
  if (size > MAX_SAMPLE_SIZE) throw Error("Sample exceeds bounded memory limit");
  if (size <= FRAME_PREFIX_LEN) throw Error(UNKNOWN_PREFIX);
}

Bytes VideoSamples::read(std::uint64_t index) const {
  Bytes sample;
  read(index, sample);
  return sample;
}

void VideoSamples::read(std::uint64_t index, Bytes& into) const {
  const SampleSpan& span = table_[std::min<std::uint64_t>(index, count() - 1)];
  check_sample_size(span.size);
  resize_for_overwrite(into, span.size);
  file_.read_at(span.offset, into);
}

std::size_t VideoSamples::index_at(double position) const {
  const double last = count() - 1, index = std::round(position * last);
  // With 10 samples, position 0.5 gives 4.5, which rounds to 5. Negative positions and NaN fail
  // the comparison and give 0.
  return index > 0 ? std::min(index, last) : 0;
}

Bytes read_frame_sample(const Path& path, std::uint64_t index) { return VideoSamples(path).read(index); }

Bytes read_frame_at_position(const Path& path, double position) {
  const VideoSamples samples(path);
  return samples.read(samples.index_at(position));
}

}  // namespace vl
