// The requantiser's vector form of reading a packet's GCLIs. Here a lane is a byte.
#if defined(VL_TRANSCODE_SOURCE_GCLIS_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef VL_TRANSCODE_SOURCE_GCLIS_INL_H
#undef VL_TRANSCODE_SOURCE_GCLIS_INL_H
#else
#define VL_TRANSCODE_SOURCE_GCLIS_INL_H
#endif

#include <algorithm>
#include <cstring>

#include "codec/packet_lines.h"
#include "codec/vector_ops-inl.h"
#include "transcode/source_precinct.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {

using SlotBytes = KernelBuffer<std::uint8_t>;
using SlotWords = KernelBuffer<std::uint16_t>;

inline constexpr std::uint64_t EVERY_BYTE = 0x0101'0101'0101'0101;

// For each value of a byte, where its zero bits are: a byte for each, counted from the top bit.
struct ZeroPlaces {
  std::array<std::uint64_t, 256> places{};
  std::array<std::uint8_t, 256> counts{};
};

inline constexpr ZeroPlaces ZERO_PLACES = [] {
  ZeroPlaces table;
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (std::uint64_t place = 0; place < 8; ++place) {
      if ((byte << place & 0x80) == 0) table.places[byte] |= place << (8 * table.counts[byte]++);
    }
  }
  return table;
}();

#if HWY_TARGET == HWY_AVX3_DL
// The zero bits of eight bytes, lane 8i + k for bit k of byte i counted from its top: the order of the
// stream. A mask takes byte i's bits from its bottom, so each byte is reversed first.
HWY_INLINE hn::Mask<decltype(U8)> zero_bits_top_first(std::uint64_t bytes) {
  static_assert(BYTE_LANES == 64);
  std::uint64_t zeros = ~bytes;
  zeros = (zeros >> 1 & 0x5555'5555'5555'5555) | (zeros & 0x5555'5555'5555'5555) << 1;
  zeros = (zeros >> 2 & 0x3333'3333'3333'3333) | (zeros & 0x3333'3333'3333'3333) << 2;
  zeros = (zeros >> 4 & 0x0F0F'0F0F'0F0F'0F0F) | (zeros & 0x0F0F'0F0F'0F0F'0F0F) << 4;
  std::uint8_t mask_bits[sizeof zeros];
  store_le(mask_bits, zeros);
  return LoadMaskBits(U8, mask_bits);
}
#endif

// A unary code is the gap between two zeros. Their places are kept modulo 256, which is safe because reading
// stops at a word of ones, so that no gap reaches 128. Returns the number of codes, stopping past `wanted`.
HWY_NOINLINE inline std::size_t read_unary_codes(ByteView bytes, std::size_t wanted, SlotBytes& codes) {
  SlotBytes zeros;
  zeros[0] = 0xFF;  // a zero just before the first bit
  std::uint8_t* next = zeros.at(1);
  const auto note_zeros = [&](std::size_t word, std::size_t i) {
    const std::uint8_t byte = bytes[word + i];
    store_le(next, ZERO_PLACES.places[byte] + 8 * word % 256 * EVERY_BYTE + 8 * i * EVERY_BYTE);
    next += ZERO_PLACES.counts[byte];
  };
  for (std::size_t word = 0; word < bytes.size() && next <= zeros.at(wanted); word += 8) {
    if (word + 8 > bytes.size()) {
      for (std::size_t i = 0; word + i < bytes.size(); ++i) note_zeros(word, i);
    } else if (const auto bits = load_le<std::uint64_t>(&bytes[word]); bits != UINT64_MAX) {
#if HWY_TARGET == HWY_AVX3_DL  // compresses bytes in one instruction
      // A lane for each bit of the word, the one at `word * 8` first. The store reaches at most a vector past
      // the place for code `wanted`, inside the buffer's slack.
      const auto zero = zero_bits_top_first(bits);
      StoreU(Compress(Iota(U8, static_cast<std::uint8_t>(8 * word)), zero), U8, next);
      next += CountTrue(U8, zero);
#else
      HWY_UNROLL(8)
      for (std::size_t i = 0; i < 8; ++i) note_zeros(word, i);
#endif
    } else {
      break;
    }
  }
  const std::size_t count = next - zeros.at(1);
  for (std::size_t i = 0; i < count; i += BYTE_LANES) {
    Store(LoadU(U8, zeros.at(i + 1)) - Load(U8, zeros.at(i)) - Set(U8, 1), U8, codes.at(i));
  }
  return count;
}

