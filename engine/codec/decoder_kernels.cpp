// The decoder's vector form. It fetches each group's planes as one 64-bit word and transposes the words; the
// requantiser that it checks goes about it the other way round.
#include "codec/decoder_kernels.h"

#include <bit>
#include <cstring>

#include "codec/packet_lines.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "codec/decoder_kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#if HWY_TARGET != HWY_SCALAR
#include "codec/vector_ops-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {
namespace {

struct SubPackets {
  bool raw = false;
  ByteView flags, gclis, data, signs;
};

// Takes the next packet off the front of `rest`.
bool split_packet(const PrecinctSource& source, const PacketLines& lines, ByteView& rest, SubPackets& parts) {
  if (rest.size() <= PACKET_HEADER_BYTES) return false;
  const PacketLengths lengths = PacketLengths::from_bits(load_be<std::uint64_t>(rest.data()) >> 8);
  std::size_t flag_bits = 0;
  for (const PacketLine& line : lines) {
    if (source.header.mode(line.band).significance)
      flag_bits += source.format.layout.bands[line.band].sig_groups;
  }
  const std::size_t gclis_at = PACKET_HEADER_BYTES + (lengths.raw ? 0 : ceil_div(flag_bits, 8));
  const std::size_t data_at = gclis_at + lengths.gclis, signs_at = data_at + lengths.data;
  const std::size_t end = signs_at + (source.format.header.separate_signs() ? lengths.signs : 0);
  if (end > rest.size()) return false;
  parts = {lengths.raw, rest.first(gclis_at).subspan(PACKET_HEADER_BYTES),
           rest.subspan(gclis_at, lengths.gclis), rest.subspan(data_at, lengths.data),
           rest.first(end).subspan(signs_at)};
  rest = rest.subspan(end);
  return true;
}

// GCLIs

// What one byte of unary codes holds.
struct UnaryByte {
  std::uint64_t runs = 0;  // a byte for each zero: the ones before it
  std::uint8_t zeros = 0;
  std::uint8_t open_run = 0;    // the ones after the last zero
  std::uint8_t carry_mask = 0;  // all set when a run passes right through
};

constexpr std::array<UnaryByte, 256> UNARY_BYTES = [] {
  std::array<UnaryByte, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    UnaryByte& entry = table[byte];
    for (int bit = 7; bit >= 0; --bit) {
      if (byte >> bit & 1) {
        ++entry.open_run;
      } else {
        entry.runs |= std::uint64_t{std::exchange(entry.open_run, 0)} << (8 * entry.zeros++);
      }
    }
    entry.carry_mask = entry.zeros == 0 ? 0xFF : 0;
  }
  return table;
}();

// The next two write a byte for each code, and return how many there are; past `wanted` they stop.

HWY_NOINLINE std::size_t expand_unary(ByteView bytes, std::size_t wanted, std::uint8_t* codes) {
  constexpr unsigned TOO_LONG = 32;
  std::size_t count = 0;
  unsigned carry = 0, all_carries = 0;
  for (const std::uint8_t byte : bytes) {
    const UnaryByte entry = UNARY_BYTES[byte];
    store_le(codes + count, entry.runs + carry);
    count += entry.zeros;
    if (count >= wanted) break;
    carry = (carry & entry.carry_mask) + entry.open_run;
    all_carries |= carry;
  }
  return all_carries < TOO_LONG ? count : 0;
}

std::size_t expand_nibbles(ByteView bytes, std::size_t wanted, std::uint8_t* codes) {
  const std::size_t size = std::min(bytes.size(), ceil_div(wanted, 2));
  std::size_t i = 0;
  for (; i + LANES <= size; i += LANES) {
    const Vec16 pairs = load_widened(&bytes[i]);
    const Vec16 spread = (hn::ShiftRight<4>(pairs) | hn::ShiftLeft<8>(pairs)) & Set(U16, 0x0F0F);
    StoreU(BitCast(U8, spread), U8, codes + 2 * i);
  }
  for (; i < size; ++i) store_le<std::uint16_t>(codes + 2 * i, (bytes[i] >> 4 | bytes[i] << 8) & 0x0F0F);
  return 2 * size;
}

// Hands out a packet's codes line by line.
class CodeSupply {
 public:
  // The code of a group under a set significance flag.
  static constexpr std::uint8_t ABSENT = 0xFF;

  CodeSupply(const SubPackets& parts, std::size_t groups)
      : flags_(parts.flags.data()),
        available_((parts.raw ? expand_nibbles : expand_unary)(parts.gclis, groups, codes_.data())) {}

  bool overdrawn() const { return taken_ > available_; }

  const std::uint8_t* take(std::size_t groups) { return codes_.at(std::exchange(taken_, taken_ + groups)); }

