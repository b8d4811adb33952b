#include "codec/encoder_kernels.h"

#include "codec/precinct.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "codec/encoder_kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#if HWY_TARGET != HWY_SCALAR
#include "codec/code_queue-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {
namespace {

// A packet after quantisation, slot by slot.
struct QuantizedPacket {
  GroupColumns steps;  // the magnitude in steps of 2^gtli, under its sign; a zero has no sign
  KernelBuffer<std::uint16_t> gclis;
  KernelBuffer<std::uint16_t> planes;
  // The first slots of the vectors that have any planes. Fine bands leave many without, and those no steps.
  KernelBuffer<std::uint16_t, MAX_SLOTS / LANES> coded;
  std::size_t coded_count = 0;

  std::span<const std::uint16_t> coded_vectors(std::size_t from = 0) const {
    return {coded.at(from), coded.at(coded_count)};
  }
};

HWY_INLINE Groups load_columns(const GroupColumns& columns, std::size_t slot) {
  return {Load(U16, columns[0].at(slot)), Load(U16, columns[1].at(slot)), Load(U16, columns[2].at(slot)),
          Load(U16, columns[3].at(slot))};
}

// Quantising

// The uniform quantiser scales by 1 - 2^-(planes + 1) and rounds. A multiply-high by this factor gives the
// result in half steps, exactly; rounding is then an average with zero.
HWY_INLINE Vec16 half_step_factor(Vec16 planes, unsigned gtli) {
  static constexpr WordTable SCALE_BY_PLANES([](unsigned n) { return n == 0 ? 0 : 0x10000 - (0x8000 >> n); });
  return ShiftRightSame(SCALE_BY_PLANES[planes], gtli - 1);
}

// The greatest magnitude that is not kept as grain.
HWY_INLINE Vec16 below_grain_of(GroupTarget target) {
  return Set(U16, ceil_div(target.grain << target.gtli, 32) - 1);
}

// ROUNDS is the uniform quantiser; without it, low bits are cut off.
template <bool ROUNDS>
HWY_INLINE void find_gclis(const GroupColumns& values, PacketLine line, GroupTarget target,
                           QuantizedPacket& out) {
  const Vec16 gtli = Set(U16, target.gtli), below_grain = below_grain_of(target);
  std::size_t coded_count = out.coded_count;
  for (std::size_t slot = line.first_slot, end = slot + line.slots; slot < end; slot += LANES) {
    Vec16 largest = Zero(U16);
    HWY_UNROLL(4)
    for (const Vec16 code : load_columns(values, slot))
      largest = Max(largest, code & Set(U16, MAGNITUDE_MASK));
    Vec16 gcli = bit_length(largest);
    if (ROUNDS) gcli = IfThenElse(exceeds(largest, below_grain), Max(gcli, gtli + Set(U16, 1)), gcli);
    Store(gcli, U16, out.gclis.at(slot));
    Store(SaturatedSub(gcli, gtli), U16, out.planes.at(slot));
    out.coded[coded_count] = slot;
    coded_count += !AllFalse(U16, exceeds(gcli, gtli));
  }
  out.coded_count = coded_count;
}

template <bool ROUNDS>
void quantize_line(const GroupColumns& values, const PacketLine& line, GroupTarget target,
                   QuantizedPacket& out) {
  const std::size_t coded_before = out.coded_count;
  find_gclis<ROUNDS>(values, line, target, out);
  const Vec16 zero = Zero(U16), one = Set(U16, 1), sign_bit = Set(U16, SIGN_BIT),
              below_grain = below_grain_of(target);
  for (const std::size_t slot : out.coded_vectors(coded_before)) {
    const Vec16 factor = ROUNDS ? half_step_factor(Load(U16, out.planes.at(slot)), target.gtli) : zero;
    HWY_UNROLL(4)
    for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
      const Vec16 code = Load(U16, values[k].at(slot)), magnitude = AndNot(sign_bit, code);
      Vec16 steps =
          ROUNDS ? AverageRound(MulHigh(magnitude, factor), zero) : ShiftRightSame(magnitude, target.gtli);
      // With two planes or more, grain rounds to a step by itself, so this needs no condition.
      if (ROUNDS) steps = IfThenElse(exceeds(magnitude, below_grain), Max(steps, one), steps);
      Store(IfThenElseZero(exceeds(steps, zero), OrAnd(steps, code, sign_bit)), U16, out.steps[k].at(slot));
    }
  }
}

