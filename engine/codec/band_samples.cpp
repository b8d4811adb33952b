/*
 * Converts lines between sign-and-magnitude codes and signed fixed-point samples. The first half
 * is compiled once for each vector target, the second is its scalar counterpart, and the two
 * functions at the end pick a version at run time. Dequantising needs the line's GCLIs and the
 * band's truncation level to know how many bit planes each group kept; quantising works the GCLIs
 * out from the new magnitudes. The vector versions read and write past a line's width and depend
 * on its padding.
 */
#include "codec/band_samples.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "base/error.h"
#include "codec/quantizer.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "codec/band_samples.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#if HWY_TARGET != HWY_SCALAR
#include "codec/vector_ops-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {
namespace {

// Here a lane is one coefficient, and a vector of codes makes two of samples.
constexpr std::size_t SAMPLE_LANES = LANES / 2;
constexpr hn::Half<decltype(U16)> HALF_U16;

// Each group's GCLI in the four lanes of its coefficients.
HWY_INLINE Vec16 spread_gclis(const std::uint8_t* gclis) {
  // The lookup stays within 128-bit blocks, so each block gets the same eight GCLIs.
  const Vec64 eight = Set(U64, load_le<std::uint64_t>(gclis));
  // Lanes 0 to 3 pick byte 0, lanes 4 to 7 byte 1, and so on. The upper half of each lane has
  // index 0 and would repeat the first GCLI, hence the mask.
  return TableLookupBytes(eight, hn::ShiftRight<2>(Iota(U16, 0))) & Set(U16, 0xFF);
}

HWY_INLINE void dequantize_vector(const std::uint16_t* codes, const std::uint8_t* gclis, unsigned gtli,
                                  unsigned fraction_bits, std::int32_t* samples) {
  // Saturation turns a GCLI below the truncation level into zero planes instead of a huge unsigned
  // number.
  const Vec16 planes = Min(SaturatedSub(spread_gclis(gclis), Set(U16, gtli)), Set(U16, MAX_LEVEL));
  const Vec16 magnitudes = LoadU(U16, codes) & Set(U16, MAGNITUDE_MASK);
  // Adds magnitude * factor / 65536, rounded down, with the factor looked up by the number of
  // planes.
  const Vec16 values = magnitudes + MulHigh(magnitudes, COPY_PLACES_BY_PLANES[planes]);
  HWY_UNROLL(2)
  for (const std::size_t first : {std::size_t{0}, SAMPLE_LANES}) {
    const auto value = PromoteTo(I32, first == 0 ? LowerHalf(HALF_U16, values) : UpperHalf(HALF_U16, values));
    // The codes widen without sign extension, so those with the sign bit lie above 0x7FFF: 0x8005
    // becomes 32773 and counts as negative.
    const auto negative = PromoteTo(I32, LoadU(HALF_U16, codes + first)) > Set(I32, MAGNITUDE_MASK);
    StoreU(ShiftLeftSame(IfThenElse(negative, Neg(value), value), fraction_bits), I32, samples + first);
  }
}

// Returns the magnitudes, for the range check.
HWY_INLINE Vec32 quantize_vector(const std::int32_t* samples, unsigned fraction_bits, std::uint16_t* codes) {
  const auto values = LoadU(I32, samples);
  // Adds half a unit before the shift: with 4 fraction bits, 24 and -24 both give (24 + 8) >> 4 =
  // 2. With none, the addend is 0. The unsigned view keeps the magnitude of the lowest 32-bit
  // integer right.
  const Vec32 magnitudes =
      ShiftRightSame(BitCast(U32, Abs(values)) + Set(U32, 1u << fraction_bits >> 1), fraction_bits);
  // The shift brings the sample's sign from bit 31 down to bit 15, where SIGN_BIT is.
  const Vec32 with_sign = OrAnd(magnitudes, hn::ShiftRight<16>(BitCast(U32, values)), Set(U32, SIGN_BIT));
  // A sample that rounds to zero loses its sign too, so zero has a single code. Narrowing drops
  // high bits, which is why the caller has to test the returned magnitudes.
  StoreU(TruncateTo(HALF_U16, IfThenZeroElse(magnitudes == Zero(U32), with_sign)), HALF_U16, codes);
  return magnitudes;
}

}  // namespace