  HWY_NOINLINE const std::uint8_t* take_flagged(std::size_t groups, std::size_t span) {
    std::size_t taken = taken_, flag = next_flag_;
    const std::uint8_t* const flags = flags_;
    for (std::size_t first = 0; first < groups; first += span, ++flag) {
      const std::uint64_t absent = -std::uint64_t{flags[flag / 8] >> (7 - flag % 8) & 1u};
      std::size_t i = 0;
      do {
        store_le(line_.at(first + i), load_le<std::uint64_t>(codes_.at(taken + i)) | absent);
      } while ((i += 8) < span);
      taken += std::min(span, groups - first) & ~absent;
    }
    taken_ = taken;
    next_flag_ = flag;
    return line_.data();
  }

 private:
  KernelBuffer<std::uint8_t> codes_, line_;
  const std::uint8_t* flags_;
  std::size_t available_, taken_ = 0, next_flag_ = 0;
};

// Byte lanes. An odd code steps down, an even one up, and one beyond the room below counts from the floor.
HWY_INLINE Vec8 apply_residual(Vec8 codes, Vec8 prediction, Vec8 gtli) {
  const Vec8 room = prediction - gtli, distance = AverageRound(codes, Zero(U8));
  const Vec8 near = IfThenElse(TestBit(codes, Set(U8, 1)), prediction - distance, prediction + distance);
  return IfThenElse(codes > room + room, gtli + codes, near);
}

// Fills the bands' GCLIs, and `nibbles` with the length of each slot's data. False for a GCLI above 15.
HWY_NOINLINE bool decode_gclis(const PrecinctSource& source, const PacketLines& lines,
                               const SubPackets& parts, PrecinctBands& bands, std::uint8_t* nibbles) {
  const CodestreamHeader& header = source.format.header;
  const Vec8 sign_nibbles = Set(U8, header.separate_signs() ? 0 : 1);
  const bool raw = parts.raw, absent_is_empty = header.Rm != 0;
  CodeSupply supply(parts, lines.groups());
  Vec8 deepest = Zero(U8);
  for (const PacketLine line : lines) {
    const bool flagged = !raw && source.header.mode(line.band).significance;
    const std::uint8_t* const codes =
        flagged ? supply.take_flagged(line.groups, header.Ss) : supply.take(line.groups);
    if (supply.overdrawn()) return false;
    const LineAbove above = source.line_above(bands, line.band, line.row);
    const Vec8 gtli = Set(U8, bands[line.band].gtli);
    std::uint8_t* const gclis = bands[line.band].gclis(line.row).data();
    for (std::size_t i = 0; i < line.slots; i += BYTE_LANES) {
      Vec8 gcli = LoadU(U8, codes + i);
      if (!raw) {
        const Vec8 prediction = above.gclis ? Max(LoadU(U8, above.gclis + i), Set(U8, above.floor)) : gtli;
        const Vec8 coded = above.gclis ? apply_residual(gcli, prediction, gtli) : gtli + gcli;
        gcli = IfThenElse(gcli == Set(U8, CodeSupply::ABSENT), absent_is_empty ? gtli : prediction, coded);
        deepest = Max(deepest, prediction);
      }
      gcli = IfThenElseZero(lanes_below(U8, i, line.groups), gcli);
      deepest = Max(deepest, gcli);
      StoreU(gcli, U8, gclis + i);
      const Vec8 planes = SaturatedSub(gcli, gtli);
      StoreU(planes + Min(planes, sign_nibbles), U8, nibbles + line.first_slot + i);
    }
  }
  return AllFalse(U8, deepest > Set(U8, MAX_LEVEL));
}

// Data

// The data sub-packet twice, the second time moved up by a nibble, so that every group starts on a byte.
class AlignedData {
 public:
  explicit AlignedData(ByteView data) {
    const std::size_t size = std::min(data.size(), MOST_BYTES);
    std::copy_n(data.data(), size, bytes_.data());
    for (std::size_t i = 0; i < size; i += BYTE_LANES) {
      const Vec16 here = BitCast(U16, Load(U8, bytes_.at(i))),
                  next = BitCast(U16, LoadU(U8, bytes_.at(i + 1)));
      const Vec16 moved = select_bits(Set(U16, 0xF0F0), hn::ShiftLeft<4>(here), hn::ShiftRight<4>(next));
      Store(BitCast(U8, moved), U8, bytes_.at(SECOND_COPY + i));
    }
  }

  static HWY_INLINE Vec16 offsets_of(Vec16 nibble_positions) {
    return hn::ShiftRight<1>(nibble_positions) | hn::ShiftLeft<15>(nibble_positions);
  }
  // Sixteen nibbles, the first on top.
  std::uint64_t word_at(std::size_t offset) const { return load_be<std::uint64_t>(bytes_.at(offset)); }

