#include "resize/filter_kernels.h"

#include <limits>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "resize/filter_kernels.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "planes/lanes-inl.h"

// Highway's own unrolling hint does nothing under GCC, and arrays of vectors stay in registers only in
// unrolled loops.
#define VL_UNROLLED _Pragma("GCC unroll 16")

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {
namespace {

using std::size_t;

using Floats = hn::ScalableTag<float>;
constexpr size_t LANES = hn::MaxLanes(Floats());
constexpr bool MANY_REGISTERS = LANES == 16 || HWY_ARCH_ARM_A64;  // 32 rather than 16
static_assert(STRIP_ROWS % LANES == 0 && LANES <= FloatRow::MARGIN);

// The empty constructors take the target's options, which implicit ones do not; NEON's vectors need them.
template <typename D>
struct PlainSum {
  hn::Vec<D> sum;

  HWY_INLINE PlainSum() {}
  HWY_INLINE void clear() { sum = hn::Zero(D()); }
  HWY_INLINE void add(hn::Vec<D> samples, float weight) { sum = sum + samples * hn::Set(D(), weight); }
  HWY_INLINE void bound(hn::Vec<D>) {}
  HWY_INLINE hn::Vec<D> result() const { return sum; }
};

template <typename D>
struct BoundedSum : PlainSum<D> {
  hn::Vec<D> lowest, highest;

  HWY_INLINE BoundedSum() {}
  HWY_INLINE void clear() {
    PlainSum<D>::clear();
    lowest = hn::Set(D(), std::numeric_limits<float>::infinity());
    highest = hn::Neg(lowest);
  }
  HWY_INLINE void bound(hn::Vec<D> samples) {
    lowest = hn::Min(lowest, samples);
    highest = hn::Max(highest, samples);
  }
  HWY_INLINE hn::Vec<D> result() const { return hn::Clamp(this->sum, lowest, highest); }
};

template <typename D>
struct RoundedSum : BoundedSum<D> {
  HWY_INLINE RoundedSum() {}
  HWY_INLINE hn::Vec<D> result() const { return round_half_away(BoundedSum<D>::result()); }
};

// Sums VECTORS neighbouring vectors side by side, which hides the latency of the ordered additions.
template <template <typename> class Sum, size_t VECTORS, typename D>
HWY_INLINE void sum_block(D d, hwy::SizeTag<VECTORS>, std::span<const WeightedRow> terms, size_t x,
                          float* out) {
  Sum<D> sums[VECTORS];
  VL_UNROLLED for (auto& sum : sums) sum.clear();
  for (const auto [row, weight] : terms) {
    hn::Vec<D> samples[VECTORS];
    VL_UNROLLED for (size_t i = 0; i < VECTORS; ++i) {
      samples[i] = hn::LoadU(d, row + x + i * hn::Lanes(d));
      sums[i].add(samples[i], weight);
    }
    if (weight > 0) {
      VL_UNROLLED for (size_t i = 0; i < VECTORS; ++i) sums[i].bound(samples[i]);
    }
  }
  VL_UNROLLED for (size_t i = 0; i < VECTORS; ++i) {
    hn::StoreU(sums[i].result(), d, out + x + i * hn::Lanes(d));
  }
}

template <size_t VECTORS, typename D>
HWY_INLINE void sum_joint_block(D d, hwy::SizeTag<VECTORS>, std::span<const SharedRow> terms, size_t x,
                                std::array<float*, JOINT_SUMS> out) {
  PlainSum<D> sums[JOINT_SUMS][VECTORS];
  VL_UNROLLED for (size_t i = 0; i < JOINT_SUMS * VECTORS; ++i) sums[i / VECTORS][i % VECTORS].clear();
  for (const SharedRow& term : terms) {
    VL_UNROLLED for (size_t i = 0; i < VECTORS; ++i) {
      const auto samples = hn::LoadU(d, term.samples + x + i * hn::Lanes(d));
      VL_UNROLLED for (size_t k = 0; k < JOINT_SUMS; ++k) sums[k][i].add(samples, term.weights[k]);
    }
  }
  VL_UNROLLED for (size_t k = 0; k < JOINT_SUMS; ++k) {
    VL_UNROLLED for (size_t i = 0; i < VECTORS; ++i) {
      hn::StoreU(sums[k][i].result(), d, out[k] + x + i * hn::Lanes(d));
    }
  }
}

// Calls body(tag, vectors, x) for blocks of VECTORS vectors, of which the last overlaps the one before it.
template <size_t VECTORS, typename Body>
HWY_INLINE void for_each_block(size_t width, Body body) {
  constexpr size_t BLOCK = VECTORS * LANES;
  if (width < BLOCK) {
    for_each_vector<float>(width, [=](auto d, size_t x) HWY_ATTR { body(d, hwy::SizeTag<1>(), x); });
    return;
  }
  for (size_t x = 0; x < width; x += BLOCK) {
    body(Floats(), hwy::SizeTag<VECTORS>(), std::min(x, width - BLOCK));
  }
}

using Square = hn::Vec<Floats>[LANES];

// Each round parts the even lanes from the odd ones, which turns one bit of the lane into one of the row.
HWY_INLINE void transpose([[maybe_unused]] Square& rows) {
#if HWY_TARGET != HWY_SCALAR
  VL_UNROLLED for (size_t round = 1; round < LANES; round *= 2) {
    Square parted;
    VL_UNROLLED for (size_t i = 0; i < LANES / 2; ++i) {
      parted[i] = hn::ConcatEven(Floats(), rows[2 * i + 1], rows[2 * i]);
      parted[LANES / 2 + i] = hn::ConcatOdd(Floats(), rows[2 * i + 1], rows[2 * i]);
    }
    VL_UNROLLED for (size_t i = 0; i < LANES; ++i) rows[i] = parted[i];
  }
#endif
}

// Columns x to x + LANES of LANES rows become one vector each.
HWY_INLINE void load_columns(const SampleRow* rows, size_t x, float* columns) {
  Square square;
  VL_UNROLLED for (size_t i = 0; i < LANES; ++i) {
    square[i] = hn::ConvertTo(Floats(), hn::Load(hn::RebindToSigned<Floats>(), rows[i].data() + x));
  }
  transpose(square);
  VL_UNROLLED for (size_t i = 0; i < LANES; ++i) hn::Store(square[i], Floats(), columns + (x + i) * LANES);
}

HWY_INLINE hn::Vec<Floats> resample_column(const float* column, std::span<const float> weights) {
  BoundedSum<Floats> sum;
  sum.clear();
  for (const float weight : weights) {
    const auto samples = hn::Load(Floats(), column);
    sum.add(samples, weight);
    if (weight > 0) sum.bound(samples);
    column += LANES;
  }
  return sum.result();
}

// Works through LANES rows a square at a time; the last squares reach into the rows' margins. Columns are
// loaded just before they are needed, so that they are still in the nearest cache.
void resample_lanes(const SampleRow* source, const PackedTaps& taps, size_t plane, float* columns,
                    FloatRow* target) {
  size_t loaded = 0;
  for (size_t x = 0; x < taps.count; x += LANES) {
    Square square;
    for (size_t i = 0; i < LANES; ++i) {
      const size_t sample = std::min(x + i, taps.count - 1), start = taps.start_of(plane, sample);
      for (; loaded < std::min(start + taps.taps, source->size()); loaded += LANES) {
        load_columns(source, loaded, columns);
      }
      square[i] = resample_column(columns + start * LANES, taps.weights_of(plane, sample));
    }
    transpose(square);
    VL_UNROLLED for (size_t i = 0; i < LANES; ++i) hn::Store(square[i], Floats(), target[i].data() + x);
  }
}

}  // namespace

void weighted_sum(std::span<const WeightedRow> terms, std::span<float> out) {
  for_each_block<8>(out.size(), [=](auto d, auto vectors, size_t x)
                                    HWY_ATTR { sum_block<PlainSum>(d, vectors, terms, x, out.data()); });
}

void weighted_sums(std::span<const SharedRow> terms, std::array<float*, JOINT_SUMS> out, size_t width) {
  for_each_block<MANY_REGISTERS ? 4 : 2>(
      width, [=](auto d, auto vectors, size_t x) HWY_ATTR { sum_joint_block(d, vectors, terms, x, out); });
}

void resample_vertically(std::span<const WeightedRow> terms, std::span<float> out) {
  for_each_block<MANY_REGISTERS ? 4 : 3>(out.size(), [=](auto d, auto vectors, size_t x) HWY_ATTR {
    sum_block<RoundedSum>(d, vectors, terms, x, out.data());
  });
}

void resample_horizontally(Strip strip, const PackedTaps& taps, size_t plane, FloatRow& columns) {
  // The zeros that pad a list fall on columns past the source, which hold finite leftovers.
  columns.resize((strip.source->size() + taps.taps + LANES) * LANES);
  for (size_t row = 0; row < STRIP_ROWS; row += LANES) {
    resample_lanes(&strip.source[row], taps, plane, columns.data(), &strip.target[row]);
  }
}

void round_to_samples(const float* values, std::span<std::int32_t> out) {
  for_each_vector<float>(out.size(), [=](auto d, size_t x) HWY_ATTR {
    const hn::RebindToSigned<decltype(d)> di;
    const auto value = hn::LoadU(d, values + x);
    hn::StoreU(hn::ConvertTo(di, round_half_away(hn::IfThenZeroElse(hn::IsNaN(value), value))), di,
               out.data() + x);
  });
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vl {

HWY_EXPORT(weighted_sum);
HWY_EXPORT(weighted_sums);
HWY_EXPORT(resample_vertically);
HWY_EXPORT(resample_horizontally);
HWY_EXPORT(round_to_samples);

void weighted_sum(std::span<const WeightedRow> terms, std::span<float> out) {
  HWY_DYNAMIC_DISPATCH(weighted_sum)(terms, out);
}

void weighted_sums(std::span<const SharedRow> terms, std::array<float*, JOINT_SUMS> out, std::size_t width) {
  HWY_DYNAMIC_DISPATCH(weighted_sums)(terms, out, width);
}

void resample_vertically(std::span<const WeightedRow> terms, std::span<float> out) {
  HWY_DYNAMIC_DISPATCH(resample_vertically)(terms, out);
}

void resample_horizontally(Strip strip, const PackedTaps& taps, std::size_t plane, FloatRow& columns) {
  HWY_DYNAMIC_DISPATCH(resample_horizontally)(strip, taps, plane, columns);
}

void round_to_samples(const float* values, std::span<std::int32_t> out) {
  HWY_DYNAMIC_DISPATCH(round_to_samples)(values, out);
}

}  // namespace vl
#endif
