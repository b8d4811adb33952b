// A packet goes through several short loops over buffers that stay in the first-level cache: GCLIs,
// magnitudes, signs, reconstruction, conversion, and then the encoder's. The data are first sorted into four
// bit streams, one for each coefficient of a group; a magnitude is then just a field of its stream.
#include "transcode/requantizer_kernels.h"

#include <algorithm>
#include <cstdlib>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "transcode/requantizer_kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#if HWY_TARGET != HWY_SCALAR
#include "transcode/source_gclis-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {
namespace {

// Bit fields

// Where each slot's part of a stream lies, in bits.
struct Fields {
  FieldLengths lengths;
  SlotWords first_bits;

  // Once the lengths are known. Returns the stream's length.
  std::size_t place(std::size_t slots) { return lengths.place(slots, first_bits.data()); }
};

// Fetches the fields of one vector of slots, left-aligned and with whatever follows below them. The slots
// that share a shuffle's window always find theirs in a piece of the stream of that size.
class FieldFetcher {
 public:
  // Two bytes hold this much of a field wherever it starts.
  static constexpr unsigned SHORT_BITS = 9;

  HWY_INLINE explicit FieldFetcher(const std::uint16_t* first_bits) {
    HWY_UNROLL(4)
    for (std::size_t window = 0; window < window_starts_.size(); ++window)
      window_starts_[window] = first_bits[window * WINDOW_SLOTS] / 8;
    const Vec16 bits = Load(U16, first_bits);
    places_ = big_endian_places(hn::ShiftRight<3>(bits));
    to_top_ = POWERS_OF_TWO[bits & Set(U16, 7)];
  }

  HWY_INLINE Vec16 fetch_short(const std::uint8_t* stream) const {
    const Vec8 windows =
        load_windows(U8, [&](std::size_t window) { return stream + window_starts_[window]; });
    return BitCast(U16, pick_from_windows(windows, places_)) * to_top_;
  }

 private:
  static constexpr std::size_t WINDOW_SLOTS = WINDOW_BYTES / 2;

  std::array<std::size_t, LANES / WINDOW_SLOTS> window_starts_;  // in bytes
  Vec8 places_;
  Vec16 to_top_;
};

// Magnitudes

// Bit i of stream k is coefficient k's bit in the i-th nibble of the data.
using CoefficientStreams = std::array<KernelBuffer<std::uint8_t, 2 * MAX_SLOTS>, GROUP_SIZE>;

// Transposes each run of eight nibbles, which gives a byte to every stream.
HWY_INLINE void sort_vectors(const std::uint8_t* data, CoefficientStreams& streams, std::size_t at) {
  std::array<Vec8, 4> bytes{};
  hn::LoadInterleaved4(U8, data, bytes[0], bytes[1], bytes[2], bytes[3]);
  Groups v = {BitCast(U16, bytes[0]), BitCast(U16, bytes[2]), BitCast(U16, bytes[1]), BitCast(U16, bytes[3])};
  exchange_fields<4>(v[0], v[1]);
  exchange_fields<4>(v[2], v[3]);
  exchange_fields<2>(v[0], v[2]);
  exchange_fields<2>(v[1], v[3]);
  exchange_fields<1>(v[0], v[1]);
  exchange_fields<1>(v[2], v[3]);
  HWY_UNROLL(4)
  for (std::size_t k = 0; k < GROUP_SIZE; ++k) Store(BitCast(U8, v[k]), U8, streams[k].at(at));
}

HWY_NOINLINE void sort_into_streams(ByteView data, CoefficientStreams& streams) {
  constexpr std::size_t STEP = 4 * BYTE_LANES;
  std::size_t at = 0;
  for (; at + STEP <= data.size(); at += STEP) sort_vectors(&data[at], streams, at / 4);
  std::array<std::uint8_t, STEP> last{};
  std::ranges::copy(data.subspan(at), last.begin());
  sort_vectors(last.data(), streams, at / 4);
}

// The four fields of each slot. Long ones take a second fetch, for the bits that the first had no room for.
HWY_INLINE Groups fetch_fields(const CoefficientStreams& streams, const std::uint16_t* first_bits,
                               bool any_long) {
  const FieldFetcher fetcher(first_bits);
  Groups fields{};
  HWY_UNROLL(4)
  for (std::size_t k = 0; k < GROUP_SIZE; ++k) fields[k] = fetcher.fetch_short(streams[k].data());
  if (HWY_UNLIKELY(any_long)) {
    HWY_UNROLL(4)
    for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
      fields[k] |= hn::ShiftRight<8>(fetcher.fetch_short(streams[k].at(1)));
    }
  }
  return fields;
}