 private:
  static constexpr std::size_t MOST_BYTES = 8 * MAX_SLOTS, SECOND_COPY = 1 << 15;
  static_assert(MOST_BYTES < SECOND_COPY);

  KernelBuffer<std::uint8_t, SECOND_COPY + MOST_BYTES> bytes_;
};

// Multiplying four 16-bit lanes in a word by this adds each to those above it.
constexpr std::uint64_t EVERY_LANE = 0x0001'0001'0001'0001;

// Four 16-bit lanes, as the vector and the scalar loops pass them to each other.
using Quads = KernelBuffer<std::uint64_t, MAX_SLOTS / 4>;
HWY_INLINE Vec16 load_quads(const Quads& quads, std::size_t slot) {
  return BitCast(U16, Load(U64, quads.at(slot / 4)));
}
HWY_INLINE void store_quads(Vec16 lanes, Quads& quads, std::size_t slot) {
  Store(BitCast(U64, lanes), U64, quads.at(slot / 4));
}

// Fills `words` with the sixteen nibbles from each slot's start on. False when the data are too short.
HWY_NOINLINE bool fetch_words(ByteView data, const std::uint8_t* nibbles, std::size_t slots,
                              std::uint64_t* words) {
  const AlignedData aligned(data);
  Quads starts;
  for (std::size_t slot = 0; slot < slots; slot += LANES)
    store_quads(load_widened(nibbles + slot), starts, slot);
  std::uint64_t position = 0;
  for (std::size_t quad = 0; quad < slots / 4; ++quad) {
    const std::uint64_t ends = starts[quad] * EVERY_LANE;
    starts[quad] = (ends << 16) + position * EVERY_LANE;
    position += ends >> 48;
  }
  if (position > 2 * data.size()) return false;

  KernelBuffer<std::uint16_t> offsets;
  for (std::size_t slot = 0; slot < slots; slot += LANES) {
    Store(AlignedData::offsets_of(load_quads(starts, slot)), U16, offsets.at(slot));
  }
  for (std::size_t slot = 0; slot < slots; slot += 8) {
    HWY_UNROLL(8)
    for (std::size_t i = 0; i < 8; ++i) words[slot + i] = aligned.word_at(offsets[slot + i]);
  }
  return true;
}

// Each coefficient's sixteen bits from its group's word: left-aligned, with whatever followed below them.
HWY_INLINE Groups transpose_words(const std::uint64_t* words) {
  const Groups lowest_first = load_groups(reinterpret_cast<const std::uint16_t*>(words));
  Groups v = {lowest_first[3], lowest_first[2], lowest_first[1], lowest_first[0]};
  exchange_fields<8>(v[0], v[2]);
  exchange_fields<8>(v[1], v[3]);
  exchange_fields<2>(v[0], v[2]);
  exchange_fields<2>(v[1], v[3]);
  exchange_fields<4>(v[0], v[1]);
  exchange_fields<4>(v[2], v[3]);
  exchange_fields<1>(v[0], v[1]);
  exchange_fields<1>(v[2], v[3]);
  return v;
}

// The coefficients of the groups with these GCLIs.
template <bool SEPARATE_SIGNS>
HWY_INLINE Groups unpack(const std::uint64_t* words, Vec16 gclis, unsigned gtli) {
  const Vec16 place = POWERS_OF_TWO[gclis], coded_bits = Set(U16, MAGNITUDE_MASK >> gtli << gtli);
  const Vec16 sign_bit = IfThenElseZero(exceeds(gclis, Set(U16, gtli)), Set(U16, SIGN_BIT));
  Groups groups = transpose_words(words);
  HWY_UNROLL(4)
  for (Vec16& bits : groups) {
    bits = SEPARATE_SIGNS ? MulHigh(bits, place) & coded_bits
                          : OrAnd(MulHigh(bits + bits, place) & coded_bits, bits, sign_bit);
  }
  return groups;
}

// A last group may have coded more coefficients than the line has.
void drop_past_width(const PacketLine& line, BandCoefficients& band) {
  const auto codes = band.coefficients(line.row);
  for (std::size_t i = codes.size(); i % GROUP_SIZE != 0; ++i) codes.data()[i] = 0;
}

HWY_NOINLINE void decode_signed_data(const PacketLines& lines, const std::uint64_t* words,
                                     PrecinctBands& bands) {
  for (const PacketLine line : lines) {
    BandCoefficients& band = bands[line.band];
    const std::uint8_t *const gclis = band.gclis(line.row).data(), gtli = band.gtli;
    std::uint16_t* const codes = band.coefficients(line.row).data();
    for (std::size_t i = 0; i < line.slots; i += LANES) {
      store_groups(unpack<false>(words + line.first_slot + i, load_widened(gclis + i), gtli),
                   codes + i * GROUP_SIZE);
    }
    drop_past_width(line, band);
  }
}

