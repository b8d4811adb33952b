/*
 * Does row arithmetic with vectors, in a version for each processor target. foreach_target
 * includes the file again per target, so the kernels between the namespace macros are compiled
 * repeatedly, while the HWY_ONCE part at the end is compiled once and sends a call to the version
 * that suits the running processor. Kernels take whole vectors first and single lanes for the
 * remainder, so row lengths need not be multiples of a vector.
 */
#include "planes/row_kernels.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "planes/row_kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "planes/lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {
namespace {

using std::int32_t;

constexpr int GAIN_BITS = 12;

// The two choices are template parameters, so lift decides once for a row and the loop has no
// branch on them.
template <bool SUBTRACTS, bool THREE_ROWS>
void lift_row(const int32_t* samples, LiftingStep step, Neighbours rows, std::span<int32_t> out) {
  for_each_vector<int32_t>(out.size(), [=](auto d, std::size_t x) HWY_ATTR {
    auto sum = hn::LoadU(d, rows.first + x) + hn::LoadU(d, rows.second + x) + hn::Set(d, step.rounding);
    if constexpr (THREE_ROWS) sum = sum + hn::ShiftLeft<1>(hn::LoadU(d, rows.counted_twice + x));
    // The shift rounds down for negative sums too: neighbours 5 and 8 with rounding 2 and shift 2
    // give 15 >> 2 = 3, while -5 and -8 give -11 >> 2 = -3.
    const auto change = hn::ShiftRightSame(sum, step.shift);
    const auto sample = hn::LoadU(d, samples + x);
    hn::StoreU(SUBTRACTS ? sample - change : sample + change, d, out.data() + x);
  });
}

// The low 32 bits of the product, without a signed overflow in the portable fallback.
template <typename Vector>
Vector wrapping_product(Vector values, int32_t factor) {
  const hn::DFromV<Vector> d;
  const hn::RebindToUnsigned<decltype(d)> du;
  return hn::BitCast(d, hn::BitCast(du, values) * hn::Set(du, static_cast<std::uint32_t>(factor)));
}

}  // namespace

void lift(const int32_t* samples, LiftingStep step, Neighbours rows, std::span<int32_t> out) {
  const auto kernel = rows.counted_twice ? (step.subtracts ? lift_row<true, true> : lift_row<false, true>)
                                         : (step.subtracts ? lift_row<true, false> : lift_row<false, false>);
  kernel(samples, step, rows, out);
}

void interleave(const int32_t* even, const int32_t* odd, std::span<int32_t> line) {
  for_each_vector<int32_t>(line.size() / 2, [=](auto d, std::size_t x) HWY_ATTR {
    hn::StoreInterleaved2(hn::LoadU(d, even + x), hn::LoadU(d, odd + x), d, line.data() + 2 * x);
  });
  // An odd line has one more even sample: of 7, three pairs go through the loop and the last comes
  // from even[3].
  if (line.size() % 2) line.back() = even[line.size() / 2];
}

void deinterleave(std::span<const int32_t> line, int32_t* even, int32_t* odd) {
  for_each_vector<int32_t>(line.size() / 2, [=](auto d, std::size_t x) HWY_ATTR {
    hn::Vec<decltype(d)> evens, odds;
    hn::LoadInterleaved2(d, line.data() + 2 * x, evens, odds);
    hn::StoreU(evens, d, even + x);
    hn::StoreU(odds, d, odd + x);
  });
  if (line.size() % 2) even[line.size() / 2] = line.back();
}

// A sample's whole 4096ths scale without rounding, and the product of the rest fits in a lane.
void multiply_by_gain(const int32_t* samples, int32_t gain, std::span<int32_t> out) {
  for_each_vector<int32_t>(out.size(), [=](auto d, std::size_t x) HWY_ATTR {
    const auto sample = hn::LoadU(d, samples + x);
    // The shift rounds down, so the rest lies in 0 to 4095 even for negative samples. With gain
    // 5793, -10000 splits into -3 and 2288, and -17379 + 3236 gives -14143.
    const auto whole = wrapping_product(hn::ShiftRight<GAIN_BITS>(sample), gain);
    const auto rest = wrapping_product(sample & hn::Set(d, (1 << GAIN_BITS) - 1), gain);
    hn::StoreU(whole + hn::ShiftRight<GAIN_BITS>(rest + hn::Set(d, 1 << (GAIN_BITS - 1))), d, out.data() + x);
  });
}