void dequantize_line(const BandCoefficients& band, std::size_t row, unsigned fraction_bits,
                     std::span<std::int32_t> samples) {
  const std::uint16_t* const codes = band.coefficients(row).data();
  const std::uint8_t *const gclis = band.gclis(row).data(), gtli = band.gtli;
  std::size_t i = 0;
  for (; i + LANES <= samples.size(); i += LANES) {
    dequantize_vector(codes + i, gclis + i / GROUP_SIZE, gtli, fraction_bits, &samples[i]);
  }
  if (i == samples.size()) return;
  // A whole vector would write past the end of `samples`. Reading whole vectors is possible
  // because the band's lines are padded.
  std::int32_t last[LANES];
  dequantize_vector(codes + i, gclis + i / GROUP_SIZE, gtli, fraction_bits, last);
  std::copy_n(last, samples.size() - i, &samples[i]);
}

bool quantize_line(std::span<const std::int32_t> samples, unsigned fraction_bits, BandCoefficients& band,
                   std::size_t row) {
  std::uint16_t* const codes = band.coefficients(row).data();
  // Collects the bits of all magnitudes, so that one test at the end covers the line.
  Vec32 all_bits = Zero(U32);
  std::size_t i = 0;
  for (; i + SAMPLE_LANES <= samples.size(); i += SAMPLE_LANES) {
    all_bits |= quantize_vector(&samples[i], fraction_bits, codes + i);
  }
  if (i < samples.size()) {
    // The zeros fill the lanes after the last sample, and so keep the coefficients past the band's
    // width at zero.
    std::int32_t last[SAMPLE_LANES] = {};
    std::ranges::copy(samples.subspan(i), last);
    all_bits |= quantize_vector(last, fraction_bits, codes + i);
  }

  const auto gclis = band.gclis(row);
  for (std::size_t group = 0; group < gclis.size(); group += LANES) {
    const Groups groups = load_groups(codes + group * GROUP_SIZE);
    // An OR has the same bit length as the largest of its inputs: 5, 2, 0 and 1 give 7, which
    // needs 3 bits, as 5 does.
    const Vec16 group_bits = (groups[0] | groups[1] | groups[2] | groups[3]) & Set(U16, MAGNITUDE_MASK);
    store_narrowed(bit_length(group_bits), &gclis[group]);
  }
  // On failure the codes and GCLIs have already been written.
  return AllTrue(U32, hn::ShiftRight<MAX_LEVEL>(all_bits) == Zero(U32));
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#else

// The plain definitions, for CPUs without vectors.
namespace vl::HWY_NAMESPACE {

void dequantize_line(const BandCoefficients& band, std::size_t row, unsigned fraction_bits,
                     std::span<std::int32_t> samples) {
  const auto codes = band.coefficients(row);
  const auto gclis = band.gclis(row);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::int32_t magnitude = reconstruct_magnitude(codes[i] & MAGNITUDE_MASK, band.gtli,
                                                         gclis[i / GROUP_SIZE], Quantizer::UNIFORM);
    samples[i] = (codes[i] & SIGN_BIT ? -magnitude : magnitude) << fraction_bits;
  }
}

bool quantize_line(std::span<const std::int32_t> samples, unsigned fraction_bits, BandCoefficients& band,
                   std::size_t row) {
  const auto codes = band.coefficients(row);
  const auto gclis = band.gclis(row);
  // The loop only ever raises a GCLI, so values from an earlier use must go first.
  std::ranges::fill(gclis, 0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::uint64_t magnitude =
        (std::abs(std::int64_t{samples[i]}) + (1 << fraction_bits >> 1)) >> fraction_bits;
    // Stops in mid-line, unlike the vector version, which finishes the line before it reports.
    if (magnitude > MAGNITUDE_MASK) return false;
    codes[i] = magnitude | (magnitude != 0 && samples[i] < 0 ? SIGN_BIT : 0);
    gclis[i / GROUP_SIZE] = std::max<std::uint8_t>(gclis[i / GROUP_SIZE], std::bit_width(magnitude));
  }
  return true;
}

}  // namespace vl::HWY_NAMESPACE

#endif

#if HWY_ONCE
namespace vl {

HWY_EXPORT(dequantize_line);
HWY_EXPORT(quantize_line);

void dequantize_band(const BandCoefficients& band, std::size_t row, unsigned fraction_bits,
                     std::span<std::int32_t> samples) {
  HWY_DYNAMIC_DISPATCH(dequantize_line)(band, row, fraction_bits, samples);
}

void quantize_coefficients(std::span<const std::int32_t> samples, unsigned fraction_bits,
                           BandCoefficients& band, std::size_t row) {
  // The codes keep all their bits, whatever level the band had before.
  band.gtli = 0;
  band.overflowed = false;
  if (!HWY_DYNAMIC_DISPATCH(quantize_line)(samples, fraction_bits, band, row)) {
    throw Error("Wavelet coefficient exceeds the codestream's 15-bit magnitude range");
  }
}

}  // namespace vl
#endif
