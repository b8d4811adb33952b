// The Star-Tetrix colour transform, one lifting step a launch. A step's four neighbours all lie on the
// sample's own plane row, because the transform never looks outside its row of Bayer cells.

// Adds `sign` times the neighbours' sum, shifted right, to every sample of `plane`.
typedef struct Step {
  uint plane, shift;
  int sign;
  uint neighbour_plane[4];
  int neighbour_offset[4];  // in columns
} Step;

void apply_step(global int* work, Side side, const Step* step, uint x, bool at_edge) {
  const uint y = get_global_id(1);
  int sum = 0;
  for (uint i = 0; i < 4; ++i) {
    // The mirror image of a neighbour beyond the edge is the one in the sample's own cell.
    const int column = x + step->neighbour_offset[i];
    sum += plane_row(work, side, step->neighbour_plane[i], y)[at_edge ? inside(column, side.width) : column];
  }
  plane_row(work, side, step->plane, y)[x] += step->sign * (sum >> step->shift);
}

kernel void rz_step(global int* work, Side side, Step step) {
  const uint x = get_global_id(0);
  if (x < side.width) apply_step(work, side, &step, x, true);
}

kernel void rz_step2(global int* work, Side side, Step step) {
  const uint x = get_global_id(0);
  if (x < side.width) apply_step(work, side, &step, x, x == 0 || x == side.width - 1);
}

// Multiplies a plane by a Q12 gain, or divides by it.
kernel void rz_gain(global int* work, Side side, uint plane, int gain, uint invert) {
  if (get_global_id(0) >= side.width) return;
  global int* sample = plane_row(work, side, plane, get_global_id(1)) + get_global_id(0);
  const long value = *sample;
  *sample = invert ? (value * 4096 + (value < 0 ? -gain : gain) / 2) / gain : (value * gain + 2048) >> 12;
}