// Floats estimate the quotient to within a few hundred. What that leaves over is small enough for a lane to
// hold in spite of the wrapping, and for floats to divide exactly.
void divide_by_gain(int32_t gain, std::span<int32_t> samples) {
  const float reciprocal = 1 / static_cast<float>(gain);
  for_each_vector<int32_t>(samples.size(), [=](auto d, std::size_t x) HWY_ATTR {
    const hn::RebindToFloat<decltype(d)> df;
    const auto sample = hn::LoadU(d, samples.data() + x);
    // All ones for a negative sample and zero otherwise. Xor and subtract with it give the
    // magnitude, and at the end restore the sign.
    const auto sign = hn::BroadcastSignBit(sample);
    const auto scaled = hn::Abs(hn::ConvertTo(df, sample)) * hn::Set(df, reciprocal * (1 << GAIN_BITS));
    const auto estimate = hn::ConvertTo(d, scaled);
    // Half the gain makes the floor below round to nearest. For -10 and gain 6144 the estimate is
    // 6, 44032 - 36864 leaves 7168, the correction is 1, and the result is -7.
    const auto dividend = hn::ShiftLeft<GAIN_BITS>((sample ^ sign) - sign) + hn::Set(d, gain / 2);
    const auto left_over = hn::ConvertTo(df, dividend - wrapping_product(estimate, gain));
    // The left-over is a whole number, so the added 0.5 keeps an exact multiple from dropping
    // below its quotient through the rounded reciprocal. Floor also lowers an estimate that was
    // too high.
    const auto correction = hn::Floor((left_over + hn::Set(df, 0.5f)) * hn::Set(df, reciprocal));
    const auto quotient = estimate + hn::ConvertTo(d, correction);
    hn::StoreU((quotient ^ sign) - sign, d, samples.data() + x);
  });
}

void look_up(const int32_t* samples, std::span<const int32_t> table, int32_t lowest, std::span<int32_t> out) {
  const int32_t highest = lowest + static_cast<int32_t>(table.size()) - 1;
  for_each_vector<int32_t>(out.size(), [=](auto d, std::size_t x) HWY_ATTR {
    // The clamp keeps the gathered index inside the table: with lowest -32768, a sample of -40000
    // reads entry 0.
    const auto sample = hn::Clamp(hn::LoadU(d, samples + x), hn::Set(d, lowest), hn::Set(d, highest));
    hn::StoreU(hn::GatherIndex(d, table.data(), sample - hn::Set(d, lowest)), d, out.data() + x);
  });
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vl {

// Makes the table of per-target versions that the dispatch below chooses from.
HWY_EXPORT(lift);
HWY_EXPORT(interleave);
HWY_EXPORT(deinterleave);
HWY_EXPORT(multiply_by_gain);
HWY_EXPORT(divide_by_gain);
HWY_EXPORT(look_up);

void lift(const std::int32_t* samples, LiftingStep step, Neighbours neighbours, std::span<std::int32_t> out) {
  HWY_DYNAMIC_DISPATCH(lift)(samples, step, neighbours, out);
}

void interleave(const std::int32_t* even, const std::int32_t* odd, std::span<std::int32_t> line) {
  HWY_DYNAMIC_DISPATCH(interleave)(even, odd, line);
}

void deinterleave(std::span<const std::int32_t> line, std::int32_t* even, std::int32_t* odd) {
  HWY_DYNAMIC_DISPATCH(deinterleave)(line, even, odd);
}

void multiply_by_gain(const std::int32_t* samples, std::int32_t gain, std::span<std::int32_t> out) {
  HWY_DYNAMIC_DISPATCH(multiply_by_gain)(samples, gain, out);
}

void divide_by_gain(std::int32_t gain, std::span<std::int32_t> samples) {
  HWY_DYNAMIC_DISPATCH(divide_by_gain)(gain, samples);
}

void look_up(const std::int32_t* samples, std::span<const std::int32_t> table, std::int32_t lowest,
             std::span<std::int32_t> out) {
  HWY_DYNAMIC_DISPATCH(look_up)(samples, table, lowest, out);
}

}  // namespace vl
#endif
