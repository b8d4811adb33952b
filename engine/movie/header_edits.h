// Changes to the description of the video track in a moov.
#pragma once

#include "movie/summary.h"
#include "movie/track.h"

namespace vl {

// An stsz atom for `count` of the track's samples. It lists their sizes when `fixed_size` is 0.
Bytes sample_size_table(const Track& track, std::uint64_t first, std::uint32_t count,
                        std::uint32_t fixed_size, std::uint64_t header_len = ATOM_HEADER_LEN);

// A new moov in which the track's sample sizes are listed one by one. Its tracks must be parsed again.
Bytes expand_sample_size_table(ByteView moov, const Track& track);

void set_codec(MutableBytes moov, const Track& video, FourCC codec);

// The margins around the active picture keep their size.
struct SizeChange {
  FrameSize old_active, old_coded, new_active, new_coded;
};

// Makes the moov describe an active picture of the size `target`.
SizeChange set_active_size(MutableBytes moov, const Track& video, FrameSize target);

}  // namespace vl
