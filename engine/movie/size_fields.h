// Where a moov records the frame's size: width and height, each a big-endian u16.
#pragma once

#include "movie/atom.h"
#include "movie/summary.h"

namespace vl {

struct SizeFields {
  std::uint64_t width, height;

  FrameSize read(ByteView bytes, std::uint64_t origin = 0) const {
    return {be_field<std::uint16_t>(bytes, origin + width), be_field<std::uint16_t>(bytes, origin + height)};
  }
  void write(MutableBytes bytes, std::uint64_t origin, FrameSize size) const {
    set_be_field<std::uint16_t>(bytes, origin + width, size.width);
    set_be_field<std::uint16_t>(bytes, origin + height, size.height);
  }
};

// From the payload of the video track's sample entry.
constexpr SizeFields CODED_SIZE_FIELDS{24, 26};
// From the marker of the camera's metadata.
constexpr FourCC CAMERA_METADATA = "NCDT";
constexpr SizeFields ACTIVE_SIZE_FIELDS{299, 309};

}  // namespace vl
