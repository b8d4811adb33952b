/*
 * Scores how much of a source's texture a decoded frame keeps, straight from whole planes. Both
 * frames are reduced to green, pixels near clipping are dropped, and the rest are split by local
 * tone into three regions that are scored apart. The source alone decides which pixels count,
 * where the tones divide and how large the noise is. The noise comes from the darkest region and
 * must be known before the regions are scored, as their errors are given in units of it. The
 * streaming form is compared for equality, so the float and double types and the order of
 * operations are part of the result.
 */
#include "plan/plain_metrics.h"

#include <algorithm>
#include <cmath>

#include "preview/white_level.h"

namespace support {
namespace {

using Floats = std::vector<float>;
using Pixels = std::vector<std::size_t>;

Floats green_plane(const vl::BayerPlanes& frame) {
  Floats green(frame.width * frame.height);
  for (std::size_t i = 0; i < green.size(); ++i) {
    green[i] = (1.0f * frame.planes[1][i] + frame.planes[2][i]) * 0.5f;
  }
  return green;
}

// Averages each row first and then the three rows, an order that fixes the rounding. The pixel
// must have a neighbour on every side.
float box_mean(const Floats& plane, std::size_t i, std::size_t width) {
  const auto across = [&](std::size_t at) { return (plane[at - 1] + plane[at] + plane[at + 1]) / 3; };
  return (across(i - width) + across(i) + across(i + width)) / 3;
}

Pixels usable_pixels(const vl::BayerPlanes& source) {
  const std::int32_t threshold = vl::clip_threshold(vl::estimate_white_level(source));
  Pixels usable;
  // The margin of two keeps the 3 by 3 boxes inside the frame. Sizes are unsigned, so a frame
  // needs at least two rows and two columns for the subtraction not to wrap.
  for (std::size_t y = 2; y < source.height - 2; ++y) {
    for (std::size_t x = 2; x < source.width - 2; ++x) {
      bool clipped = false;
      for (std::size_t i = 0; i < 36; ++i) {
        // Counts through four planes of 3 by 3 values: i = 22 is plane 2, middle row, middle
        // column. One value at the threshold in any plane rules the pixel out.
        clipped |= source.row(i / 9, y - 1 + i / 3 % 3)[x - 1 + i % 3] >= threshold;
      }
      if (!clipped) usable.push_back(y * source.width + x);
    }
  }
  return usable;
}

// Takes every step-th pixel and sorts what `value` gives for it, ready for a median or a quantile
// to be read by index.
template <typename Value>
Floats sorted_samples(const Pixels& pixels, std::size_t step, Value value) {
  Floats samples;
  for (std::size_t i = 0; i < pixels.size(); i += step) samples.push_back(value(pixels[i]));
  std::ranges::sort(samples);
  return samples;
}

vl::RegionScore region_score(const Pixels& pixels, const Floats& gs, const Floats& gd, std::size_t w,
                             double noise) {
  // The first six are pairs for detail, dx and dy: decoded times source, then source squared. The
  // last five are the error times itself at distances 0, 2 and 4 across and 2 and 4 down.
  std::array<double, 11> sums{};
  const auto error = [&](std::size_t i) -> double { return gd[i] - gs[i]; };
  for (const std::size_t i : pixels) {
    // Four pixels on would be in the next row. Such pixels are left out of the sums but still
    // count in pixels.size().
    if (i % w + 4 >= w) continue;
    const float source[] = {gs[i] - box_mean(gs, i, w), gs[i + 1] - gs[i], gs[i + w] - gs[i]};
    const float decoded[] = {gd[i] - box_mean(gd, i, w), gd[i + 1] - gd[i], gd[i + w] - gd[i]};
    for (std::size_t k = 0; k < 3; ++k) {
      sums[2 * k] += decoded[k] * source[k];
      sums[2 * k + 1] += source[k] * source[k];
    }
    const std::size_t distances[] = {0, 2, 4, 2 * w, 4 * w};
    // The last four rows have nothing 4 rows below them, so only the distances across are added.
    for (std::size_t k = 0; k < (i + 4 * w < gs.size() ? 5 : 3); ++k) {
      sums[6 + k] += error(i) * error(i + distances[k]);
    }
  }
  // The first three are least-squares slopes: a decoded texture at half the source's contrast
  // gives 0.5. The streak is the strongest self-likeness of the error, 1 when it repeats exactly.
  // A region needs some texture and some error, or these are 0 / 0.
  return {sums[0] / sums[1],
          sums[2] / sums[3],
          sums[4] / sums[5],
          std::max({sums[7], sums[8], sums[9], sums[10]}) / sums[6],
          std::sqrt(sums[6] / pixels.size()) / noise,
          pixels.size()};
}

}  // namespace

vl::FidelityScore measure_fidelity_plainly(const vl::BayerPlanes& source, const vl::BayerPlanes& decoded) {
  const Floats gs = green_plane(source), gd = green_plane(decoded);
  const Pixels usable = usable_pixels(source);
  const auto tone = [&](std::size_t i) { return box_mean(gs, i, source.width); };
  const Floats tones = sorted_samples(usable, 7, tone);
  std::array<Pixels, 3> regions;
  for (const std::size_t i : usable) {
    // With 300 samples the cuts are the values at 100 and 200. A tone equal to a cut goes to the
    // brighter side.
    regions[tone(i) < tones[tones.size() / 3]       ? 0
            : tone(i) < tones[2 * tones.size() / 3] ? 1
                                                    : 2]
        .push_back(i);
  }

  vl::FidelityScore score;
  const Floats gradients =
      sorted_samples(regions[0], 3, [&](std::size_t i) { return std::abs(gs[i] - gs[i - 1]); });
  // The median step between neighbours sets the noise, and the floor of 1 keeps the later division
  // sound on a flat region.
  score.noise = std::max(gradients[gradients.size() / 2] / 0.9538870478206527, 1.0);
  for (std::size_t r = 0; r < 3; ++r) {
    score.regions[r] = region_score(regions[r], gs, gd, source.width, score.noise);
  }
  const auto shift = [&](std::size_t plane) {
    double sum = 0;
    for (const std::size_t i : regions[0]) {
      // Measured against green, so a change of brightness common to all planes cancels out. Blue
      // raised by 60 alone gives a tint of 60.
      sum += (decoded.planes[plane][i] - gd[i]) - (source.planes[plane][i] - gs[i]);
    }
    return sum / regions[0].size();
  };
  score.tint = std::sqrt(shift(0) * shift(0) + shift(3) * shift(3));
  return score;
}

}  // namespace support