// With signs among the data, `values` get them too. Otherwise `fields`, which come placed in the streams, are
// left with their lengths in the sign sub-packet.
template <bool SEPARATE_SIGNS>
HWY_NOINLINE void fetch_magnitudes(const CoefficientStreams& streams, Fields& fields, PacketLine line,
                                   const BandCoefficients& band, GroupColumns& values) {
  const std::uint8_t* const gclis = band.gclis(line.row).data();
  const Vec16 above_gtli = Set(U16, 0xFFFF << band.gtli & 0xFFFF);
  const Vec16 deepest_short = Set(U16, band.gtli + FieldFetcher::SHORT_BITS - (SEPARATE_SIGNS ? 0 : 1));
  for (std::size_t i = 0; i < line.slots; i += LANES) {
    const std::size_t slot = line.first_slot + i;
    const Vec16 gcli = load_widened(gclis + i), to_gcli = POWERS_OF_TWO[gcli];
    const Groups bits =
        fetch_fields(streams, fields.first_bits.at(slot), !AllFalse(U16, exceeds(gcli, deepest_short)));
    Vec16 sign_count = Zero(U16);
    HWY_UNROLL(4)
    for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
      const Vec16 magnitude = MulHigh(SEPARATE_SIGNS ? bits[k] : bits[k] + bits[k], to_gcli) & above_gtli;
      // A stray sign on a zero does no harm: the quantiser drops it.
      Store(SEPARATE_SIGNS ? magnitude : OrAnd(magnitude, bits[k], Set(U16, SIGN_BIT)), U16,
            values[k].at(slot));
      sign_count += Min(magnitude, Set(U16, 1));
    }
    if (SEPARATE_SIGNS) store_narrowed(sign_count, fields.lengths.at(slot));
  }
}

// False when there are too few signs.
HWY_NOINLINE bool attach_signs(ByteView signs, Fields& fields, std::size_t slots, GroupColumns& values) {
  const std::size_t size = ceil_div(fields.place(slots), 8);
  if (size > signs.size()) return false;
  SlotBytes stream;
  std::copy_n(signs.data(), size, stream.data());
  for (std::size_t slot = 0; slot < slots; slot += LANES) {
    Vec16 field = FieldFetcher(fields.first_bits.at(slot)).fetch_short(stream.data());
    HWY_UNROLL(4)
    for (auto& column : values) {
      const Vec16 magnitude = Load(U16, column.at(slot));
      Store(OrAnd(magnitude, field, Set(U16, SIGN_BIT)), U16, column.at(slot));
      field = IfThenElse(magnitude == Zero(U16), field, field + field);
    }
  }
  return true;
}

// Fills `values` with the packet's coefficients as they were coded.
bool read_packet(const SourcePrecinct& source, SourcePacket& packet, const PacketLines& lines,
                 GroupColumns& values) {
  Fields fields;
  if (!read_gclis(source, packet, lines, fields.lengths)) return false;
  const std::size_t data_bytes = ceil_div(fields.place(lines.slots()), 2);
  if (data_bytes > packet.data.sub_packet().size()) return false;
  CoefficientStreams streams;
  sort_into_streams(packet.data.sub_packet().first(data_bytes), streams);

  const bool separate_signs = source.format().header.separate_signs();
  const auto fetch = separate_signs ? fetch_magnitudes<true> : fetch_magnitudes<false>;
  for (const PacketLine& line : lines) fetch(streams, fields, line, source.band(line.band), values);
  return !separate_signs || attach_signs(packet.signs.sub_packet(), fields, lines.slots(), values);
}

// Values

// Fills the bits below the truncation level. A magnitude is zero or at least a step, hence the minimum.
template <Quantizer QUANTIZER>
HWY_NOINLINE void reconstruct_line(PacketLine line, const BandCoefficients& band, GroupColumns& values) {
  const std::uint8_t* const gclis = band.gclis(line.row).data();
  const Vec16 gtli = Set(U16, band.gtli), half_step = Set(U16, 1 << band.gtli >> 1);
  for (std::size_t i = 0; i < line.slots; i += LANES) {
    const Vec16 copy_places = COPY_PLACES_BY_PLANES[SaturatedSub(load_widened(gclis + i), gtli)];
    HWY_UNROLL(4)
    for (auto& column : values) {
      const Vec16 code = Load(U16, column.at(line.first_slot + i)),
                  magnitude = code & Set(U16, MAGNITUDE_MASK);
      const Vec16 low_bits =
          QUANTIZER == Quantizer::UNIFORM ? MulHigh(magnitude, copy_places) : Min(magnitude, half_step);
      Store(code | low_bits, U16, column.at(line.first_slot + i));
    }
  }
}