// The GCLI sub-packet

std::size_t total_planes(const QuantizedPacket& packet) {
  Vec16 sums = Zero(U16);
  for (const std::size_t slot : packet.coded_vectors()) sums += Load(U16, packet.planes.at(slot));
  return GetLane(SumOfLanes(U16, sums));
}

HWY_NOINLINE std::size_t write_gclis(const QuantizedPacket& packet, const PacketLines& lines, bool raw,
                                     std::uint8_t* out) {
  static constexpr WordTable UNARY_CODES([](unsigned ones) { return (2u << ones) - 2; });
  KernelBuffer<std::uint64_t, MAX_SLOTS / 2> entries;
  CodeQueue queue(entries.data());
  for (const PacketLine& line : lines) {
    for (std::size_t i = 0, groups = line.groups, first = line.first_slot; i < groups; i += LANES) {
      const Mask16 present = lanes_below(U16, i, groups);
      if (raw) {
        queue.push(Load(U16, packet.gclis.at(first + i)), IfThenElseZero(present, Set(U16, 4)));
      } else {
        const Vec16 planes = Load(U16, packet.planes.at(first + i));
        queue.push(UNARY_CODES[planes], IfThenElseZero(present, planes + Set(U16, 1)));
      }
    }
  }
  queue.compact();
  queue.compact();
  return queue.write_to(out);
}

// The data sub-packet

// From a vector for each coefficient to a vector for each four planes, the most significant four first. A
// plane is a nibble with the first coefficient's bit on top.
HWY_INLINE Groups to_plane_words(Groups v) {
  exchange_fields<2>(v[0], v[2]);
  exchange_fields<2>(v[1], v[3]);
  exchange_fields<8>(v[0], v[2]);
  exchange_fields<8>(v[1], v[3]);
  exchange_fields<1>(v[0], v[1]);
  exchange_fields<1>(v[2], v[3]);
  exchange_fields<4>(v[0], v[1]);
  exchange_fields<4>(v[2], v[3]);
  return v;
}

// Groups of up to four nibbles have one word, in which a coefficient has every fourth bit.
HWY_INLINE Vec16 to_plane_word(const Groups& v) {
  static constexpr WordTable SPREAD(
      [](unsigned n) { return (n & 1) | (n & 2) << 3 | (n & 4) << 6 | (n & 8) << 9; });
  return Or3(hn::ShiftLeft<3>(SPREAD[v[0]]), hn::ShiftLeft<2>(SPREAD[v[1]]), hn::ShiftLeft<1>(SPREAD[v[2]])) |
         SPREAD[v[3]];
}

// Two groups of up to this many nibbles make one code.
constexpr unsigned SHALLOW_NIBBLES = CodeQueue::MAX_CODE_BITS / 8;

HWY_INLINE void push_shallow_groups(const Groups& values, Vec16 nibbles, CodeQueue& queue) {
  const Groups words = to_plane_words(values);
  // Whole groups in 32-bit lanes: of the four groups in 64 bits, `odd` gets 1 and 3, `even` 0 and 2.
  Vec32 odd = BitCast(U32, words[2]), even = BitCast(U32, words[3]);
  exchange_fields<16>(odd, even);
  const Vec64 odds = BitCast(U64, odd), evens = BitCast(U64, even), low_half = Set(U64, 0xFFFFFFFF);
  const Vec64 lengths = BitCast(U64, hn::ShiftLeft<2>(nibbles)), low_word = Set(U64, 0xFFFF);
  queue.push(
      join({evens & low_half, lengths & low_word}, {odds & low_half, hn::ShiftRight<16>(lengths) & low_word}),
      join({hn::ShiftRight<32>(evens), hn::ShiftRight<32>(lengths) & low_word},
           {hn::ShiftRight<32>(odds), hn::ShiftRight<48>(lengths)}));
}

