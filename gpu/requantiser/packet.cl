// k_packet: requantises one packet per work-group, and writes its sub-packets in one pass.

// One packet's part of an output stream. Lanes share words, so words are cleared first and then ORed into.
typedef struct Stream {
  global uint* words;
  uint room;  // words from there to the end of the buffer
  uint bits;  // written so far: the same in every lane
} Stream;

Stream open_stream(global uint* buffer, uint size, uint first_word) {
  const Stream stream = {buffer + min(first_word, size), sub_sat(size, first_word), 0};
  return stream;
}

// Clears the words that `more` bits will newly touch, and returns where those bits begin.
uint extend_stream(Stream* stream, uint more) {
  const uint start = stream->bits;
  stream->bits += more;
  const uint end = min((stream->bits + 31) / 32, stream->room);
  for (uint word = (start + 31) / 32 + get_local_id(0); word < end; word += LANES) stream->words[word] = 0;
  return start;
}

typedef struct Bits {
  ulong value;
  uint count;  // at most 64
} Bits;

void write_bits(const Stream* stream, uint at, Bits bits) {
  while (bits.count > 0 && at / 32 < stream->room) {
    const uint free = 32 - at % 32, taken = min(bits.count, free);
    bits.count -= taken;
    const uint piece = bits.value >> bits.count & ((1ul << taken) - 1);
    atomic_or(&stream->words[at / 32], piece << (free - taken));
    at += taken;
  }
}

// Spreads bit k of a 16-bit value to bit 4k.
ulong spread_to_nibbles(ulong value) {
  value = (value | value << 24) & 0x000000FF000000FFul;
  value = (value | value << 12) & 0x000F000F000F000Ful;
  value = (value | value << 6) & 0x0303030303030303ul;
  return (value | value << 3) & 0x1111111111111111ul;
}

// The level change of a change of file type: a Q16 gain and offset on the signed coefficients.
void convert_group(CodeGroup* group, uint gain) {
  for (uint j = 0; j < group->count; ++j) {
    const long scaled = (long)group->magnitude[j] * gain;
    const long value = ((group->negative[j] ? -scaled : scaled) + as_int(group->segment.pad1) + 0x8000) >> 16;
    group->magnitude[j] = abs(value);
    group->negative[j] = value < 0;
  }
}

// What one quantised code group adds to each stream.
typedef struct GroupCode {
  Bits unary, raw, data, signs;
} GroupCode;

GroupCode encode_group(const CodeGroup* group, uint gcli, bool separate_signs) {
  GroupCode code = {{0}};
  if (group->count == 0) return code;
  const uint gtli = group->segment.G, planes = sub_sat(gcli, gtli);
  code.unary = (Bits){(2ul << planes) - 2, planes + 1};
  code.raw = (Bits){gcli, 4};
  if (planes == 0) return code;

  code.data.count = 4 * planes + (separate_signs ? 0 : 4);
  for (uint j = 0; j < 4; ++j) {
    const uint steps = (group->magnitude[j] & 0x7FFF) >> gtli;
    const uint sign = steps != 0 && group->negative[j];
    code.data.value |= spread_to_nibbles(separate_signs ? steps : sign << planes | steps) << (3 - j);
    if (separate_signs && steps != 0) code.signs = (Bits){code.signs.value << 1 | sign, code.signs.count + 1};
  }
  return code;
}

kernel void k_packet(SOURCE_PARAMETERS, global uint4* pktout, global uint* gout, global uint* rout,
                     global uint* dout, global uint* sout, uint gout_words, uint dout_words,
                     uint sout_words) {
  local uint slots[LANES];
  const Source source = {SOURCE_ARGUMENTS};
  const VlgPkt packet = pkts[get_group_id(0)];
  Reading reading = {0};
  Stream unary = open_stream(gout, gout_words, packet.gw0), raw = open_stream(rout, gout_words, packet.gw0);
  Stream data = open_stream(dout, dout_words, packet.dw0), signs = open_stream(sout, sout_words, packet.sw0);

  const uint groups = min(packet.group_count, params.groups);
  for (uint chunk = 0; chunk < groups; chunk += LANES) {
    CodeGroup group = unpack_group(&source, &packet, chunk, &reading, slots);
    if (packet.pad != 0) convert_group(&group, packet.pad);
    // A GCLI above 15 is an error already; the limit keeps the packet inside its reserved words.
    const uint gcli =
        min(quantise_group(group.magnitude, group.segment.G, group.segment.pad0, &reading.errors), 15u);
    const GroupCode code = encode_group(&group, gcli, params.fs != 0);

    // Three sums in one word: at most 512 unary bits (10 bits), 2048 data bits (12) and 128 signs (8).
    const Scan scan = scan_lanes(slots, code.unary.count | code.data.count << 10 | code.signs.count << 22);
    const uint unary_at = extend_stream(&unary, scan.total & 0x3FF) + (scan.before & 0x3FF);
    const uint data_at = extend_stream(&data, scan.total >> 10 & 0xFFF) + (scan.before >> 10 & 0xFFF);
    const uint signs_at = extend_stream(&signs, scan.total >> 22) + (scan.before >> 22);
    const uint raw_at = extend_stream(&raw, 4 * min(groups - chunk, (uint)LANES)) + 4 * get_local_id(0);
    barrier(CLK_GLOBAL_MEM_FENCE);

    write_bits(&unary, unary_at, code.unary);
    write_bits(&raw, raw_at, code.raw);
    write_bits(&data, data_at, code.data);
    write_bits(&signs, signs_at, code.signs);
    barrier(CLK_GLOBAL_MEM_FENCE);
  }

  report_errors(err, &packet, reading);
  if (get_local_id(0) == 0) {
    const uint4 bytes = ((uint4)(unary.bits, data.bits, signs.bits, raw.bits) + 7) / 8;
    pktout[get_group_id(0)] = (uint4)(min(bytes.x, bytes.w), bytes.y, bytes.z, (uint)(bytes.w < bytes.x));
  }
}
