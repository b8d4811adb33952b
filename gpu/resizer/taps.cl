// Resampling one output sample, for the resizer and the mixer alike.

// The mixer must give the CPU's samples exactly.
#pragma OPENCL FP_CONTRACT OFF

// A weighted sum, and the range of the samples with a positive weight. Keeping to it stops edges ringing.
typedef struct TapSum {
  float sum, lowest, highest;
} TapSum;

TapSum no_taps() { return (TapSum){0, INFINITY, -INFINITY}; }

void add_tap(TapSum* taps, float weight, float sample) {
  if (weight != 0) taps->sum += weight * sample;
  if (weight > 0) {
    taps->lowest = fmin(taps->lowest, sample);
    taps->highest = fmax(taps->highest, sample);
  }
}

float clamped_sum(TapSum taps) {
  return taps.lowest <= taps.highest ? clamp(taps.sum, taps.lowest, taps.highest) : taps.sum;
}

// `at` brought inside a line of `length` samples.
uint inside(long at, uint length) { return clamp(at, 0l, length - 1l); }

float resample_row(global const int* row, uint width, int first, global const float* weights, uint count) {
  TapSum taps = no_taps();
  for (uint t = 0; t < count; ++t) add_tap(&taps, weights[t], row[inside((long)first + t, width)]);
  return clamped_sum(taps);
}

float resample_column(global const float* column, uint width, uint height, int first,
                      global const float* weights, uint count) {
  TapSum taps = no_taps();
  for (uint t = 0; t < count; ++t) {
    add_tap(&taps, weights[t], column[inside((long)first + t, height) * width]);
  }
  return clamped_sum(taps);
}