// The sum of product and offset has 32 bits and more, of which only the second sixteen are wanted. They are
// exact whenever the result is in range, and as the conversion is monotonic the line's extremes tell that.
HWY_NOINLINE bool convert_line(const CoefficientConversion& conversion, PacketLine line,
                               GroupColumns& values) {
  const auto fraction_gain = Set(I16, static_cast<std::int16_t>(conversion.gain));  // may be negative
  const auto whole_gain = Set(I16, static_cast<std::int16_t>((conversion.gain + 0x8000) >> 16));
  const std::int64_t offset = std::int64_t{conversion.offsets[line.band]} + 0x8000;
  const auto whole_offset = Set(I16, static_cast<std::int16_t>(offset >> 16));
  const Vec16 carries_above = Set(U16, ~offset & 0xFFFF);
  auto least = Zero(I16), most = Zero(I16);
  for (auto& column : values) {
    for (std::size_t slot = line.first_slot; slot < line.first_slot + line.slots; slot += LANES) {
      const auto code = BitCast(I16, Load(U16, column.at(slot))), magnitude = code & Set(I16, MAGNITUDE_MASK);
      const auto value = IfThenElse(code < Zero(I16), Neg(magnitude), magnitude);
      least = Min(least, value);
      most = Max(most, value);
      const Vec16 carry = Min(SaturatedSub(BitCast(U16, value * fraction_gain), carries_above), Set(U16, 1));
      const auto result =
          value * whole_gain + MulHigh(value, fraction_gain) + whole_offset + BitCast(I16, carry);
      Store(OrAnd(BitCast(U16, Abs(result)), BitCast(U16, result), Set(U16, SIGN_BIT)), U16, column.at(slot));
    }
  }
  return conversion.apply(GetLane(MinOfLanes(I16, least)), line.band) >= -MAGNITUDE_MASK &&
         conversion.apply(GetLane(MaxOfLanes(I16, most)), line.band) <= MAGNITUDE_MASK;
}

// The last group may have coded more than the line holds, and a conversion's offset reaches empty slots.
void clear_past_width(PacketLine line, std::size_t width, GroupColumns& values) {
  for (std::size_t i = width / GROUP_SIZE / LANES * LANES; i < line.slots; i += LANES) {
    HWY_UNROLL(4)
    for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
      std::uint16_t* const lanes = values[k].at(line.first_slot + i);
      Store(IfThenElseZero(lanes_below(U16, i, (width + GROUP_SIZE - 1 - k) / GROUP_SIZE), Load(U16, lanes)),
            U16, lanes);
    }
  }
}

}  // namespace

bool requantize_packets(SourcePrecinct& source, const CoefficientConversion* conversion,
                        const PacketTarget& target, Bytes& out) {
  const auto& [header, layout] = source.format();
  const auto reconstruct = header.uniform_quantizer() ? reconstruct_line<Quantizer::UNIFORM>
                                                      : reconstruct_line<Quantizer::DEADZONE>;
  GroupColumns values;
  for (const PacketInfo& info : layout.packets) {
    const PacketLines lines(layout, info);
    SourcePacket packet = source.next_packet(info);
    if (!lines.fit_kernels() || !read_packet(source, packet, lines, values)) return false;
    for (const PacketLine& line : lines) {
      if (source.band(line.band).gtli > 0) reconstruct(line, source.band(line.band), values);
      if (conversion && !convert_line(*conversion, line, values)) return false;
      clear_past_width(line, layout.bands[line.band].width, values);
    }
    if (!try_encode_packet(values, lines, target, out)) return false;
  }
  return true;
}

bool decode_packet_gclis(const SourcePrecinct& source, SourcePacket& packet, const PacketInfo& info) {
  const PacketLines lines(source.format().layout, info);
  FieldLengths nibbles;
  return lines.fit_kernels() && read_gclis(source, packet, lines, nibbles);
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#else

namespace vl::HWY_NAMESPACE {
bool requantize_packets(SourcePrecinct&, const CoefficientConversion*, const PacketTarget&, Bytes&) {
  return false;
}
bool decode_packet_gclis(const SourcePrecinct&, SourcePacket&, const PacketInfo&) { return false; }
}  // namespace vl::HWY_NAMESPACE

#endif

#if HWY_ONCE
namespace vl {

HWY_EXPORT(requantize_packets);
HWY_EXPORT(decode_packet_gclis);

bool try_requantize_packets(SourcePrecinct& source, const CoefficientConversion* conversion,
                            const PacketTarget& target, Bytes& out) {
  return HWY_DYNAMIC_DISPATCH(requantize_packets)(source, conversion, target, out);
}

bool try_decode_packet_gclis(const SourcePrecinct& source, SourcePacket packet, const PacketInfo& info) {
  return HWY_DYNAMIC_DISPATCH(decode_packet_gclis)(source, packet, info);
}

}  // namespace vl
#endif
