// Single frames as the laboratory reads them, sums them up and writes them out.
#pragma once

#include <array>
#include <string_view>

#include "base/file.h"
#include "planes/bayer_planes.h"

namespace vl {

inline constexpr std::array<std::string_view, PLANE_COUNT> PLANE_NAMES = {"R", "G1", "G2", "B"};
inline constexpr const char* FRAMES_DIFFER = "The frames differ in size or layout";

// The codestream of a frame; an index beyond the end means the last.
Bytes read_clip_frame(const Path& clip, std::uint64_t index);
// `position` runs from 0 (the first frame) to 1 (the last).
BayerPlanes decode_frame_at_position(const Path& clip, double position);

// Of every `step`th sample, the values that these fractions (0 to 1) of them lie below.
std::vector<std::int32_t> quantiles(std::span<const std::int32_t> samples, std::span<const double> fractions,
                                    std::size_t step = 1);

// The values as they lie in memory, which is little-endian.
ByteView memory_of(const auto& values) {
  return {reinterpret_cast<const std::uint8_t*>(values.data()), values.size() * sizeof(values[0])};
}

// Width, height, then the four planes row by row; all little-endian i32.
Bytes plane_dump(const BayerPlanes& planes);
// Writes FOLDER/TAG.bin. Such a dump is only a side view of a measurement, so a failure is ignored.
void write_planes_file(const BayerPlanes& planes, std::string_view folder, std::string_view tag);
// Replaces `output`, unless that is the clip.
void write_dump_of(const Path& clip, const Path& output, ByteView dump);

}  // namespace vl
