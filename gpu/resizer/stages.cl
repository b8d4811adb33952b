// The resizer's first, middle and last stage: packets to bands, resampling, and bands to quantised codes.

kernel void rz_unpack(SOURCE_PARAMETERS, global int* work, uint work_ints, uint fq) {
  local uint slots[LANES];
  const Source source = {SOURCE_ARGUMENTS};
  const VlgPkt packet = pkts[get_group_id(0)];
  Reading reading = {0};
  for (uint chunk = 0; chunk < min(packet.group_count, params.groups); chunk += LANES) {
    const CodeGroup group = unpack_group(&source, &packet, chunk, &reading, slots);
    const ulong at = (ulong)group.segment.pad0 + group.first;
    for (uint j = 0; j < group.count && at + j < work_ints; ++j) {
      work[at + j] = (group.negative[j] ? -group.magnitude[j] : group.magnitude[j]) << fq;
    }
  }
  report_errors(err, &packet, reading);
}

// One Bayer channel, which lives in `plane`: first along its rows into `tmp`, then down the columns.
kernel void rz_rs_h(global int* work, Side from, Side to, uint plane, uint channel, global float* tmp,
                    global const int* lox, global const float* wx, uint kx) {
  const uint x = get_global_id(0), y = get_global_id(1), list = channel * to.width + x;
  if (x >= to.width) return;
  tmp[y * to.width + x] =
      resample_row(plane_row(work, from, plane, y), from.width, lox[list], wx + list * kx, kx);
}

kernel void rz_rs_v(global int* work, Side from, Side to, uint plane, uint channel, global const float* tmp,
                    global const int* loy, global const float* wy, uint ky) {
  const uint x = get_global_id(0), y = get_global_id(1), list = channel * to.height + y;
  if (x >= to.width) return;
  plane_row(work, to, plane, y)[x] =
      convert_int_sat_rte(resample_column(tmp + x, to.width, from.height, loy[list], wy + list * ky, ky));
}

#define RESIZER_GRAIN 21

// One code group of one band row.
kernel void rz_quant(global const int* work, Band band, global ushort* q, global uchar* gc, uint fq,
                     global uint* err) {
  const uint group = get_global_id(0), row = get_global_id(1);
  if (group >= band.gwidth) return;
  const uint at = row * band.width + 4 * group, count = min(band.width - 4 * group, 4u);
  global const int* coefficients = work + band.base + at;

  uint magnitude[4] = {0}, errors = 0;
  for (uint j = 0; j < count; ++j) {
    magnitude[j] = min((abs(coefficients[j]) + (1u << fq >> 1)) >> fq, 0x7FFFu);
  }
  gc[band.gbase + row * band.gwidth + group] = quantise_group(magnitude, band.gtli, RESIZER_GRAIN, &errors);
  for (uint j = 0; j < count; ++j) {
    q[band.qbase + at + j] = magnitude[j] | (magnitude[j] != 0 && coefficients[j] < 0 ? 0x8000 : 0);
  }
  if (errors) atomic_or(err, VLG_ERR_OVERFLOW);
}
