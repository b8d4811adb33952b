/*
 * Compares two decoded frames of equal size, plane by plane, on a base-2 logarithm of the level
 * above black, so an error of 1 is one stop wherever in the range it falls. measure_pictures turns
 * each plane pair into LogPlanes and feeds tallies shared by all planes: error over the frame, and
 * error, fine detail and streaks within the region. The colour drift is taken from the linear
 * samples instead. compare_frames clamps the region first, which callers of measure_pictures must
 * do themselves.
 */
#include "cli/lab/picture_metrics.h"

#include <algorithm>
#include <cmath>

#include "cli/args.h"
#include "cli/lab/frames.h"
#include "cli/lab/tally.h"

namespace vl {
namespace {

// Converted before the subtraction, and may be negative, since a sample can lie below the black
// level.
double above_black(std::int32_t sample) { return static_cast<double>(sample) - BLACK_LEVEL; }

// One plane as log exposures. The darkest levels count as one, since their logarithm is all noise.
class LogPlane {
 public:
  LogPlane(const BayerPlanes& planes, std::size_t plane) : width_(planes.width) {
    constexpr double DARKEST = 32;
    values_.reserve(planes.planes[plane].size());
    for (const auto sample : planes.planes[plane]) {
      // With the floor at 32, samples 10 and 32 above black both give 5, and 64 gives 6. The floor
      // also keeps zero and negative levels away from the logarithm.
      values_.push_back(std::log2(std::max(above_black(sample), DARKEST)));
    }
  }

  double at(std::size_t x, std::size_t y) const { return values_[y * width_ + x]; }
  // Zero on flat areas and even slopes, so only fine structure counts. It reads all four
  // neighbours without a check, so (x, y) must not lie on the plane's edge.
  double laplacian(std::size_t x, std::size_t y) const {
    return 4 * at(x, y) - at(x - 1, y) - at(x + 1, y) - at(x, y - 1) - at(x, y + 1);
  }

 private:
  std::size_t width_;
  std::vector<double> values_;
};

// Looks for errors that run along a row. The mean error over 32 samples is compared with the
// average of the same stretch in the rows above and below, so a shift common to all three cancels
// out: row means of 0.1, 0.4 and 0.1 give 0.3. Windows overlap by half, and a region 64 wide has
// three, starting at 0, 16 and 32.
void add_streaks(const LogPlane& reference, const LogPlane& test, const Roi& roi, Tally& streaks) {
  constexpr std::size_t WINDOW = 32, LEAST_WIDTH = 40, LEAST_HEIGHT = 4;
  // Written as sums because the values are unsigned: x1 - x0 would wrap for a reversed region and
  // pass the test.
  if (roi.x1 < roi.x0 + LEAST_WIDTH || roi.y1 < roi.y0 + LEAST_HEIGHT) return;
  const auto mean_error = [&](std::size_t start, std::size_t y) {
    double sum = 0;
    for (std::size_t x = start; x < start + WINDOW; ++x) sum += test.at(x, y) - reference.at(x, y);
    return sum / WINDOW;
  };
  for (std::size_t y = roi.y0 + 1; y + 1 < roi.y1; ++y) {
    for (std::size_t x = roi.x0; x + WINDOW <= roi.x1; x += WINDOW / 2) {
      streaks.add(mean_error(x, y) - (mean_error(x, y - 1) + mean_error(x, y + 1)) / 2);
    }
  }
}

// The bounds are written as y + 1 < height so that a size of 0 gives no visits instead of
// wrapping.
void for_each_interior_sample(PlaneSize size, const auto& visit) {
  for (std::size_t y = 1; y + 1 < size.height; ++y) {
    for (std::size_t x = 1; x + 1 < size.width; ++x) visit(x, y);
  }
}

// Sums serve as well as means here, because each plane adds the same number of samples. A region
// without interior samples gives 0/0, which is not a number.
double red_to_green(const BayerPlanes& planes, const Roi& roi) {
  std::array<double, PLANE_COUNT> sums{};
  for_each_interior_sample(planes.size(), [&](std::size_t x, std::size_t y) {
    if (!roi.holds(x, y)) return;
    for (const std::size_t plane : {PLANE_R, PLANE_G1, PLANE_G2}) {
      sums[plane] += above_black(planes.row(plane, y)[x]);
    }
  });
  return sums[PLANE_R] / ((sums[PLANE_G1] + sums[PLANE_G2]) / 2);
}

}  // namespace

Roi Roi::clamped_to(std::size_t right, std::size_t bottom) const {
  return {std::min(x0, right), std::min(y0, bottom), std::min(x1, right), std::min(y1, bottom)};
}

// Numbers after the fourth are ignored and the order isn't checked; with x1 <= x0 the region
// simply holds no sample.
Roi parse_roi(std::string_view text) {
  std::vector<std::size_t> values;
  for (const std::string_view value : split(text, ',')) values.push_back(require_number<std::size_t>(value));
  if (values.size() < 4) throw Error("ROI must be x0,y0,x1,y1");
  return {values[0], values[1], values[2], values[3]};
}

PictureMetrics measure_pictures(const BayerPlanes& reference, const BayerPlanes& test, const Roi& roi) {
  if (reference.size() != test.size()) throw Error(FRAMES_DIFFER);
  // Each tally gathers all the planes, so every figure below is one value for the whole frame, not
  // one per plane.
  Tally errors, roi_errors, reference_detail, test_detail, streaks;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    const LogPlane before(reference, plane), after(test, plane);
    for_each_interior_sample(reference.size(), [&](std::size_t x, std::size_t y) {
      const double error = after.at(x, y) - before.at(x, y);
      errors.add(error);
      if (!roi.holds(x, y)) return;
      roi_errors.add(error);
      reference_detail.add(before.laplacian(x, y));
      test_detail.add(after.laplacian(x, y));
    });
    add_streaks(before, after, roi, streaks);
  }
  // The drift is a ratio of ratios: red to green of 0.55 against 0.50 in the reference gives 0.1.
  return {.rms_log = errors.rms(),
          .roi_rms_log = roi_errors.rms(),
          .roi_detail = test_detail.energy_against(reference_detail),
          .roi_streak = streaks.rms(),
          .roi_rg_drift = red_to_green(test, roi) / red_to_green(reference, roi) - 1};
}

// Leaves out roi_rg_drift; wgt-eval adds it to its own line.
std::string metrics_members(std::size_t bytes, const PictureMetrics& metrics) {
  return fmt::format(
      R"("bytes":{},"rms_log":{:.5f},"roi_rms_log":{:.5f},"roi_detail":{:.3f},"roi_streak":{:.5f})", bytes,
      metrics.rms_log, metrics.roi_rms_log, metrics.roi_detail, metrics.roi_streak);
}

// The clamp ends one short of the right and bottom edges, so the streaks leave out the last column
// and row too.
std::string compare_frames(const BayerPlanes& reference, const BayerPlanes& test, std::size_t bytes,
                           const Roi& roi) {
  return metrics_members(
      bytes, measure_pictures(reference, test, roi.clamped_to(reference.width - 1, reference.height - 1)));
}

}  // namespace vl
