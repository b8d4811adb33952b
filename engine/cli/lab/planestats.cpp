// planestats FILE [--at X]: how each plane's levels are distributed; with VL_QQ, in brief.
#include <fmt/format.h>

#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "cli/output.h"

namespace vl {
namespace {

// Gives 201 values, from the smallest to the largest in steps of half a percent; the one at index
// 100 is the median.
std::string full_line(std::string_view name, std::span<const std::int32_t> samples) {
  constexpr int STEPS = 200;
  std::vector<double> fractions;
  for (int i = 0; i <= STEPS; ++i) fractions.push_back(static_cast<double>(i) / STEPS);
  return fmt::format("{} {}", name, fmt::join(quantiles(samples, fractions), " "));
}

// FRACTIONS and LABELS are matched by index, so an entry added to one needs its partner at the
// same place in the other. Both line functions use every sample, so "min" and "max" are exact.
std::string brief_line(std::string_view name, std::span<const std::int32_t> samples) {
  constexpr double FRACTIONS[] = {0, 0.0001, 0.01, 0.1, 0.5, 0.9, 0.99, 0.9999, 1};
  constexpr const char* LABELS[] = {"min", "p0.01%", "p1%", "p10%", "p50%", "p90%", "p99%", "p99.99%", "max"};
  const auto values = quantiles(samples, FRACTIONS);
  std::string line = fmt::format("{:>2}:", name);
  for (std::size_t i = 0; i < values.size(); ++i) line += fmt::format(" {} {}", LABELS[i], values[i]);
  return line;
}

}  // namespace

int run_planestats(const Args& args) {
  const double position = args.valid_number<double>("--at").value_or(0.5);
  const BayerPlanes planes = decode_frame_at_position(args[1], position);
  // Holds either function because their signatures are the same; a change to one's parameters must
  // be made to the other too.
  const auto line = env_present("VL_QQ") ? brief_line : full_line;
  print_line(fmt::format("planes {}x{}", planes.width, planes.height));
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    print_line(line(PLANE_NAMES[plane], planes.planes[plane]));
  }
  return 0;
}

}  // namespace vl
