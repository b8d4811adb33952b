// Lane arithmetic for the codec's kernels, compiled once for each instruction set. Nothing here knows the
// codestream's syntax. Unless a name says otherwise, a vector has one 16-bit lane for each code group.
#if defined(VL_CODEC_VECTOR_OPS_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef VL_CODEC_VECTOR_OPS_INL_H
#undef VL_CODEC_VECTOR_OPS_INL_H
#else
#define VL_CODEC_VECTOR_OPS_INL_H
#endif

#include <hwy/highway.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "codec/bands.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

inline constexpr hn::ScalableTag<std::uint8_t> U8;
inline constexpr hn::ScalableTag<std::uint16_t> U16;
inline constexpr hn::ScalableTag<std::int16_t> I16;
inline constexpr hn::ScalableTag<std::uint32_t> U32;
inline constexpr hn::ScalableTag<std::int32_t> I32;
inline constexpr hn::ScalableTag<std::uint64_t> U64;

using Vec8 = hn::Vec<decltype(U8)>;
using Vec16 = hn::Vec<decltype(U16)>;
using Vec32 = hn::Vec<decltype(U32)>;
using Vec64 = hn::Vec<decltype(U64)>;
using Mask16 = hn::Mask<decltype(U16)>;

inline constexpr std::size_t LANES = hn::MaxLanes(U16);
inline constexpr std::size_t BYTE_LANES = hn::MaxLanes(U8);
static_assert(BYTE_LANES <= MAX_VECTOR_GROUPS);

// Vector k holds the k-th coefficient of each lane's group. Always give one an initialiser: the array's own
// constructor is compiled outside the target's options, and on NEON cannot make a vector.
using Groups = std::array<Vec16, GROUP_SIZE>;

HWY_INLINE Groups load_groups(const std::uint16_t* in_line_order) {
  Groups groups{};
  hn::LoadInterleaved4(U16, in_line_order, groups[0], groups[1], groups[2], groups[3]);
  return groups;
}

HWY_INLINE void store_groups(const Groups& groups, std::uint16_t* in_line_order) {
  hn::StoreInterleaved4(groups[0], groups[1], groups[2], groups[3], U16, in_line_order);
}

HWY_INLINE Vec16 load_widened(const std::uint8_t* from) {
  return PromoteTo(U16, LoadU(hn::Half<decltype(U8)>(), from));
}

HWY_INLINE void store_widened(Vec8 bytes, std::uint16_t* to) {
  const hn::Half<decltype(U8)> half;
  StoreU(PromoteTo(U16, LowerHalf(half, bytes)), U16, to);
  StoreU(PromoteTo(U16, UpperHalf(half, bytes)), U16, to + LANES);
}

HWY_INLINE void store_narrowed(Vec16 below_256, std::uint8_t* to) {
  const hn::Half<decltype(U8)> half;
  StoreU(TruncateTo(half, below_256), half, to);
}

// Byte shuffles work within blocks of 16 bytes. This loads each block from the address that `block_at` gives.
template <std::size_t FIRST = 0, typename D, typename BlockAt>
HWY_INLINE hn::Vec<D> load_blocks(D d, const BlockAt& block_at) {
  constexpr std::size_t BLOCKS = hn::MaxLanes(D()) / 16;
  if constexpr (BLOCKS == 1) {
    return LoadU(d, block_at(FIRST));
  } else {
    const hn::Half<D> half;
    return Combine(d, load_blocks<FIRST + BLOCKS / 2>(half, block_at), load_blocks<FIRST>(half, block_at));
  }
}

// Adds up lanes in order, vector after vector. The total must stay below 2^16.
class RunningSum {
 public:
  HWY_INLINE RunningSum() : total_(Zero(U16)) {}

  // Returns, for each lane, the sum of all that came before it.
  HWY_INLINE Vec16 add(Vec16 terms) {
    Vec16 in_block = terms + hn::ShiftLeftLanes<1>(U16, terms);
    in_block += hn::ShiftLeftLanes<2>(U16, in_block);
    in_block += hn::ShiftLeftLanes<4>(U16, in_block);
    // Only 32-bit lanes can move from block to block.
    constexpr std::size_t COUNT = hn::MaxLanes(U32);
    const Vec32 own_block = BitCast(U32, hn::Broadcast<7>(in_block));
    Vec32 blocks = own_block;
    HWY_UNROLL(2)
    for (std::uint32_t distance = 4; distance < COUNT; distance *= 2) {
      const auto earlier = IndicesFromVec(U32, Iota(U32, COUNT - distance) & Set(U32, COUNT - 1));
      blocks += IfThenZeroElse(FirstN(U32, distance), TableLookupLanes(blocks, earlier));
    }
    const Vec16 before = total_ + BitCast(U16, blocks - own_block) + (in_block - terms);
    total_ += BitCast(U16, TableLookupLanes(blocks, IndicesFromVec(U32, Set(U32, COUNT - 1))));
    return before;
  }