inline std::size_t read_raw_codes(ByteView bytes, std::size_t wanted, SlotBytes& codes) {
  SlotBytes packed;
  const std::size_t size = std::min(bytes.size(), ceil_div(wanted, 2));
  std::copy_n(bytes.data(), size, packed.data());
  for (std::size_t i = 0; i < size; i += BYTE_LANES) {
    const Vec8 pairs = Load(U8, packed.at(i));
    hn::StoreInterleaved2(hn::ShiftRight<4>(pairs), pairs & Set(U8, 15), U8, codes.at(2 * i));
  }
  return 2 * size;
}

// Stands in for the code that a flagged group does not have.
inline constexpr std::uint8_t FLAGGED = 0x80;

// Copies a line's codes to `spread`, leaving room for the flagged groups. Returns how many codes that took.
HWY_NOINLINE inline std::size_t spread_codes(const std::uint8_t* codes, std::size_t groups, std::size_t span,
                                             BitCursor& flags, std::uint8_t* spread) {
  static constexpr std::array<std::uint64_t, 32> NO_CODES = [] {
    std::array<std::uint64_t, 32> words;
    words.fill(FLAGGED * EVERY_BYTE);
    return words;
  }();
  std::size_t used = 0, first = 0;
  while (first < groups) {
    const unsigned batch = std::min<std::size_t>(ceil_div(groups - first, span), 32);
    std::uint32_t bits = flags.read(batch) << (32 - batch);
    for (unsigned left = batch; left > 0; --left, first += span, bits <<= 1) {
      const bool flagged = bits >> 31;
      const void* from = flagged ? static_cast<const void*>(NO_CODES.data()) : codes + used;
      if (span <= 8) {  // the usual span, at a size that needs no call
        std::memcpy(spread + first, from, 8);
      } else {
        std::memcpy(spread + first, from, span);
      }
      used += flagged ? 0 : std::min(span, groups - first);
    }
  }
  return used;
}

// The result is meaningless for a prediction above 15, but is then above 15 too.
HWY_INLINE Vec8 gclis_from_codes(Vec8 codes, const GcliCoding& coding, std::size_t first_group) {
  const Vec8 gtli = Set(U8, coding.gtli);
  const auto flagged = codes == Set(U8, FLAGGED);
  if (!coding.reference) return gtli + IfThenZeroElse(flagged, codes);

  const Vec8 prediction = Max(LoadU(U8, coding.reference + first_group), Set(U8, coding.least_prediction));
  const Vec8 room_below = prediction - gtli;
  // Halving, and flipping all bits when the code is odd, gives 0, -1, +1, -2, +2 and so on.
  const Vec8 alternating = hn::ShiftRight<1>(codes) ^ (Zero(U8) - (codes & Set(U8, 1)));
  const Vec8 residual = IfThenElse(codes > room_below + room_below, codes - room_below, alternating);
  const Vec8 gclis =
      IfThenElse(flagged, coding.flags_keep_prediction ? prediction : gtli, prediction + residual);
  return OrAnd(gclis, prediction, Set(U8, 0xF0));
}

// Fills the source bands' GCLIs, and `nibbles` with the length of each slot's data. False when codes are
// missing or a GCLI is above 15.
HWY_NOINLINE inline bool read_gclis(const SourcePrecinct& source, SourcePacket& packet,
                                    const PacketLines& lines, FieldLengths& nibbles) {
  SlotBytes codes, spread;
  const bool raw = packet.raw;
  const std::size_t available =
      (raw ? read_raw_codes : read_unary_codes)(packet.gclis.sub_packet(), lines.groups(), codes);
  const Vec8 sign_nibble = Set(U8, !source.format().header.separate_signs());
  Vec8 all_bits = Zero(U8);
  std::size_t used = 0;
  for (const PacketLine line : lines) {
    const GcliCoding coding = source.gcli_coding(line.band, line.row);
    const bool has_flags = !raw && coding.flag_span != 0;
    const std::uint8_t* const line_codes = has_flags ? spread.data() : codes.at(used);
    used += has_flags
                ? spread_codes(codes.at(used), line.groups, coding.flag_span, packet.flags, spread.data())
                : line.groups;
    if (used > available) return false;

    std::uint8_t* const line_gclis = source.band(line.band).gclis(line.row).data();
    for (std::size_t i = 0; i < line.slots; i += BYTE_LANES) {
      const Vec8 found = LoadU(U8, line_codes + i);
      const Vec8 gclis =
          IfThenElseZero(lanes_below(U8, i, line.groups), raw ? found : gclis_from_codes(found, coding, i));
      StoreU(gclis, U8, line_gclis + i);
      all_bits |= gclis;
      const Vec8 planes = SaturatedSub(gclis, Set(U8, coding.gtli));
      StoreU(planes + Min(planes, sign_nibble), U8, nibbles.at(line.first_slot + i));
    }
  }
  return AllTrue(U8, (all_bits & Set(U8, 0xF0)) == Zero(U8));
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