// Each group in a 64-bit lane, as its upper and lower 32 bits: the queue joins them again wherever they fit.
HWY_INLINE void push_deep_groups(const Groups& values, Vec16 nibbles, CodeQueue& queue) {
  constexpr std::size_t GROUP_LANES = hn::MaxLanes(U64);
  const Groups words = to_plane_words(values);
  HWY_ALIGN std::uint16_t groups[LANES * GROUP_SIZE], lengths[LANES];
  store_groups({words[3], words[2], words[1], words[0]}, groups);  // four words a group, the last first
  Store(hn::ShiftLeft<2>(nibbles), U16, lengths);
  const hn::Rebind<std::uint32_t, decltype(U64)> wider;
  const hn::Rebind<std::uint16_t, decltype(U64)> length_lanes;
  const Vec64 low_half = Set(U64, 0xFFFFFFFF), half_bits = Set(U64, 32);
  for (std::size_t first = 0; first < LANES; first += GROUP_LANES) {
    const Vec64 bits = BitCast(U64, Load(U16, groups + first * GROUP_SIZE));
    const Vec64 length = PromoteTo(U64, PromoteTo(wider, Load(length_lanes, lengths + first)));
    queue.push({hn::ShiftRight<32>(bits), Max(length, half_bits) - half_bits},
               {bits & low_half, Min(length, half_bits)});
  }
}

template <bool SEPARATE_SIGNS>
HWY_NOINLINE std::size_t write_data(const QuantizedPacket& packet, std::uint8_t* out) {
  KernelBuffer<std::uint64_t, 2 * MAX_SLOTS> entries;
  CodeQueue queue(entries.data());
  for (const std::size_t slot : packet.coded_vectors()) {
    Groups values = load_columns(packet.steps, slot);
    const Vec16 planes = Load(U16, packet.planes.at(slot));
    // Signs among the data are just one more plane, above the others.
    const Vec16 sign_place = POWERS_OF_TWO[planes];
    const Vec16 nibbles = SEPARATE_SIGNS ? planes : planes + Min(planes, Set(U16, 1));
    HWY_UNROLL(4)
    for (Vec16& value : values) {
      const Vec16 negative = BitCast(U16, BroadcastSignBit(BitCast(I16, value)));
      value &= Set(U16, MAGNITUDE_MASK);
      if (!SEPARATE_SIGNS) value = OrAnd(value, negative, sign_place);
    }
    if (AllFalse(U16, exceeds(nibbles, Set(U16, 4)))) {
      queue.push(to_plane_word(values), hn::ShiftLeft<2>(nibbles));
    } else if (AllFalse(U16, exceeds(nibbles, Set(U16, SHALLOW_NIBBLES)))) {
      push_shallow_groups(values, nibbles, queue);
    } else {
      push_deep_groups(values, nibbles, queue);
    }
  }
  queue.compact();
  return queue.write_to(out);
}

// The sign sub-packet

HWY_NOINLINE std::size_t write_signs(const QuantizedPacket& packet, std::uint8_t* out) {
  KernelBuffer<std::uint64_t, MAX_SLOTS / 4> entries;
  CodeQueue queue(entries.data());
  for (const std::size_t slot : packet.coded_vectors()) {
    Vec16 signs = Zero(U16), count = Zero(U16);
    HWY_UNROLL(4)
    for (const Vec16 value : load_columns(packet.steps, slot)) {
      const Mask16 is_zero = value == Zero(U16);
      signs += IfThenZeroElse(is_zero, signs + hn::ShiftRight<15>(value));
      count += Min(value, Set(U16, 1));
    }
    queue.push(signs, count);
  }
  queue.compact();
  queue.compact();
  return queue.write_to(out);
}

// Stores the line as a decoder will find it: unary codes cannot tell GCLIs below the truncation level.
void keep_line(const QuantizedPacket& packet, const PacketLine& line, bool raw, BandCoefficients& band) {
  const Vec16 least_gcli = Set(U16, raw ? 0 : band.gtli), step = Set(U16, 1 << band.gtli);
  std::uint8_t* const gclis = band.gclis(line.row).data();
  std::uint16_t* const coefficients = band.coefficients(line.row).data();
  for (std::size_t i = 0, groups = line.groups, first = line.first_slot; i < groups; i += LANES) {
    store_narrowed(Max(Load(U16, packet.gclis.at(first + i)), least_gcli), gclis + i);
    const Mask16 coded = exceeds(Load(U16, packet.planes.at(first + i)), Zero(U16));
    Groups codes = load_columns(packet.steps, first + i);
    HWY_UNROLL(4)
    for (Vec16& code : codes) code = IfThenElseZero(coded, OrAnd(code * step, code, Set(U16, SIGN_BIT)));
    store_groups(codes, coefficients + i * GROUP_SIZE);
  }
}

