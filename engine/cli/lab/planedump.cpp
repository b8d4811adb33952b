// planedump FILE FRAME OUT [BLOCK]: each plane's block means as little-endian floats, and a line about them.
#include <fmt/format.h>

#include <numeric>

#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "cli/output.h"
#include "movie/samples.h"
#include "planes/plane_decoder.h"
#include "preview/camera_colour.h"

namespace vl {
namespace {

// The block must lie wholly inside the plane. Starting accumulate from the double `sum` carries
// the total over from row to row and keeps the addition out of 32-bit integers.
float block_mean(const BayerPlanes& planes, std::size_t plane, std::size_t left, std::size_t top,
                 std::size_t block) {
  double sum = 0;
  for (std::size_t y = top; y < top + block; ++y) {
    const auto samples = planes.row(plane, y).subspan(left, block);
    sum = std::accumulate(samples.begin(), samples.end(), sum);
  }
  return sum / (block * block);
}

// Ordered by plane, then row, then column, with nothing in between. Only whole blocks count: a
// plane 100 wide with blocks of 8 gives 12 columns, and its last 4 samples are left out.
std::vector<float> block_means(const BayerPlanes& planes, std::size_t block) {
  std::vector<float> means;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    for (std::size_t row = 0; row < planes.height / block; ++row) {
      for (std::size_t column = 0; column < planes.width / block; ++column) {
        means.push_back(block_mean(planes, plane, column * block, row * block, block));
      }
    }
  }
  return means;
}

// Works on every seventh sample, so the sort handles a seventh of the plane and the extremes are
// estimates.
std::string seven_number_json(std::span<const std::int32_t> samples) {
  constexpr double FRACTIONS[] = {0.0001, 0.001, 0.01, 0.1, 0.5, 0.99, 0.9999};
  constexpr std::size_t EVERY = 7;
  return fmt::format("[{}]", fmt::join(quantiles(samples, FRACTIONS, EVERY), ","));
}

}  // namespace

int run_planedump(const Args& args) {
  // A missing or unreadable BLOCK means 8. A 0 is raised to 1, since the plane sizes are divided
  // by it.
  const std::size_t block =
      std::max<std::size_t>(parse_number<std::size_t>(args.size() > 4 ? args[4] : "").value_or(8), 1);
  // Keeps the whole frame sample, not just its codestream, because the camera colour is read from
  // it further down.
  const Bytes sample = read_frame_sample(args[1], parse_number<std::uint64_t>(args[2]).value_or(0));
  const BayerPlanes planes = decode_bayer_planes(codestream_of(sample));
  // The file has no header; a reader needs "bw" and "bh" from the printed line to find its way.
  // Planes of 16x8 with blocks of 8 give 2 means each, so 8 floats or 32 bytes.
  write_dump_of(args[1], args[3], memory_of(block_means(planes, block)));

  std::vector<std::string> levels;
  for (const auto& plane : planes.planes) levels.push_back(seven_number_json(plane));
  // The white balance text follows the "pct" array directly, so it has to bring its own leading
  // comma.
  print_line(fmt::format(R"({{"w":{},"h":{},"bw":{},"bh":{},"block":{},"pct":[{}]{}}})", planes.width,
                         planes.height, planes.width / block, planes.height / block, block,
                         fmt::join(levels, ","), wb_matrix_json(read_camera_colour(sample))));
  return 0;
}

}  // namespace vl
