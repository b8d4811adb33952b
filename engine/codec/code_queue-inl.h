// Turns vectors of variable-length codes into a bit stream. Appending to a stream is serial work, so
// neighbouring codes are first joined in vector lanes for as long as they fit.
#if defined(VL_CODEC_CODE_QUEUE_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef VL_CODEC_CODE_QUEUE_INL_H
#undef VL_CODEC_CODE_QUEUE_INL_H
#else
#define VL_CODEC_CODE_QUEUE_INL_H
#endif

#include "codec/packet_lines.h"
#include "codec/vector_ops-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {

// Right-aligned codes, and their lengths in bits.
struct Codes {
  Vec64 bits, lengths;
};

HWY_INLINE Codes join(const Codes& first, const Codes& second) {
  return {(first.bits << second.lengths) | second.bits, first.lengths + second.lengths};
}

// A view of a buffer of entries, each a code over a byte that holds its length.
class CodeQueue {
 public:
  static constexpr unsigned MAX_CODE_BITS = 56;
  // What write_to may overwrite after the stream's end.
  static constexpr std::size_t OVERSHOOT = 8;

  explicit CodeQueue(std::uint64_t* entries) : begin_(entries), end_(entries) {}

  HWY_INLINE void push(std::uint64_t bits, unsigned length) { *end_++ = bits << 8 | length; }

  // Lane by lane, `first` comes before `second`.
  HWY_INLINE void push(const Codes& first, const Codes& second) {
    const Codes both = join(first, second);
    if (AllFalse(U16, exceeds(BitCast(U16, both.lengths), Set(U16, MAX_CODE_BITS)))) {
      StoreU(entries_of(both), U64, end_);
      end_ += ENTRY_LANES;
    } else {
      hn::StoreInterleaved2(entries_of(first), entries_of(second), U64, end_);
      end_ += 2 * ENTRY_LANES;
    }
  }

  // One code for each group.
  HWY_INLINE void push(Vec16 bits, Vec16 lengths) {
    const Vec32 low = Set(U32, 0xFFFF), bits32 = BitCast(U32, bits), lengths32 = BitCast(U32, lengths);
    const Vec32 odd_lengths = hn::ShiftRight<16>(lengths32);
    const Vec64 pairs = BitCast(U64, ((bits32 & low) << odd_lengths) | hn::ShiftRight<16>(bits32));
    const Vec64 pair_lengths = BitCast(U64, (lengths32 & low) + odd_lengths);
    const Vec64 half = Set(U64, 0xFFFFFFFF);
    push({pairs & half, pair_lengths & half}, {hn::ShiftRight<32>(pairs), hn::ShiftRight<32>(pair_lengths)});
  }

  // Halves the number of entries wherever they are short enough.
  HWY_INLINE void compact() {
    const std::uint64_t* const last = end_;
    StoreU(Zero(U64), U64, end_);
    StoreU(Zero(U64), U64, end_ + ENTRY_LANES);
    end_ = begin_;
    for (const std::uint64_t* next = begin_; next < last; next += 2 * ENTRY_LANES) {
      const Vec64 low = LoadU(U64, next), high = LoadU(U64, next + ENTRY_LANES);
      push(codes_of(ConcatEven(U64, high, low)), codes_of(ConcatOdd(U64, high, low)));
    }
  }

  // Most significant bit first, padded with zeros. Returns the number of bytes.
  HWY_INLINE std::size_t write_to(std::uint8_t* out) const {
    std::uint64_t recent = 0;  // ends with the latest code
    std::size_t position = 0;
    HWY_UNROLL(4)
    for (const std::uint64_t *next = begin_, *last = end_; next != last; ++next) {
      const std::size_t length = *next & 0xFF;
      recent = recent << length | *next >> 8;
      // The byte that was left unfinished is written again, so there is no branch.
      store_be(out + position / 8, recent << (-(position % 8 + length) % 64));
      position += length;
    }
    return ceil_div(position, 8);
  }

 private:
  static constexpr std::size_t ENTRY_LANES = hn::MaxLanes(U64);

  static HWY_INLINE Vec64 entries_of(const Codes& codes) {
    return hn::ShiftLeft<8>(codes.bits) | codes.lengths;
  }
  static HWY_INLINE Codes codes_of(Vec64 entries) {
    return {hn::ShiftRight<8>(entries), entries & Set(U64, 0xFF)};
  }

  std::uint64_t* begin_;
  std::uint64_t* end_;
};

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
