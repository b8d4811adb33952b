// The reversible 5/3 wavelet, both ways. Each direction of a line takes two passes, and the samples of one
// pass are independent: the serial kernels give a whole line to one work item, the others share it out.

// The source's or the target's side of the plan.
typedef struct Side {
  uint width, height, rows, plane_base, plane_stride, scratch;
} Side;

global int* plane_row(global int* work, Side side, uint plane, uint y) {
  return work + side.plane_base + plane * side.plane_stride + y * side.width;
}

// `length` samples and their two halves, each `stride` words from one element to the next.
typedef struct Line {
  global int *samples, *low, *high;
  uint length, stride;
} Line;

// What the high samples add to low sample i, and the even samples to odd sample i. Both ends are mirrored.
int update(Line line, uint i) {
  if (line.length < 2) return 0;
  const uint before = sub_sat(i, 1u), after = min(i, line.length / 2 - 1);
  return (line.high[before * line.stride] + line.high[after * line.stride] + 2) >> 2;
}

int prediction(Line line, uint i) {
  const uint after = 2 * i + 2 < line.length ? 2 * i + 2 : 2 * i;
  return (line.samples[2 * i * line.stride] + line.samples[after * line.stride]) >> 1;
}

// Does pairs first, first + step… of one pass.
void lift(Line line, bool forward, uint pass, uint first, uint step) {
  const bool even = forward == (pass == 1);
  const uint pairs = (line.length + even) / 2;
  for (uint i = first; i < pairs; i += step) {
    global int* sample = line.samples + (2 * i + !even) * line.stride;
    global int* coefficient = (even ? line.low : line.high) + i * line.stride;
    const int change = even ? update(line, i) : -prediction(line, i);
    if (forward) {
      *coefficient = *sample + change;
    } else {
      *sample = *coefficient - change;
    }
  }
}

#define ROW_PARAMETERS global int *work, global const Band *bands, global const Comp *comps, Side side
#define ROW_ARGUMENTS work, bands, comps, side

// Level 1 to nlx of a precinct row's vertical low-pass line, coarsest first; level 0 is its high-pass line.
// The lines between the levels take turns in two scratch rows.
Line row_line(ROW_PARAMETERS, uint component, uint row, uint level) {
  const Comp comp = comps[component];
  const Band high = bands[comp.first + (level == 0 ? comp.nlx + 2 : level)];
  const Band lowest = bands[comp.first + (level == 0 ? comp.nlx + 1 : 0)];
  global int* scratch = work + side.scratch + (component * side.rows + row) * 2 * side.width;

  Line line = {scratch + level % 2 * side.width, scratch + (level + 1) % 2 * side.width,
               work + high.base + row * high.width, lowest.width + high.width, 1};
  for (uint below = 1; below < level; ++below) line.length += bands[comp.first + below].width;
  if (level <= 1) line.low = work + lowest.base + row * lowest.width;
  if (level == 0) line.samples = work + comp.vh + row * side.width;
  if (level == comp.nlx) line.samples = work + comp.vl + row * side.width;
  return line;
}

uint level_at(uint step, uint nlx, bool forward) { return forward ? nlx - step : step; }

void transform_row_alone(ROW_PARAMETERS, bool forward) {
  const uint row = get_global_id(0), component = get_global_id(1), nlx = comps[component].nlx;
  if (row >= side.rows) return;
  for (uint step = 0; step <= nlx; ++step) {
    const Line line = row_line(ROW_ARGUMENTS, component, row, level_at(step, nlx, forward));
    for (uint pass = 0; pass < 2; ++pass) lift(line, forward, pass, 0, 1);
  }
}

void transform_row_together(ROW_PARAMETERS, bool forward) {
  const uint row = get_group_id(0), component = get_group_id(1), nlx = comps[component].nlx;
  for (uint pass = 0; pass < 2 * (nlx + 1); ++pass) {
    const Line line = row_line(ROW_ARGUMENTS, component, row, level_at(pass / 2, nlx, forward));
    lift(line, forward, pass % 2, get_local_id(0), get_local_size(0));
    barrier(CLK_GLOBAL_MEM_FENCE);
  }
}

kernel void rz_idwt_h(ROW_PARAMETERS) { transform_row_alone(ROW_ARGUMENTS, false); }
kernel void rz_fdwt_h(ROW_PARAMETERS) { transform_row_alone(ROW_ARGUMENTS, true); }
kernel void rz_idwt_h2(ROW_PARAMETERS) { transform_row_together(ROW_ARGUMENTS, false); }
kernel void rz_fdwt_h2(ROW_PARAMETERS) { transform_row_together(ROW_ARGUMENTS, true); }

#define COLUMN_PARAMETERS global int *work, global const Comp *comps, global const uint *plane_of, Side side
#define COLUMN_ARGUMENTS work, comps, plane_of, side

// The grid is column by share of the column's pairs by component.
void transform_column(COLUMN_PARAMETERS, bool forward, uint pass) {
  const uint x = get_global_id(0), component = get_global_id(2);
  if (x >= side.width) return;
  const Line line = {plane_row(work, side, plane_of[component], 0) + x, work + comps[component].vl + x,
                     work + comps[component].vh + x, side.height, side.width};
  lift(line, forward, pass, get_global_id(1), get_global_size(1));
  // The last precinct of an odd height has a high-pass row that stands for nothing.
  if (forward && side.height % 2 && get_global_id(1) == 0) line.high[side.height / 2 * line.stride] = 0;
}

kernel void rz_idwt_v(COLUMN_PARAMETERS) {
  for (uint pass = 0; pass < 2; ++pass) transform_column(COLUMN_ARGUMENTS, false, pass);
}
kernel void rz_fdwt_v2(COLUMN_PARAMETERS) {
  for (uint pass = 0; pass < 2; ++pass) transform_column(COLUMN_ARGUMENTS, true, pass);
}
kernel void rz_idwt_v2(COLUMN_PARAMETERS, uint pass) { transform_column(COLUMN_ARGUMENTS, false, pass); }
kernel void rz_fdwt_v3(COLUMN_PARAMETERS, uint pass) { transform_column(COLUMN_ARGUMENTS, true, pass); }
