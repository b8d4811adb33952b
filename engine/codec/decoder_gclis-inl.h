// The decoder's vector form of reading a packet's GCLIs. Here a lane is a byte.
#if defined(VL_CODEC_DECODER_GCLIS_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef VL_CODEC_DECODER_GCLIS_INL_H
#undef VL_CODEC_DECODER_GCLIS_INL_H
#else
#define VL_CODEC_DECODER_GCLIS_INL_H
#endif

#include <algorithm>
#include <utility>

#include "codec/decoder_kernels.h"
#include "codec/packet_lines.h"
#include "codec/vector_ops-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {

struct SubPackets {
  bool raw = false;
  ByteView flags, gclis, data, signs;
};

// expand_unary and expand_nibbles write a byte for each code and return how many there are; past `wanted`
// they stop.

#if HWY_TARGET == HWY_AVX3_DL  // compresses bytes in one instruction

// Picks out the places of the zeros, modulo 256, and takes their differences. A whole vector of ones ends the
// search, so no run is long enough to wrap.
HWY_NOINLINE inline std::size_t expand_unary(ByteView bytes, std::size_t wanted, std::uint8_t* codes) {
  alignas(16) static constexpr std::uint64_t TOP_BIT_FIRST[] = {0x0102'0408'1020'4080, 0x0102'0408'1020'4080};
  KernelBuffer<std::uint8_t, 2 * MAX_SLOTS> padded;
  const std::size_t size = std::min(bytes.size(), 2 * MAX_SLOTS);
  std::fill_n(std::copy_n(bytes.data(), size, padded.data()), 16, 0xFF);

  KernelBuffer<std::uint8_t> ends;  // of each code, after a 0 for the start
  ends[0] = 0;
  const Vec8 byte_of_lane = hn::ShiftRight<3>(Iota(U8, 0));
  const Vec8 bit_of_lane = BitCast(U8, LoadDup128(U64, TOP_BIT_FIRST));
  Vec8 places = Iota(U8, 1);
  std::size_t count = 0;
  for (const std::uint8_t* next = padded.data(); count < wanted; next += BYTE_LANES / 8) {
    const auto zeros =
        TestBit(TableLookupBytes(Set(U64, ~load_le<std::uint64_t>(next)), byte_of_lane), bit_of_lane);
    if (AllFalse(U8, zeros)) break;
    StoreU(Compress(places, zeros), U8, ends.at(1 + count));
    count += CountTrue(U8, zeros);
    places += Set(U8, BYTE_LANES);
  }
  for (std::size_t i = 0; i < count; i += BYTE_LANES) {
    StoreU(LoadU(U8, ends.at(i + 1)) - Load(U8, ends.at(i)) - Set(U8, 1), U8, codes + i);
  }
  return count;
}

#else

// What one byte of unary codes holds.
struct UnaryByte {
  std::uint64_t runs = 0;  // a byte for each zero: the ones before it
  std::uint8_t zeros = 0;
  std::uint8_t open_run = 0;    // the ones after the last zero
  std::uint8_t carry_mask = 0;  // all set when a run passes right through
};

inline constexpr std::array<UnaryByte, 256> UNARY_BYTES = [] {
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

HWY_NOINLINE inline std::size_t expand_unary(ByteView bytes, std::size_t wanted, std::uint8_t* codes) {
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

#endif

inline std::size_t expand_nibbles(ByteView bytes, std::size_t wanted, std::uint8_t* codes) {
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

  // Both give a code for each group of the next line. They are of use only while the supply is not overdrawn.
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

// An odd code steps down, an even one up, and one beyond the room below counts from the floor.
HWY_INLINE Vec8 apply_residual(Vec8 codes, Vec8 prediction, Vec8 gtli) {
  const Vec8 room = prediction - gtli, distance = AverageRound(codes, Zero(U8));
  const Vec8 near = IfThenElse(TestBit(codes, Set(U8, 1)), prediction - distance, prediction + distance);
  return IfThenElse(codes > room + room, gtli + codes, near);
}

// Fills the bands' GCLIs, and `nibbles` with the length of each slot's data. False for a GCLI above 15.
HWY_NOINLINE inline bool decode_gclis(const PrecinctSource& source, const PacketLines& lines,
                                      const SubPackets& parts, PrecinctBands& bands, FieldLengths& nibbles) {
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
      StoreU(planes + Min(planes, sign_nibbles), U8, nibbles.at(line.first_slot + i));
    }
  }
  return AllFalse(U8, deepest > Set(U8, MAX_LEVEL));
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
