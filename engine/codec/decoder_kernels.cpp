// The decoder's vector form. It fetches each group's planes as one word and then transposes the words; the
// requantiser that it checks goes about it the other way round.
#include "codec/decoder_kernels.h"

#include <algorithm>

#include "codec/packet_lines.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "codec/decoder_kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#if HWY_TARGET != HWY_SCALAR
#include "codec/decoder_gclis-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {
namespace {

// Takes the next packet off the front of `rest`.
bool split_packet(const PrecinctSource& source, const PacketLines& lines, ByteView& rest, SubPackets& parts) {
  if (rest.size() <= PACKET_HEADER_BYTES) return false;
  const PacketLengths lengths = PacketLengths::from_bits(load_be<std::uint64_t>(rest.data()) >> 8);
  std::size_t flag_bits = 0;
  for (const PacketLine& line : lines) {
    if (source.header.mode(line.band).significance) {
      flag_bits += source.format.layout.bands[line.band].sig_groups;
    }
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

// Data

// A sub-packet that can be read past its end, and where each slot's part of it lies: in nibbles for the
// data, in bits for the signs.
struct Stream {
  KernelBuffer<std::uint8_t, 8 * MAX_SLOTS> bytes;
  FieldLengths lengths;
  KernelBuffer<std::uint16_t> starts;

  // Once the lengths are known. False when the sub-packet is too short for them.
  bool open(ByteView sub_packet, std::size_t slots, std::size_t units_in_byte) {
    const std::size_t size = ceil_div(lengths.place(slots, starts.data()), units_in_byte);
    if (size > sub_packet.size()) return false;
    std::copy_n(sub_packet.data(), size, bytes.data());
    return true;
  }
};

HWY_INLINE Vec16 load_starts(decltype(U16) d, const std::uint16_t* from) { return Load(d, from); }

template <typename D>
HWY_INLINE hn::Vec<D> load_starts(D d, const std::uint16_t* from) {
  const hn::Rebind<hwy::MakeNarrow<hn::TFromD<D>>, D> narrower;
  if constexpr (sizeof(hn::TFromD<D>) == 4) {
    return PromoteTo(d, Load(narrower, from));
  } else {
    return PromoteTo(d, load_starts(narrower, from));
  }
}

// The groups from `slot` on, each at the top of a lane of `d`, with whatever follows it below. No group may
// be longer than a lane, so those of a window lie in one piece of the stream of that size.
template <typename D>
HWY_INLINE Vec16 fetch_groups(D d, const Stream& data, std::size_t slot) {
  constexpr std::size_t WINDOW_SLOTS = WINDOW_BYTES / sizeof(hn::TFromD<D>);
  const std::uint16_t* const first = data.starts.at(slot);
  const auto starts = load_starts(d, first);
  const Vec8 places = big_endian_places(hn::ShiftRight<1>(starts));
  const auto window_at = [&](std::size_t window) { return data.bytes.at(first[window * WINDOW_SLOTS] / 2); };
  const auto byte_later = [&](std::size_t window) { return window_at(window) + 1; };
  const auto words = BitCast(d, pick_from_windows(load_windows(U8, window_at), places));
  const auto later = BitCast(d, pick_from_windows(load_windows(U8, byte_later), places));
  return BitCast(
      U16, IfThenElse(TestBit(starts, Set(d, 1)), hn::ShiftLeft<4>(words) | hn::ShiftRight<4>(later), words));
}

// In what follows, vector j holds nibbles 4j to 4j + 3 of each group.

HWY_INLINE Groups fetch_two_words(const Stream& data, std::size_t slot) {
  const Vec16 earlier = fetch_groups(U32, data, slot), later = fetch_groups(U32, data, slot + LANES / 2);
  return {ConcatOdd(U16, later, earlier), ConcatEven(U16, later, earlier), Zero(U16), Zero(U16)};
}

HWY_INLINE Groups fetch_four_words(const Stream& data, std::size_t slot) {
  HWY_ALIGN std::uint16_t words[4 * LANES];
  HWY_UNROLL(4)
  for (std::size_t i = 0; i < LANES; i += LANES / 4)
    Store(fetch_groups(U64, data, slot + i), U16, words + 4 * i);
  const Groups last_first = load_groups(words);
  return {last_first[3], last_first[2], last_first[1], last_first[0]};
}

// To a vector for each coefficient, with its first bit on top.
HWY_INLINE Groups transpose(Groups v) {
  exchange_fields<4>(v[0], v[1]);
  exchange_fields<4>(v[2], v[3]);
  exchange_fields<1>(v[0], v[1]);
  exchange_fields<1>(v[2], v[3]);
  exchange_fields<8>(v[0], v[2]);
  exchange_fields<8>(v[1], v[3]);
  exchange_fields<2>(v[0], v[2]);
  exchange_fields<2>(v[1], v[3]);
  return v;
}

// The same for groups of one word. A multiplication lines up a coefficient's four bits, and its other
// products neither collide nor get as high.
HWY_INLINE Groups transpose(Vec16 word) {
  Groups columns{};
  HWY_UNROLL(4)
  for (std::size_t k = 0; k < GROUP_SIZE; ++k)
    columns[k] = (word & Set(U16, 0x8888 >> k)) * Set(U16, 0x0249 << k);
  return columns;
}

// Reads one line's coefficients, a vector of groups at a time.
template <bool SEPARATE_SIGNS>
class LineUnpacker {
 public:
  HWY_INLINE LineUnpacker(const Stream& data, const PacketLine& line, const BandCoefficients& band)
      : data_(data),
        gclis_(band.gclis(line.row).data()),
        first_slot_(line.first_slot),
        gtli_(Set(U16, band.gtli)),
        coded_bits_(Set(U16, MAGNITUDE_MASK >> band.gtli << band.gtli)) {}

  HWY_INLINE Groups unpack(std::size_t first_group) const {
    const Vec16 gclis = load_widened(gclis_ + first_group), place = POWERS_OF_TWO[gclis];
    Groups groups = fetch_columns(first_slot_ + first_group, gclis);
    const Vec16 sign_bit = IfThenElseZero(exceeds(gclis, gtli_), Set(U16, SIGN_BIT));
    HWY_UNROLL(4)
    for (Vec16& bits : groups) {
      const Vec16 magnitude = MulHigh(SEPARATE_SIGNS ? bits : bits + bits, place) & coded_bits_;
      bits = SEPARATE_SIGNS ? magnitude : OrAnd(magnitude, bits, sign_bit);
    }
    return groups;
  }

 private:
  // The narrowest lanes that hold all the vector's groups are the quickest.
  HWY_INLINE Groups fetch_columns(std::size_t slot, Vec16 gclis) const {
    const Vec16 nibbles = SaturatedSub(SEPARATE_SIGNS ? gclis : gclis + Set(U16, 1), gtli_);
    if (AllFalse(U16, exceeds(nibbles, Set(U16, 4)))) return transpose(fetch_groups(U16, data_, slot));
    if (AllFalse(U16, exceeds(nibbles, Set(U16, 8)))) return transpose(fetch_two_words(data_, slot));
    return transpose(fetch_four_words(data_, slot));
  }

  const Stream& data_;
  const std::uint8_t* gclis_;
  std::size_t first_slot_;
  Vec16 gtli_, coded_bits_;
};

// A last group may have coded more coefficients than the line has.
void drop_past_width(const PacketLine& line, BandCoefficients& band) {
  const auto codes = band.coefficients(line.row);
  for (std::size_t i = codes.size(); i % GROUP_SIZE != 0; ++i) codes.data()[i] = 0;
}

HWY_NOINLINE void decode_signed_data(const PacketLines& lines, const Stream& data, PrecinctBands& bands) {
  for (const PacketLine line : lines) {
    const LineUnpacker<false> unpacker(data, line, bands[line.band]);
    std::uint16_t* const codes = bands[line.band].coefficients(line.row).data();
    for (std::size_t i = 0; i < line.slots; i += LANES) {
      store_groups(unpacker.unpack(i), codes + i * GROUP_SIZE);
    }
    drop_past_width(line, bands[line.band]);
  }
}

// Separate signs

HWY_NOINLINE void decode_magnitudes(const PacketLines& lines, const Stream& data, const PrecinctBands& bands,
                                    GroupColumns& magnitudes, FieldLengths& sign_counts) {
  for (const PacketLine line : lines) {
    const LineUnpacker<true> unpacker(data, line, bands[line.band]);
    for (std::size_t i = 0; i < line.slots; i += LANES) {
      const Groups groups = unpacker.unpack(i);
      Vec16 count = Zero(U16);
      HWY_UNROLL(4)
      for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
        Store(groups[k], U16, magnitudes[k].at(line.first_slot + i));
        count += Min(groups[k], Set(U16, 1));
      }
      store_narrowed(count, sign_counts.at(line.first_slot + i));
    }
  }
}

// Each slot's signs, the first on top. Those of a whole vector fit 16 bytes, once they start on a byte.
HWY_INLINE Vec16 fetch_signs(const Stream& signs, std::size_t slot) {
  static_assert(LANES * GROUP_SIZE <= 128);
  const std::uint16_t first = signs.starts[slot];
  const std::uint8_t* const from = signs.bytes.at(first / 8);
  const Vec8 here = LoadDup128(U8, from), next = LoadDup128(U8, from + 1);
  const Vec8 aligned =
      ShiftLeftSame(here, first % 8) | ShiftRightSame(hn::ShiftRight<1>(next), 7 - first % 8);
  const Vec16 bit = Load(U16, signs.starts.at(slot)) - Set(U16, first), byte = hn::ShiftRight<3>(bit);
  return TableLookupBytes(aligned, hn::ShiftLeft<8>(byte) + byte + Set(U16, 1)) *
         POWERS_OF_TWO[bit & Set(U16, 7)];
}

HWY_NOINLINE bool decode_data_and_signs(const PacketLines& lines, const Stream& data, ByteView sign_bytes,
                                        PrecinctBands& bands) {
  GroupColumns magnitudes;
  Stream signs;
  decode_magnitudes(lines, data, bands, magnitudes, signs.lengths);
  if (!signs.open(sign_bytes, lines.slots(), 8)) return false;
  for (const PacketLine line : lines) {
    std::uint16_t* const codes = bands[line.band].coefficients(line.row).data();
    for (std::size_t i = 0; i < line.slots; i += LANES) {
      Vec16 next_on_top = fetch_signs(signs, line.first_slot + i);
      Groups groups{};
      HWY_UNROLL(4)
      for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
        const Vec16 magnitude = Load(U16, magnitudes[k].at(line.first_slot + i));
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
  Stream data;
  for (const PacketInfo& info : source.format.layout.packets) {
    const PacketLines lines(source.format.layout, info);
    SubPackets parts;
    if (!lines.fit_kernels() || !split_packet(source, lines, rest, parts) ||
        !decode_gclis(source, lines, parts, bands, data.lengths) ||
        !data.open(parts.data, lines.slots(), 2)) {
      return false;
    }
    if (!source.format.header.separate_signs()) {
      decode_signed_data(lines, data, bands);
    } else if (!decode_data_and_signs(lines, data, parts.signs, bands)) {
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
