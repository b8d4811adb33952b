// The header of the synthetic camera's movies.
#pragma once

#include "camera/boxes.h"
#include "camera/clip.h"

namespace camera {

inline constexpr std::uint32_t SOUND_RATE = 48000;
inline constexpr std::uint32_t SOUND_SAMPLE_LEN = 4;  // two channels of 16 bits
inline constexpr std::uint32_t TIMECODE_LEN = 4;

enum class Media { Video, Sound, Timecode };

struct Chunk {
  Media media;
  std::uint32_t first, count;  // samples
  std::uint64_t offset = 0;
};

// Where everything lies in the file.
struct Contents {
  std::vector<Chunk> chunks;  // in file order
  std::vector<std::uint32_t> frame_sizes;
};

// The whole box. Its length does not depend on the chunks' offsets.
Fields moov_box(const Clip& clip, const Contents& contents, vl::ByteView metadata);

// As timecode counts them.
inline std::uint32_t frames_per_second(FrameRate rate) {
  return (rate.time_scale + rate.frame_ticks / 2) / rate.frame_ticks;
}

}  // namespace camera
