/*
 * Turns each stage of the resizer into kernel launches on one Run, with the images kept in the
 * `work` buffer. The direction and `serial_` choose the kernel and the shape of its grid. The
 * colour transform's lifting steps are worked out at compile time and replayed backwards, with
 * signs flipped, for the inverse. Waiting for the results is left to the caller.
 */
#include "resizer/stages.h"

#include <array>
#include <utility>

namespace vl::gpu {

const char* const TAPS_SOURCE =
#include "resizer/taps.cl.text"
    ;

namespace {

constexpr std::size_t LANES_PER_ROW = 256;

// A place in the 2 x 2 Bayer cell, or a step from one.
struct Place {
  int x, y;
};
constexpr Place CR = {0, 0}, D = {1, 0}, Y = {0, 1}, CB = {1, 1};

// Bayer channel c is at (c mod 2, c / 2).
constexpr std::array<std::uint32_t, PLANES> PLANE_OF_CHANNEL = {1, 2, 0, 3};
// Masking x also serves places outside the cell: -1 and 1 both give the odd column, 0 and 2 the
// even one.
constexpr std::uint32_t plane_at(Place place) { return PLANE_OF_CHANNEL[2 * place.y + (place.x & 1)]; }

using Neighbours = std::array<Place, 4>;
constexpr Neighbours DIAGONAL = {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
constexpr Neighbours AXIAL = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// As in tetrix.cl.
struct Step {
  std::uint32_t plane, shift;
  std::int32_t sign;
  std::uint32_t neighbour_plane[4];
  std::int32_t neighbour_offset[4];
};

// Example: from CB at (1, 1), a step right reaches x = 2, which is channel 2, plane 0, one cell
// on. Up and down both mirror to row 0, so that sample is listed twice.
constexpr Step lifting_step(Place place, const Neighbours& neighbours, std::uint32_t shift, int sign) {
  Step step = {plane_at(place), shift, sign};
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    // A step up or down is mirrored into the cell's other row.
    const Place neighbour = {place.x + neighbours[i].x, neighbours[i].y == 0 ? place.y : 1 - place.y};
    step.neighbour_plane[i] = plane_at(neighbour);
    // The shift rounds down, so x = -1 gives the cell to the left, where a division would give 0.
    step.neighbour_offset[i] = neighbour.x >> 1;
  }
  return step;
}

// The inverse transform undoes these from the last to the first.
constexpr std::array FORWARD_STEPS = {
    lifting_step(CB, AXIAL, 2, -1), lifting_step(CR, AXIAL, 2, -1),   lifting_step(Y, AXIAL, 2, +1),
    lifting_step(D, AXIAL, 2, +1),  lifting_step(D, DIAGONAL, 2, -1), lifting_step(Y, DIAGONAL, 3, +1),
};
constexpr std::pair<Place, std::int32_t> GAINS_Q12[] = {{CB, 4339}, {CR, 4178}};

}  // namespace

void ResizeStages::horizontal_wavelet(const Picture& picture, Direction direction) {
  // Indexed by direction, so Inverse must be 0 and Forward 1; the second index is 1 for serial.
  const char* const kernels[2][2] = {{"rz_idwt_h2", "rz_idwt_h"}, {"rz_fdwt_h2", "rz_fdwt_h"}};
  const Grid grid = serial_ ? Grid::over(picture.side.rows, picture.comps.size())
                            : Grid::of_groups(LANES_PER_ROW, picture.side.rows, picture.comps.size());
  run_.launch(kernels[direction][serial_], grid, "work", picture.bands_buffer, picture.comps_buffer,
              picture.side);
}

void ResizeStages::vertical_wavelet(const Picture& picture, Direction direction) {
  // The suffix does not tell the variants apart: `v2` is the parallel kernel for the inverse but
  // the serial one for the forward.
  const char* const kernels[2][2] = {{"rz_idwt_v2", "rz_idwt_v"}, {"rz_fdwt_v3", "rz_fdwt_v2"}};
  const char* kernel = kernels[direction][serial_];
  // A serial work-item handles a whole column; otherwise there is one per row and column, run in
  // two passes.
  const Grid grid = Grid::over(picture.side.width, serial_ ? 1 : picture.side.rows, picture.comps.size());
  if (serial_) return run_.launch(kernel, grid, "work", picture.comps_buffer, "plane_of", picture.side);
  for (const std::uint32_t pass : {0, 1}) {
    run_.launch(kernel, grid, "work", picture.comps_buffer, "plane_of", picture.side, pass);
  }
}

void ResizeStages::colour_transform(const Side& side, Direction direction) {
  const Grid grid = Grid::over(side.width, side.height);
  const auto apply_gains = [&] {
    for (const auto& [place, gain] : GAINS_Q12) {
      run_.launch("rz_gain", grid, "work", side, plane_at(place), gain, std::uint32_t{direction == Forward});
    }
  };

  // The forward transform applies the gains last, so the inverse has to undo them first.
  if (direction == Inverse) apply_gains();
  for (std::size_t i = 0; i < FORWARD_STEPS.size(); ++i) {
    // For the inverse, i = 0 picks step 5, the diagonal one on Y, and its sign turns from +1 to
    // -1.
    Step step = FORWARD_STEPS[direction == Forward ? i : FORWARD_STEPS.size() - 1 - i];
    if (direction == Inverse) step.sign = -step.sign;
    run_.launch(serial_ ? "rz_step" : "rz_step2", grid, "work", side, step);
  }
  if (direction == Forward) apply_gains();
}

void ResizeStages::resample(const Side& from, const Side& to, std::uint32_t kx, std::uint32_t ky) {
  for (std::uint32_t channel = 0; channel < PLANES; ++channel) {
    // The tables are ordered by Bayer channel but the images by plane: channel 0 is plane 1.
    const std::uint32_t plane = PLANE_OF_CHANNEL[channel];
    run_.launch("rz_rs_h", Grid::over(to.width, from.height), "work", from, to, plane, channel, "tmp", "lox",
                "wx", kx);
    // All channels share `tmp`, so this pass must use it before the next channel's horizontal pass
    // overwrites it.
    run_.launch("rz_rs_v", Grid::over(to.width, to.height), "work", from, to, plane, channel, "tmp", "loy",
                "wy", ky);
  }
}

void ResizeStages::quantise(const Picture& picture, std::uint32_t fq) {
  for (const Band& band : picture.bands) {
    // One work-item per code group. The `err` word is the one the unpack stage uses, so it must
    // not be cleared in between.
    run_.launch("rz_quant", Grid::over(band.gwidth, band.rows), "work", band, "q", "gc", fq, "err");
  }
}

}  // namespace vl::gpu