// Separate signs

// Also counts each slot's non-zero magnitudes.
HWY_NOINLINE void decode_magnitudes(const PacketLines& lines, const std::uint64_t* words,
                                    const PrecinctBands& bands, GroupColumns& magnitudes, Quads& counts) {
  for (const PacketLine line : lines) {
    const std::uint8_t *const gclis = bands[line.band].gclis(line.row).data(), gtli = bands[line.band].gtli;
    for (std::size_t i = 0; i < line.slots; i += LANES) {
      const std::size_t slot = line.first_slot + i;
      const Groups groups = unpack<true>(words + slot, load_widened(gclis + i), gtli);
      Vec16 count = Zero(U16);
      HWY_UNROLL(4)
      for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
        Store(groups[k], U16, magnitudes[k].at(slot));
        count += Min(groups[k], Set(U16, 1));
      }
      store_quads(count, counts, slot);
    }
  }
}

// Four groups have at most sixteen signs. Each slot gets those of its quad in `windows`, and in place of its
// count how many of them come before its own. False when there are too few signs.
HWY_NOINLINE bool fetch_signs(ByteView signs, std::size_t slots, Quads& counts, Quads& windows) {
  KernelBuffer<std::uint8_t, MAX_SLOTS / 2> padded;
  std::copy_n(signs.data(), std::min(signs.size(), MAX_SLOTS / 2), padded.data());
  std::size_t position = 0;
  for (std::size_t quad = 0; quad < slots / 4; ++quad) {
    const std::uint64_t ends = counts[quad] * EVERY_LANE;
    counts[quad] = ends << 16;
    windows[quad] = (load_be<std::uint32_t>(padded.at(position / 8)) << position % 8 >> 16) * EVERY_LANE;
    position += ends >> 48;
  }
  return position <= 8 * signs.size();
}

HWY_NOINLINE bool decode_data_and_signs(const PacketLines& lines, const std::uint64_t* words, ByteView signs,
                                        PrecinctBands& bands) {
  GroupColumns magnitudes;
  Quads counts, windows;
  decode_magnitudes(lines, words, bands, magnitudes, counts);
  if (!fetch_signs(signs, lines.slots(), counts, windows)) return false;
  for (const PacketLine line : lines) {
    std::uint16_t* const codes = bands[line.band].coefficients(line.row).data();
    for (std::size_t i = 0; i < line.slots; i += LANES) {
      const std::size_t slot = line.first_slot + i;
      Vec16 next_on_top = load_quads(windows, slot) * POWERS_OF_TWO[load_quads(counts, slot)];
      Groups groups;
      HWY_UNROLL(4)
      for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
        const Vec16 magnitude = Load(U16, magnitudes[k].at(slot));
        const Vec16 taken = IfThenElseZero(exceeds(magnitude, Zero(U16)), next_on_top);
        groups[k] = OrAnd(magnitude, taken, Set(U16, SIGN_BIT));
        next_on_top += taken;
      }
      store_groups(groups, codes + i * GROUP_SIZE);
    }
    drop_past_width(line, bands[line.band]);
  }
  return true;
}

}  // namespace

bool decode_packets(const PrecinctSource& source, PrecinctBands& bands) {
  ByteView rest = source.bytes.first(source.end).subspan(source.first_packet);
  KernelBuffer<std::uint8_t> nibbles;
  KernelBuffer<std::uint64_t> words;
  for (const PacketInfo& info : source.format.layout.packets) {
    const PacketLines lines(source.format.layout, info);
    SubPackets parts;
    if (!lines.fit_kernels() || !split_packet(source, lines, rest, parts) ||
        !decode_gclis(source, lines, parts, bands, nibbles.data()) ||
        !fetch_words(parts.data, nibbles.data(), lines.slots(), words.data())) {
      return false;
    }
    if (!source.format.header.separate_signs()) {
      decode_signed_data(lines, words.data(), bands);
    } else if (!decode_data_and_signs(lines, words.data(), parts.signs, bands)) {
      return false;
    }
  }
  return true;
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#else

namespace vl::HWY_NAMESPACE {
bool decode_packets(const PrecinctSource&, PrecinctBands&) { return false; }
}  // namespace vl::HWY_NAMESPACE

#endif

#if HWY_ONCE
namespace vl {

HWY_EXPORT(decode_packets);

bool try_decode_packets(const PrecinctSource& source, PrecinctBands& bands) {
  return HWY_DYNAMIC_DISPATCH(decode_packets)(source, bands);
}

}  // namespace vl
#endif
