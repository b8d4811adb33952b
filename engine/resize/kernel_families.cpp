/*
 * Builds two families of low-pass kernels, each from one coarse shape and a list of centroids, and
 * looks values up in them. For a row, the shape is splined to steps of 0.05, shifted, tapered at
 * both ends and scaled to an integral of 1, and the shift is corrected until the centroid nearly
 * fits. Each family is built at its first use and then shared as a constant. A last function tells
 * how to blend the two for a given scale.
 */
#include "resize/kernel_families.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace vl {
namespace {

// The rows of a family share one measured shape, given at whole abscissae around 0. They differ in where
// their centroids lie.
struct FamilyDesign {
  // Sample i lies at x0 + i * KernelFamily::STEP, so DESIGN_A ends at -9.675 + 387 * 0.05 = 9.675.
  // Change x0 and the number of samples together.
  double factor, x0;
  std::size_t samples;
  std::span<const double> shape;
  // In the order of KernelFamily::rows: X, then Y, for one plane after another.
  std::array<double, 2 * PLANE_COUNT> centroids;
};

constexpr double SHAPE_A[] = {0.0123, -0.0030, -0.0109, -0.0184, -0.0220, 0.0044, 0.0515,
                              0.1140, 0.1788,  0.2086,  0.1949,  0.1461,  0.0900, 0.0447,
                              0.0116, -0.0020, -0.0041, -0.0035, -0.0056};
constexpr double SHAPE_B[] = {0.0001, -0.0063, -0.0298, 0.0099, 0.2810, 0.4630,
                              0.2445, 0.0264,  0.0016,  0.0056, -0.0014};

constexpr FamilyDesign DESIGN_A = {
    3.15, -9.675, 388, SHAPE_A, {0.4801, -0.3942, 1.3632, -0.4534, 0.2888, -0.4522, 1.6184, -0.7363}};
constexpr FamilyDesign DESIGN_B = {
    1.575, -5.688, 228, SHAPE_B, {0.1162, -0.1073, 0.3372, -0.1118, 0.0846, -0.1232, 0.4028, -0.1770}};

// A Catmull-Rom spline through the shape, which goes on as 0 on both sides.
double shape_at(std::span<const double> shape, double x) {
  // The middle entry lies at 0, so the 19 values of SHAPE_A stand for -9 to 9.
  const double position = x + static_cast<double>(shape.size() / 2);
  const double whole = std::floor(position), t = position - whole;
  const auto knot = [&](int offset) {
    const auto index = static_cast<std::ptrdiff_t>(whole) + offset;
    return index >= 0 && index < std::ssize(shape) ? shape[static_cast<std::size_t>(index)] : 0;
  };
  const double a = knot(-1), b = knot(0), c = knot(1), d = knot(2);
  return b + t / 2 * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

// Eases to 0 over the outermost source sample at either end.
double taper(std::size_t sample, std::size_t samples) {
  // Reaches 1 after 20 samples, since 20 * 0.05 = 1; sample 10 gets a factor of 0.5.
  const double t =
      std::min(static_cast<double>(std::min(sample, samples - 1 - sample)) * KernelFamily::STEP, 1.0);
  return t * t * (3 - 2 * t);
}

std::vector<float> moved_row(const FamilyDesign& design, const KernelFamily& family, double move) {
  std::vector<double> values(design.samples);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = shape_at(design.shape, family.abscissa(i) - move) * taper(i, values.size());
  }
  // Shift and taper change the area, so each row is scaled anew to an integral of 1.
  const double integral = std::accumulate(values.begin(), values.end(), 0.0) * KernelFamily::STEP;
  std::vector<float> row;
  for (const double value : values) row.push_back(static_cast<float>(value / integral));
  return row;
}

KernelFamily build_family(const FamilyDesign& design) {
  // Moving a row slides its tails through the taper, so the centroid follows only approximately.
  constexpr int REFINEMENTS = 10;
  KernelFamily family{design.factor, design.x0};
  for (std::size_t i = 0; i < family.rows.size(); ++i) {
    double move = 0;
    for (int round = 0; round < REFINEMENTS; ++round) {
      family.rows[i] = moved_row(design, family, move);
      // Adds the centroid's remaining error to the shift that the next round starts from.
      move += design.centroids[i] - family.centroid(family.rows[i]);
    }
  }
  return family;
}

}  // namespace

double KernelFamily::centroid(const std::vector<float>& row) const {
  double moment = 0, sum = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    moment += abscissa(i) * row[i];
    sum += row[i];
  }
  return moment / sum;
}

double KernelFamily::value_at(const std::vector<float>& row, double x) const {
  if (x < x0 || x > last_abscissa()) return 0;
  const double position = (x - x0) / STEP;
  // The last abscissa falls on the last sample, which has no neighbour after it. Stopping at the
  // last but one gives that neighbour a share of 1 instead of reading past the end.
  const std::size_t sample = std::min(static_cast<std::size_t>(position), row.size() - 2);
  const double share = position - static_cast<double>(sample);
  return (1 - share) * row[sample] + share * row[sample + 1];
}

const KernelFamily& kernel_family_a() {
  static const KernelFamily family = build_family(DESIGN_A);
  return family;
}

const KernelFamily& kernel_family_b() {
  static const KernelFamily family = build_family(DESIGN_B);
  return family;
}

double share_of_a(double scale) {
  // The logarithm of B's factor, 1.575. A's factor is twice that, so the span is log 2, and a
  // scale of 2.227 gives about 0.5.
  constexpr double LOG_FACTOR_B = 0.4542552722775964, LOG_2 = 0.6931471805599454;
  return std::clamp((std::log(scale) - LOG_FACTOR_B) / LOG_2, 0.0, 1.0);
}

}  // namespace vl