// Returns whether the GCLIs are raw.
bool append_packet(const QuantizedPacket& packet, const PacketLines& lines, bool separate_signs, Bytes& out) {
  const std::size_t groups = lines.groups(), planes = total_planes(packet);
  PacketHeader header{.raw = prefers_raw_gclis(groups, groups + planes)};
  // Beside its planes, a group takes at most a nibble each for its GCLI and its signs.
  const std::size_t start = out.size(), most_bytes = planes / 2 + groups + 3;
  out.resize(start + PACKET_HEADER_BYTES + most_bytes + CodeQueue::OVERSHOOT);
  std::uint8_t* next = &out[start + PACKET_HEADER_BYTES];
  next += header.gcli_bytes = write_gclis(packet, lines, header.raw, next);
  next += header.data_bytes = (separate_signs ? write_data<true> : write_data<false>)(packet, next);
  if (separate_signs) next += header.sign_bytes = write_signs(packet, next);
  store_packet_header(&out[start], header);
  out.resize(next - out.data());
  return header.raw;
}

}  // namespace

bool encode_packet(const GroupColumns& values, const PacketLines& lines, const PacketTarget& target,
                   Bytes& out) {
  if (target.quantizer == Quantizer::UNIFORM_NEAREST) return false;
  QuantizedPacket packet;
  for (const PacketLine& line : lines) {
    const GroupTarget rule =
        group_target(target.format.layout.bands[line.band], target.pair, target.quantizer);
    if (rule.gtli == MAX_LEVEL) return false;  // keeping grain could overflow
    const bool rounds = rule.quantizer == Quantizer::UNIFORM && rule.gtli > 0;
    (rounds ? quantize_line<true> : quantize_line<false>)(values, line, rule, packet);
    if (target.kept) (*target.kept)[line.band].gtli = rule.gtli;
  }
  const bool raw = append_packet(packet, lines, target.format.header.separate_signs(), out);
  if (target.kept) {
    for (const PacketLine& line : lines) keep_line(packet, line, raw, (*target.kept)[line.band]);
  }
  return true;
}

bool encode_packets(const PrecinctBands& source, const PacketTarget& target, Bytes& out) {
  GroupColumns values;
  for (const PacketInfo& info : target.format.layout.packets) {
    const PacketLines lines(target.format.layout, info);
    if (!lines.fit_kernels()) return false;
    for (const PacketLine line : lines) {
      const BandCoefficients& band = source[line.band];
      if (band.gtli != 0 || band.overflowed) return false;
      const std::uint16_t* const coefficients = band.coefficients(line.row).data();
      for (std::size_t i = 0; i < line.slots; i += LANES) {
        const Groups groups = load_groups(coefficients + i * GROUP_SIZE);
        HWY_UNROLL(4)
        for (std::size_t k = 0; k < GROUP_SIZE; ++k) Store(groups[k], U16, values[k].at(line.first_slot + i));
      }
    }
    if (!encode_packet(values, lines, target, out)) return false;
  }
  return true;
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#else

namespace vl::HWY_NAMESPACE {
bool encode_packet(const GroupColumns&, const PacketLines&, const PacketTarget&, Bytes&) { return false; }
bool encode_packets(const PrecinctBands&, const PacketTarget&, Bytes&) { return false; }
}  // namespace vl::HWY_NAMESPACE

#endif

#if HWY_ONCE
namespace vl {

HWY_EXPORT(encode_packet);
HWY_EXPORT(encode_packets);

bool try_encode_packet(const GroupColumns& values, const PacketLines& lines, const PacketTarget& target,
                       Bytes& out) {
  return HWY_DYNAMIC_DISPATCH(encode_packet)(values, lines, target, out);
}

bool try_encode_packets(const PrecinctBands& source, const PacketTarget& target, Bytes& out) {
  return HWY_DYNAMIC_DISPATCH(encode_packets)(source, target, out);
}

}  // namespace vl
#endif
