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

#include "codec/packet_lines.h"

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

HWY_INLINE void store_narrowed(Vec16 below_256, std::uint8_t* to) {
  const hn::Half<decltype(U8)> half;
  StoreU(TruncateTo(half, below_256), half, to);
}

// A byte shuffle picks from a window: 16 bytes on most instruction sets, the whole vector with VBMI.
inline constexpr std::size_t WINDOW_BYTES = HWY_TARGET == HWY_AVX3_DL ? BYTE_LANES : 16;

HWY_INLINE Vec8 pick_from_windows(Vec8 windows, Vec8 places) {
#if HWY_TARGET == HWY_AVX3_DL
  return {_mm512_permutexvar_epi8(places.raw, windows.raw)};
#else
  return TableLookupBytes(windows, places);
#endif
}

// Loads each window from the address that `window_at` gives for its index.
template <std::size_t FIRST = 0, typename D, typename WindowAt>
HWY_INLINE hn::Vec<D> load_windows(D d, const WindowAt& window_at) {
  constexpr std::size_t WINDOWS = hn::MaxLanes(D()) / WINDOW_BYTES;
  if constexpr (WINDOWS == 1) {
    return LoadU(d, window_at(FIRST));
  } else {
    const hn::Half<D> half;
    return Combine(d, load_windows<FIRST + WINDOWS / 2>(half, window_at),
                   load_windows<FIRST>(half, window_at));
  }
}

// The places that pick a big-endian number for each lane, from the byte at its offset. The windows must have
// been loaded from the offsets of their first lanes.
template <typename V>
HWY_INLINE Vec8 big_endian_places(V offsets) {
  const Vec8 last_byte = Set(U8, sizeof(hn::TFromV<V>) - 1), place = Iota(U8, 0) & Set(U8, 15);
  const Vec8 own = TableLookupBytes(BitCast(U8, offsets), AndNot(last_byte, place));
  return own - pick_from_windows(BitCast(U8, offsets), Zero(U8)) + AndNot(place, last_byte);
}

// The lengths, up to 16, of fields that follow each other in a stream: one for each slot.
class FieldLengths {
 public:
  FieldLengths() { std::fill_n(lengths_.data(), LEAD, 0); }

  std::uint8_t* at(std::size_t slot) { return lengths_.at(LEAD + slot); }

  // Finds where each field starts, and returns where the last one ends. A field starts after the one a
  // vector earlier by the sum of the lengths between, so nothing has to move from lane to lane.
  HWY_NOINLINE std::size_t place(std::size_t slots, std::uint16_t* starts) {
    constexpr std::size_t RUN = 8;  // so many lengths add up within a byte
    KernelBuffer<std::uint8_t, LEAD + MAX_SLOTS> run_before;
    Store(Zero(U8), U8, run_before.at(LEAD - BYTE_LANES));
    for (std::size_t slot = 0; slot <= slots; slot += BYTE_LANES) {
      Vec8 sum = Zero(U8);
      HWY_UNROLL(8)
      for (std::size_t back = 1; back <= RUN; ++back) sum += LoadU(U8, at(slot) - back);
      Store(sum, U8, run_before.at(LEAD + slot));
    }
    Vec16 start = Zero(U16);
    for (std::size_t slot = 0; slot <= slots; slot += LANES) {
      Vec16 distance = Zero(U16);
      HWY_UNROLL(4)
      for (std::size_t back = 0; back < LANES; back += RUN)
        distance += load_widened(run_before.at(LEAD + slot - back));
      Store(start += distance, U16, starts + slot);
    }
    return GetLane(start);
  }

 private:
  static constexpr std::size_t LEAD = 64;  // zeros before the first slot

  KernelBuffer<std::uint8_t, LEAD + MAX_SLOTS> lengths_;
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

// Sixteen 16-bit values that every lane can look up at once.
class WordTable {
 public:
  template <typename Entry>
  explicit constexpr WordTable(Entry entry) {
    for (unsigned i = 0; i < 16; ++i) {
      words_[i] = entry(i);
      low_[i] = words_[i] & 0xFF;
      high_[i] = words_[i] >> 8;
    }
  }

  HWY_INLINE Vec16 operator[](Vec16 below_16) const {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    return {_mm512_permutexvar_epi16(below_16.raw, Load(U16, words_.data()).raw)};
#else
    const Vec16 low = TableLookupBytes(LoadDup128(U8, low_.data()), below_16);
    const Vec16 high = TableLookupBytes(LoadDup128(U8, high_.data()), hn::ShiftLeft<8>(below_16));
    return select_bits(Set(U16, 0xFF), low, high);
#endif
  }

 private:
  alignas(64) std::array<std::uint16_t, 32> words_{};
  std::array<std::uint8_t, 16> low_{}, high_{};  // for instruction sets that shuffle only bytes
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
