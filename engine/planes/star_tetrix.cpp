#include "planes/star_tetrix.h"

namespace vl {
namespace {

constexpr std::int32_t RED_GAIN = 4178, BLUE_GAIN = 4339;

// The forward steps, in order. The row above and the row below both count as the cell's other row, so a
// diagonal sum is twice that of two samples: its shift here is one less than that of the four taps.
constexpr LiftingStep TAKE_GREENS = {.subtracts = true, .shift = 2};
constexpr LiftingStep ADD_COLOURS = {.subtracts = false, .shift = 2};
constexpr LiftingStep TAKE_OTHER_GREEN = {.subtracts = true, .shift = 1};
constexpr LiftingStep ADD_DIFFERENCE = {.subtracts = false, .shift = 2};

// Flipping these bits of a plane's index gives the plane beside it and the one above or below it.
constexpr std::size_t ACROSS = 1, DOWN = 2;

}  // namespace

PlaneRows StarTetrix::components_to_bayer(const PlaneRows& components) {
  auto& [r, g1, g2, b] = rows_;
  resize(components[COMPONENT_Y].size());
  multiply_by_gain(components[COMPONENT_CR].data(), RED_GAIN, r);
  multiply_by_gain(components[COMPONENT_CB].data(), BLUE_GAIN, b);
  g1.assign(components[COMPONENT_D]);

  lift_diagonal(PLANE_G2, ADD_DIFFERENCE.inverse(), components[COMPONENT_Y].data());
  lift_diagonal(PLANE_G1, TAKE_OTHER_GREEN.inverse(), g1.data());
  lift_axial(PLANE_G2, ADD_COLOURS.inverse(), g2.data());
  lift_axial(PLANE_G1, ADD_COLOURS.inverse(), g1.data());
  lift_axial(PLANE_B, TAKE_GREENS.inverse(), b.data());
  lift_axial(PLANE_R, TAKE_GREENS.inverse(), r.data());
  return {r, g1, g2, b};
}

PlaneRows StarTetrix::bayer_to_components(const PlaneRows& bayer) {
  auto& [cr, d, y, cb] = rows_;
  resize(bayer[PLANE_R].size());
  d.assign(bayer[PLANE_G1]);
  y.assign(bayer[PLANE_G2]);

  lift_axial(PLANE_B, TAKE_GREENS, bayer[PLANE_B].data());
  lift_axial(PLANE_R, TAKE_GREENS, bayer[PLANE_R].data());
  lift_axial(PLANE_G2, ADD_COLOURS, y.data());
  lift_axial(PLANE_G1, ADD_COLOURS, d.data());
  lift_diagonal(PLANE_G1, TAKE_OTHER_GREEN, d.data());
  lift_diagonal(PLANE_G2, ADD_DIFFERENCE, y.data());

  divide_by_gain(RED_GAIN, cr);
  divide_by_gain(BLUE_GAIN, cb);
  return {y, cr, d, cb};
}

void StarTetrix::resize(std::size_t width) {
  for (SampleRow& row : rows_) row.resize(width);
}

void StarTetrix::lift_axial(std::size_t plane, LiftingStep step, const std::int32_t* samples) {
  Neighbours neighbours = left_and_right(plane, plane ^ ACROSS);
  neighbours.counted_twice = rows_[plane ^ DOWN].data();
  lift(samples, step, neighbours, rows_[plane]);
}

void StarTetrix::lift_diagonal(std::size_t plane, LiftingStep step, const std::int32_t* samples) {
  lift(samples, step, left_and_right(plane, plane ^ ACROSS ^ DOWN), rows_[plane]);
}

// Mirroring the mosaic at its edge repeats the neighbouring plane's edge sample.
Neighbours StarTetrix::left_and_right(std::size_t plane, std::size_t neighbour) {
  rows_[neighbour].extend_edges();
  const std::int32_t* right = rows_[neighbour].data() + (plane & ACROSS);
  return {right - 1, right};
}

}  // namespace vl
