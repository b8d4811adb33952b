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

// A sub-packet that can be read past its end, and where each slot's part of it starts.
struct Stream {
  KernelBuffer<std::uint8_t, 8 * MAX_SLOTS> bytes;
  KernelBuffer<std::uint16_t> starts;

  // False when the sub-packet is shorter than `size`.
  bool fill(ByteView sub_packet, std::size_t size) {
    if (size > sub_packet.size()) return false;
    std::copy_n(sub_packet.data(), size, bytes.data());
    return true;
  }
};

// Starts are counted in nibbles.
HWY_NOINLINE bool open_data(ByteView data, const std::uint8_t* nibbles, std::size_t slots, Stream& stream) {
  RunningSum position;
  for (std::size_t slot = 0; slot < slots; slot += LANES) {
    Store(position.add(load_widened(nibbles + slot)), U16, stream.starts.at(slot));
  }
  return stream.fill(data, ceil_div(position.total(), 2));
}

// In what follows, vector j holds nibbles 4j to 4j + 3 of each group, and whatever follows a group's last.

// Four bytes hold this many nibbles, wherever they start.
constexpr unsigned SHALLOW_NIBBLES = 7;

// Half a vector of shallow groups, each at the top of a 32-bit lane. A block is the four groups in 16 bytes.
HWY_INLINE Vec16 fetch_half(const Stream& data, std::size_t slot) {
  alignas(16) static constexpr std::uint32_t LOW_BYTE_OF_LANE[] = {0, 0x04040404, 0x08080808, 0x0C0C0C0C};
  const std::uint16_t* const first = data.starts.at(slot);
  const Vec8 blocks = load_blocks(U8, [&](std::size_t block) { return data.bytes.at(first[4 * block] / 2); });
  const Vec32 starts = PromoteTo(U32, Load(hn::Half<decltype(U16)>(), first)),
              bytes = hn::ShiftRight<1>(starts);
  const Vec32 in_block = TableLookupBytes(bytes - hn::Broadcast<0>(bytes), LoadDup128(U32, LOW_BYTE_OF_LANE));
  const Vec32 words = TableLookupBytes(blocks, in_block + Set(U32, 0x00010203));  // big-endian
  return BitCast(U16, IfThenElse(TestBit(starts, Set(U32, 1)), hn::ShiftLeft<4>(words), words));
}

HWY_INLINE Groups fetch_shallow(const Stream& data, std::size_t slot) {
  const Vec16 earlier = fetch_half(data, slot), later = fetch_half(data, slot + LANES / 2);
  return {ConcatOdd(U16, later, earlier), ConcatEven(U16, later, earlier), Zero(U16), Zero(U16)};
}

HWY_INLINE Groups fetch_deep(const Stream& data, std::size_t slot) {
  HWY_ALIGN std::uint8_t words[8 * LANES];
  for (std::size_t lane = 0; lane < LANES; ++lane) {
    const std::size_t start = data.starts[slot + lane], skipped = start % 2 * 4;
    const std::uint8_t* const first = data.bytes.at(start / 2);
    store_le(words + 8 * lane, load_be<std::uint64_t>(first) << skipped | first[8] >> (8 - skipped));
  }
  const Groups last_first = load_groups(reinterpret_cast<const std::uint16_t*>(words));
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
    const bool shallow =
        AllFalse(U16, exceeds(gclis, gtli_ + Set(U16, SHALLOW_NIBBLES - (SEPARATE_SIGNS ? 0 : 1))));
    const std::size_t slot = first_slot_ + first_group;
    Groups groups = shallow ? transpose(fetch_shallow(data_, slot)) : transpose(fetch_deep(data_, slot));
    const Vec16 sign_bit = IfThenElseZero(exceeds(gclis, gtli_), Set(U16, SIGN_BIT));
    HWY_UNROLL(4)
    for (Vec16& bits : groups) {
      const Vec16 magnitude = MulHigh(SEPARATE_SIGNS ? bits : bits + bits, place) & coded_bits_;
      bits = SEPARATE_SIGNS ? magnitude : OrAnd(magnitude, bits, sign_bit);
    }
    return groups;
  }

 private:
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

// Also sets the starts of `signs`, counted in bits, and returns the number of signs.
HWY_NOINLINE std::size_t decode_magnitudes(const PacketLines& lines, const Stream& data,
                                           const PrecinctBands& bands, GroupColumns& magnitudes,
                                           Stream& signs) {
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
      Store(count, U16, signs.starts.at(line.first_slot + i));
    }
  }
  RunningSum position;
  for (std::size_t slot = 0, end = lines.slots(); slot < end; slot += LANES) {
    Store(position.add(Load(U16, signs.starts.at(slot))), U16, signs.starts.at(slot));
  }
  return position.total();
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
  if (!signs.fill(sign_bytes, ceil_div(decode_magnitudes(lines, data, bands, magnitudes, signs), 8))) {
    return false;
  }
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
  KernelBuffer<std::uint8_t> nibbles;
  Stream data;
  for (const PacketInfo& info : source.format.layout.packets) {
    const PacketLines lines(source.format.layout, info);
    SubPackets parts;
    if (!lines.fit_kernels() || !split_packet(source, lines, rest, parts) ||
        !decode_gclis(source, lines, parts, bands, nibbles.data()) ||
        !open_data(parts.data, nibbles.data(), lines.slots(), data)) {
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
