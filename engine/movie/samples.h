// The one way to read a clip's frames. A sample is the frame's prefix followed by its codestream.
#pragma once

#include <vector>

#include "base/file.h"
#include "movie/track.h"

namespace vl {

constexpr std::size_t FRAME_PREFIX_LEN = 1024;
constexpr std::size_t MAX_SAMPLE_SIZE = 128 << 20;

struct SampleSpan {
  std::uint64_t offset = 0, size = 0;  // in the file
};
using SampleTable = std::vector<SampleSpan>;

// The samples of some chunks of one track, in the order of `chunks`.
SampleTable list_samples(const Track& track, std::span<const Chunk> chunks);
// The samples of the movie's first video track; there is at least one.
SampleTable find_video_samples(const Path& path);

// Refuses a sample that is too large to hold in memory or that has no room for a codestream.
void check_sample_size(std::uint64_t size);

// An open clip. Any number of threads may read at once. An index beyond the end means the last sample, and
// every sample that is returned is longer than its prefix.
class VideoSamples {
 public:
  explicit VideoSamples(const Path& path) : table_(find_video_samples(path)), file_(File::open(path)) {}

  std::size_t count() const { return table_.size(); }
  const SampleTable& table() const { return table_; }

  Bytes read(std::uint64_t index) const;
  // Reuses the memory of `into`.
  void read(std::uint64_t index, Bytes& into) const;
  // The index at `position`, which runs from 0 (the first sample) to 1 (the last).
  std::size_t index_at(double position) const;

 private:
  SampleTable table_;
  File file_;
};

Bytes read_frame_sample(const Path& path, std::uint64_t index);
Bytes read_frame_at_position(const Path& path, double position);

// The two halves of a sample that was read here.
inline ByteView prefix_of(ByteView sample) { return sample.first(FRAME_PREFIX_LEN); }
inline ByteView codestream_of(ByteView sample) { return sample.subspan(FRAME_PREFIX_LEN); }

}  // namespace vl