  HWY_INLINE std::size_t total() const { return GetLane(total_); }

 private:
  Vec16 total_;
};

// The lanes whose index, counted on from `first`, is below `end`.
template <typename D>
HWY_INLINE hn::Mask<D> lanes_below(D d, std::size_t first, std::size_t end) {
  return FirstN(d, std::min(end - std::min(first, end), hn::MaxLanes(d)));
}

// For values below 2^15, where the signed comparison is right and cheaper.
HWY_INLINE Mask16 exceeds(Vec16 a, Vec16 b) { return RebindMask(U16, BitCast(I16, a) > BitCast(I16, b)); }

// The bits of `yes` where `mask` is set, and those of `no` elsewhere.
template <typename V>
HWY_INLINE V select_bits(V mask, V yes, V no) {
  return no ^ ((yes ^ no) & mask);
}

// One step of a bit-matrix transposition. With every lane cut into pairs of fields of BITS bits, `first`
// receives the upper fields of both vectors and `second` the lower ones, those from `first` on top.
template <int BITS, typename V>
HWY_INLINE void exchange_fields(V& first, V& second) {
  const hn::DFromV<V> d;
  const V lower = Set(d, hwy::LimitsMax<hn::TFromV<V>>() / ((1u << BITS) + 1));
  const V uppers = select_bits(lower, hn::ShiftRight<BITS>(second), first);
  second = select_bits(lower, second, hn::ShiftLeft<BITS>(first));
  first = uppers;
}

// Sixteen 16-bit values, kept as their low and their high bytes so that byte shuffles can look them up.
class WordTable {
 public:
  template <typename Entry>
  explicit constexpr WordTable(Entry entry) {
    for (unsigned i = 0; i < 16; ++i) {
      low_[i] = entry(i) & 0xFF;
      high_[i] = entry(i) >> 8;
    }
  }

  HWY_INLINE Vec16 operator[](Vec16 below_16) const {
    const Vec16 low = TableLookupBytes(LoadDup128(U8, low_.data()), below_16);
    const Vec16 high = TableLookupBytes(LoadDup128(U8, high_.data()), hn::ShiftLeft<8>(below_16));
    return select_bits(Set(U16, 0xFF), low, high);
  }

 private:
  alignas(16) std::array<std::uint8_t, 16> low_{}, high_{};
};

// Multiplying by one of these shifts each lane by its own count, which few instruction sets can do directly.
inline constexpr WordTable POWERS_OF_TWO([](unsigned exponent) { return 1u << exponent; });

HWY_INLINE Vec16 bit_length(Vec16 values) {
  alignas(16) static constexpr std::uint8_t OF_LOW_NIBBLE[] = {0, 1, 2, 2, 3, 3, 3, 3,
                                                               4, 4, 4, 4, 4, 4, 4, 4};
  alignas(16) static constexpr std::uint8_t OF_HIGH_NIBBLE[] = {0, 5, 6, 6, 7, 7, 7, 7,
                                                                8, 8, 8, 8, 8, 8, 8, 8};
  const Vec16 high_byte = hn::ShiftRight<8>(values);
  const Mask16 wide = exceeds(high_byte, Zero(U16));
  const Vec16 top_byte = IfThenElse(wide, high_byte, values);
  const Vec16 length = Max(TableLookupBytes(LoadDup128(U8, OF_LOW_NIBBLE), top_byte & Set(U16, 15)),
                           TableLookupBytes(LoadDup128(U8, OF_HIGH_NIBBLE), hn::ShiftRight<4>(top_byte)));
  return length + IfThenElseZero(wide, Set(U16, 8));
}

// The uniform inverse quantiser adds copies of the magnitude, each one place more than its planes below the
// last. The copies do not overlap, so one multiply-high by their places makes them all: m + MulHigh(m, this).
inline constexpr WordTable COPY_PLACES_BY_PLANES([](unsigned planes) {
  unsigned places = 0;
  for (int place = 15 - planes; planes > 0 && place >= 0; place -= planes + 1) places |= 1u << place;
  return places;
});

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
