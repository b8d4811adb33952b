/*
 * Gets single frames out of a clip, as codestream bytes or as decoded planes, and turns planes
 * into order statistics or raw dumps for the laboratory's subcommands. Measurement side files and
 * requested dumps take separate paths: write_planes_file swallows an Error, while write_dump_of
 * lets it reach the caller.
 */
#include "cli/lab/frames.h"

#include <algorithm>

#include "movie/samples.h"
#include "planes/plane_decoder.h"

namespace vl {

Bytes read_clip_frame(const Path& clip, std::uint64_t index) {
  return to_bytes(codestream_of(read_frame_sample(clip, index)));
}

BayerPlanes decode_frame_at_position(const Path& clip, double position) {
  return decode_bayer_planes(codestream_of(read_frame_at_position(clip, position)));
}

// `step` must be at least 1, or the loop that gathers the samples never ends.
std::vector<std::int32_t> quantiles(std::span<const std::int32_t> samples, std::span<const double> fractions,
                                    std::size_t step) {
  std::vector<std::int32_t> sorted, values;
  for (std::size_t i = 0; i < samples.size(); i += step) sorted.push_back(samples[i]);
  // Must come before the lookups below: with no samples, size() - 1 would wrap round to a huge
  // index.
  if (sorted.empty()) throw Error("The frame has no samples");
  std::ranges::sort(sorted);
  // The index is cut down to a whole number, with no interpolation: for 8 samples and 0.5 it is
  // 3.5, so the value at index 3. Fraction 1 gives the last one, and a larger fraction could read
  // past the end.
  for (const double fraction : fractions) values.push_back(sorted[fraction * (sorted.size() - 1)]);
  return values;
}

Bytes plane_dump(const BayerPlanes& planes) {
  const std::array size = {static_cast<std::int32_t>(planes.width), static_cast<std::int32_t>(planes.height)};
  Bytes dump = to_bytes(memory_of(size));
  for (const auto& plane : planes.planes) append(dump, memory_of(plane));
  return dump;
}

void write_planes_file(const BayerPlanes& planes, std::string_view folder, std::string_view tag) {
  try {
    write_file(fmt::format("{}/{}.bin", folder, tag), plane_dump(planes));
  } catch (const Error&) {
    // The measurement stands without it.
  }
}

void write_dump_of(const Path& clip, const Path& output, ByteView dump) {
  if (same_file(clip, output)) throw Error("The dump must not replace the clip");
  write_file(output, dump);
}

}  // namespace vl
