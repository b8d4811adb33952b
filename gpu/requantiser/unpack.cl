// Reads source packets, for the requantiser and the resizer alike. One work-group takes one packet, LANES
// code groups at a time; each lane finds its group's bits by a prefix sum over the lanes before it.

#define LANES 32

// The sizes of the buffers, and how a frame's groups fall into precincts.
typedef struct Params {
  uint groups, segs, pkts, fs, gpp, spp, input_bytes, table_entries;
} Params;

typedef struct Source {
  global const uchar* input;
  global const uchar* og;
  global const VlgSeg* segs;
  global const ushort* seglocal;
  global const ushort* tables;
  global const uint* toff;
  Params params;
} Source;

// A kernel that reads packets begins its parameters with these, and builds its Source from them.
#define SOURCE_PARAMETERS                                                                                  \
  global const uchar *input, global const uchar *og, global const VlgSeg *segs, global const VlgPkt *pkts, \
      global const ushort *seglocal, global const ushort *tables, global const uint *toff, Params params,  \
      global uint *err
#define SOURCE_ARGUMENTS input, og, segs, seglocal, tables, toff, params

// How far a packet has been read: the same in every lane, but for `errors`.
typedef struct Reading {
  uint data_bits, sign_bits, errors;
} Reading;

typedef struct CodeGroup {
  VlgSeg segment;
  uint first;  // its first coefficient's place in the band line
  uint count;  // coefficients inside the band; 0 in a lane beyond the packet's end
  uint magnitude[4];
  bool negative[4];
} CodeGroup;

typedef struct Scan {
  uint before, total;
} Scan;

// Every lane of the work-group must call this.
Scan scan_lanes(local uint* slots, uint value) {
  const uint lane = get_local_id(0);
  slots[lane] = value;
  barrier(CLK_LOCAL_MEM_FENCE);
  Scan scan = {0, 0};
  for (uint i = 0; i < LANES; ++i) {
    scan.before += i < lane ? slots[i] : 0;
    scan.total += slots[i];
  }
  barrier(CLK_LOCAL_MEM_FENCE);
  return scan;
}

// Up to 64 bits, most significant first. Bits beyond the input are 0.
ulong read_bits(const Source* source, ulong at, uint count) {
  if (count == 0 || at / 8 >= source->params.input_bytes) return 0;
  global const uchar* bytes = source->input + at / 8;  // followed by a zero tail
  ulong window = 0;
  for (uint i = 0; i < 8; ++i) window = window << 8 | bytes[i];
  window = window << at % 8 | bytes[8] >> (8 - at % 8);
  return window >> (64 - count);
}

// Gathers bit 4k of `nibbles` into bit k.
uint gather_nibbles(ulong nibbles) {
  nibbles &= 0x1111111111111111ul;
  nibbles = (nibbles | nibbles >> 3) & 0x0303030303030303ul;
  nibbles = (nibbles | nibbles >> 6) & 0x000F000F000F000Ful;
  nibbles = (nibbles | nibbles >> 12) & 0x000000FF000000FFul;
  return (nibbles | nibbles >> 24) & 0xFFFF;
}

// Finds the segment of group `index` of the frame. A group that the records do not cover gets count 0.
CodeGroup locate_group(const Source* source, uint index) {
  const Params params = source->params;
  CodeGroup group = {{0}};
  if (index >= params.groups) return group;
  const ulong segment = (ulong)(index / params.gpp) * params.spp + source->seglocal[index % params.gpp];
  if (segment >= params.segs) return group;
  group.segment = source->segs[segment];
  group.first = 4 * (index - group.segment.group_start);
  group.count = min(sub_sat(group.segment.width, group.first), 4u);
  return group;
}

uint dequantise(const Source* source, uint gtli, uint gcli, uint truncated) {
  if (gtli == 0 || truncated == 0) return truncated;
  return source->tables[min(source->toff[16 * gtli + gcli] + truncated, source->params.table_entries - 1)];
}

// Reads and reconstructs the group that this lane takes of the LANES from `chunk` on. Every lane must call
// it.
CodeGroup unpack_group(const Source* source, const VlgPkt* packet, uint chunk, Reading* reading,
                       local uint* slots) {
  const uint in_packet = chunk + get_local_id(0);
  const uint index = packet->group_start + in_packet;
  CodeGroup group = locate_group(source, in_packet < packet->group_count ? index : UINT_MAX);
  const uint gcli = group.count ? source->og[index] : 0;
  if (gcli > 15) reading->errors |= VLG_ERR_SOURCE_GCLI;
  const uint planes = gcli > 15 ? 0 : sub_sat(gcli, group.segment.gtli);

  // Data: a nibble of signs unless they have their own sub-packet, then a nibble for each plane.
  const uint data_bits = planes ? 4 * planes + (source->params.fs ? 0 : 4) : 0;
  const Scan data = scan_lanes(slots, data_bits);
  const ulong nibbles = read_bits(source, packet->data_bit + reading->data_bits + data.before, data_bits);
  reading->data_bits += data.total;

  uint truncated[4], nonzero = 0;
  for (uint j = 0; j < 4; ++j) {
    const uint column = gather_nibbles(nibbles >> (3 - j));
    truncated[j] = column & ((1u << planes) - 1);
    group.negative[j] = column >> planes;
    nonzero += truncated[j] != 0;
  }

  // Separate signs: one for each magnitude that is not 0, even for those beyond the band's end.
  const uint sign_bits = source->params.fs ? nonzero : 0;
  const Scan signs = scan_lanes(slots, sign_bits);
  const uint sign_run = read_bits(source, packet->sign_bit + reading->sign_bits + signs.before, sign_bits);
  reading->sign_bits += signs.total;

  for (uint j = 0, left = sign_bits; j < 4; ++j) {
    if (left && truncated[j]) group.negative[j] = sign_run >> --left & 1;
    group.magnitude[j] = j < group.count ? dequantise(source, group.segment.gtli, gcli, truncated[j]) : 0;
  }
  return group;
}

void report_errors(global uint* err, const VlgPkt* packet, Reading reading) {
  if (reading.data_bits > packet->data_avail) reading.errors |= VLG_ERR_DATA_OVERRUN;
  if (reading.sign_bits > packet->sign_avail) reading.errors |= VLG_ERR_SIGN_OVERRUN;
  if (reading.errors) atomic_or(err, reading.errors);
}
