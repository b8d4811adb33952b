// Resamples, mixes and lifts four planes. The grid is column by row by plane. Every sum adds its terms in the
// order that the engine's own code does, so that the samples come out the same.

#define LIFT_TAPS 21
#define LIFT_REACH 10

kernel void mx_rs_h(global const int* src, global const int* lox, global const float* wx, global float* tmp,
                    MXP p) {
  const uint x = get_global_id(0), y = get_global_id(1), plane = get_global_id(2);
  if (x >= p.dw) return;
  const uint list = plane * p.dw + x, row = plane * p.sh + y;
  tmp[row * p.dw + x] = resample_row(src + row * p.sw, p.sw, lox[list], wx + list * p.kx, p.kx);
}

kernel void mx_rs_v(global const float* tmp, global const int* loy, global const float* wy, global float* res,
                    MXP p) {
  const uint x = get_global_id(0), y = get_global_id(1), plane = get_global_id(2);
  if (x >= p.dw) return;
  const uint list = plane * p.dh + y;
  const float value =
      resample_column(tmp + plane * p.sh * p.dw + x, p.dw, p.sh, loy[list], wy + list * p.ky, p.ky);
  res[list * p.dw + x] = convert_int_sat(round(value));
}

kernel void mx_mix(global const float* res, global const float* bank, global float* acc, MXP p) {
  const long x = get_global_id(0), y = get_global_id(1);
  const uint plane = get_global_id(2);
  if (x >= p.dw) return;
  global const float* weight = bank + plane * 4 * 25;
  float sum = 0;
  for (uint from = 0; from < 4; ++from) {
    for (int dy = -2; dy <= 2; ++dy) {
      global const float* row = res + (from * p.dh + inside(y + dy, p.dh)) * p.dw;
      for (int dx = -2; dx <= 2; ++dx, ++weight) {
        if (*weight != 0) sum += *weight * row[inside(x + dx, p.dw)];
      }
    }
  }
  acc[(plane * p.dh + y) * p.dw + x] = sum;
}

// `lh` has LIFT_REACH more rows above and below each plane, which repeat its edge rows.
kernel void mx_lift_h(global const float* acc, global const float* taps, global float* lh, MXP p) {
  const long x = get_global_id(0), y = get_global_id(1);
  const uint plane = get_global_id(2);
  if (x >= p.dw) return;
  global const float* row = acc + (plane * p.dh + inside(y - LIFT_REACH, p.dh)) * p.dw;
  float sum = 0;
  for (int i = 0; i < LIFT_TAPS; ++i) sum += taps[i] * row[inside(x + i - LIFT_REACH, p.dw)];
  lh[(plane * (p.dh + 2 * LIFT_REACH) + y) * p.dw + x] = sum;
}

kernel void mx_lift_v(global const float* acc, global const float* taps, global const float* lh,
                      global int* out, MXP p) {
  const uint x = get_global_id(0), y = get_global_id(1), plane = get_global_id(2);
  if (x >= p.dw) return;
  global const float* column = lh + (plane * (p.dh + 2 * LIFT_REACH) + y) * p.dw + x;
  float low_pass = 0;
  for (int i = 0; i < LIFT_TAPS; ++i) low_pass += taps[i] * column[i * p.dw];
  const uint at = (plane * p.dh + y) * p.dw + x;
  out[at] = convert_int_sat(round((1 - p.beta) * acc[at] + p.beta * low_pass));
}
