// What the synthetic camera notes about a clip and about each frame.
#pragma once

#include "camera/boxes.h"
#include "camera/clip.h"

namespace camera {

inline constexpr std::size_t PREFIX_LEN = 1024;

// Lengths, frame size, white balance and colour calibration.
Fields frame_prefix(const Clip& clip, int frame, std::size_t codestream_length);

// The payload of the moov's NCDT: the clip tags and the previews.
Fields clip_metadata(const Clip& clip);

// The first frame as a JPEG, at most `width` wide, in the log encoding and gamut of the clip's file type.
vl::Bytes preview_jpeg(const Clip& clip, int width);

}  // namespace camera
