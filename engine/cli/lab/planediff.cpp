// planediff A B [--gain G] [--at X]: how B's levels differ from A's after a gain about the black level.
#include <fmt/format.h>

#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "cli/lab/tally.h"
#include "cli/output.h"

namespace vl {
namespace {

// Levels above black.
constexpr std::array<double, 7> BIN_EDGES = {0, 300, 800, 2000, 5000, 12000, 1e9};
using Bins = std::array<Tally, BIN_EDGES.size() - 1>;

// The percentage is of all the plane's samples, not only the binned ones, so the shares need not
// add up to 100. An empty bin leaves an empty text, which still gets its separating space.
std::string level_stats(const Bins& bins, double samples) {
  std::vector<std::string> texts(bins.size());
  for (std::size_t i = 0; i < bins.size(); ++i) {
    if (bins[i].count == 0) continue;
    texts[i] = fmt::format("{}+:{:+.1f}/{:.0f}({:.0f}%)", BIN_EDGES[i], bins[i].mean(), bins[i].rms(),
                           100.0 * bins[i].count / samples);
  }
  return fmt::format("{}", fmt::join(texts, " "));
}

std::string difference_text(std::span<const std::int32_t> a, std::span<const std::int32_t> b, double gain) {
  Tally all;
  Bins bins;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    // The gain acts on the distance from black, not on the raw value: with gain 2, a sample 400
    // above black is expected 800 above it. Rounding gives a whole level, as the samples of `b`
    // are.
    const double expected = std::round(BLACK_LEVEL + gain * (static_cast<double>(a[i]) - BLACK_LEVEL));
    // Counts the edges at or below the expected level, so a value on an edge belongs to the bin
    // that starts there: 800 has the edges 0, 300 and 800 below it, which makes 3 and bin index 2.
    const std::size_t edges_below =
        std::ranges::upper_bound(BIN_EDGES, expected - BLACK_LEVEL) - BIN_EDGES.begin();
    all.add(b[i] - expected);
    // Levels below black have no edge below them, and levels from 1e9 up have all seven; both stay
    // out of the bins but count in `all`.
    if (edges_below > 0 && edges_below <= bins.size()) bins[edges_below - 1].add(b[i] - expected);
  }
  all.count = a.size();
  return fmt::format("rms {:.2f}  max {:.0f}  bias {:.3f}   by level bias/rms: {}", all.rms(), all.peak,
                     all.mean(), level_stats(bins, a.size()));
}

}  // namespace

int run_planediff(const Args& args) {
  // Without options the clips are compared as they are, at the middle frame.
  const double gain = args.number<double>("--gain").value_or(1),
               position = args.number<double>("--at").value_or(0.5);
  const BayerPlanes a = decode_frame_at_position(args[1], position),
                    b = decode_frame_at_position(args[2], position);
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    print_line(fmt::format("{:>2}: {}", PLANE_NAMES[plane],
                           difference_text(a.planes[plane], b.planes[plane], gain)));
  }
  return 0;
}

}  // namespace vl
