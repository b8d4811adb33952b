/*
 * Reduces single rows of picture planes to means, differences, column lists and running sums for
 * quality metrics. The kernels are compiled once per Highway target, and the plain functions at
 * the end choose among them at run time. classify_row writes region codes that the shadow and
 * region kernels can then select pixels by. Counts and sums passed by reference are added to, so a
 * caller can run through a picture row by row.
 */
#include "plan/metric_rows.h"

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this very file again for each target, so the path must match the
// file's place under the include root.
#define HWY_TARGET_INCLUDE "plan/metric_rows.cpp"
#include <hwy/foreach_target.h>
#include <hwy/highway.h>

#include "planes/lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {
namespace {

using std::int32_t;
using std::size_t;

// The regions of the pixels from x on, one in each lane of `d`'s count.
template <typename Tag>
auto load_regions(Tag, RegionRow regions, size_t x) {
  // Widens one byte per pixel to 32 bits, so that each region code has a lane as wide as the
  // pixel's float or integer.
  return hn::PromoteTo(hn::Rebind<int32_t, Tag>(),
                       hn::LoadU(hn::Rebind<std::uint8_t, Tag>(), regions.data() + x));
}

template <typename Tag>
auto in_region(Tag d, RegionRow regions, size_t x, Region region) {
  // The comparison is made on integers, and its mask is then recast for `d`, which has lanes of
  // the same size and number.
  return hn::RebindMask(d, load_regions(d, regions, x) == hn::Set(hn::Rebind<int32_t, Tag>(), region));
}

template <typename Tag>
auto load_green(Tag d, const PlaneRows& rows, size_t x) {
  // The mean of the two greens. Whole-number samples such as 7 and 8 give 7.5, hence the multiples
  // of a half on which ExactSum relies.
  return (load_floats(d, &rows[PLANE_G1][x]) + load_floats(d, &rows[PLANE_G2][x])) * hn::Set(d, 0.5f);
}

// A sum in doubles, of floats that come in vectors of `Tag`. Greens are multiples of a half, so the sums of
// their differences and of those differences' products are exact, in whatever order they are taken.
template <typename Tag>
class ExactSum {
 public:
  ExactSum() : lanes_(hn::Zero(Doubles())) {}

  void add(hn::Vec<Tag> values) { lanes_ = lanes_ + hn::PromoteTo(Doubles(), values); }
  void add_product(hn::Vec<Tag> left, hn::Vec<Tag> right) {
    // Both factors are widened first. The product of two floats needs at most 48 significant bits
    // and a double has 53, so the multiplication itself does not round.
    lanes_ = hn::MulAdd(hn::PromoteTo(Doubles(), left), hn::PromoteTo(Doubles(), right), lanes_);
  }
  double total() const { return hn::GetLane(hn::SumOfLanes(Doubles(), lanes_)); }

 private:
  using Doubles = hn::Rebind<double, Tag>;
  hn::Vec<Doubles> lanes_;
};

// The high-pass products are the only ones whose sums round, so they are added one by one, in pixel order.
template <typename Tag>
void add_in_order(Tag, hn::Vec<Tag> cross, hn::Vec<Tag> source, GainSums& sums) {
  const hn::Rebind<double, Tag> d;
  constexpr size_t LANES = hn::MaxLanes(d);
  HWY_ALIGN double pairs[2 * LANES];
  // Stores cross and source alternately, as c0, s0, c1, s1. The loop then adds pixel after pixel,
  // so the rounding does not depend on the vector width.
  hn::StoreInterleaved2(hn::PromoteTo(d, cross), hn::PromoteTo(d, source), d, pairs);
  HWY_UNROLL(8)
  for (size_t i = 0; i < LANES; ++i) sums += {pairs[2 * i], pairs[2 * i + 1]};
}

// Calls body(tag, begin, end) for the part of a row that is whole vectors, then for the rest in single lanes.
// The vectors are of floats, and only as many as will fit in one when they become doubles.
template <typename Body>
HWY_INLINE void for_both_parts(size_t count, Body body) {
  const hn::Rebind<float, hn::ScalableTag<double>> whole;
  // For 10 pixels and 4 lanes the split is at 8: two whole vectors, then pixels 8 and 9 singly.
  // Either range can be empty, so a body must cope with begin == end.
  const size_t split = count - count % hn::Lanes(whole);
  body(whole, 0, split);
  body(hn::CappedTag<float, 1>(), split, count);
}

}  // namespace

void mix_greens(const PlaneRows& rows, float* green) {
  for_each_vector<float>(rows[PLANE_G1].size(), [=](auto d, size_t x) HWY_ATTR {
    hn::StoreU(load_green(d, rows, x), d, green + x);
  });
}

// The length of `difference` alone sets the range, so both inputs must be at least as long.
void subtract_rows(const float* from, const float* taken, std::span<float> difference) {
  for_each_vector<float>(difference.size(), [=](auto d, size_t x) HWY_ATTR {
    hn::StoreU(hn::LoadU(d, from + x) - hn::LoadU(d, taken + x), d, difference.data() + x);
  });
}

// Writes the 3 x 3 mean for inner columns only: a row of 6 gets means in columns 1 to 4, and
// columns 0 and 5 keep what they held. The row needs at least two columns, or the unsigned length
// wraps.
void box_mean_row(const std::array<const float*, 3>& rows, std::span<float> means) {
  for_each_vector<float>(means.size() - 2, [=](auto d, size_t x) HWY_ATTR {
    const auto three = hn::Set(d, 3);
    const auto across = [&](const float* row) HWY_ATTR {
      return (hn::LoadU(d, row + x) + hn::LoadU(d, row + x + 1) + hn::LoadU(d, row + x + 2)) / three;
    };
    hn::StoreU((across(rows[0]) + across(rows[1]) + across(rows[2])) / three, d, means.data() + x + 1);
  });
}

size_t find_clipped(const PlaneRows& rows, int32_t threshold, int32_t* columns) {
  size_t count = 0;
  for_each_vector<int32_t>(rows[0].size(), [=, &count](auto d, size_t x) HWY_ATTR {
    auto brightest = hn::LoadU(d, rows[0].data() + x);
    for (size_t plane = 1; plane < PLANE_COUNT; ++plane) {
      brightest = hn::Max(brightest, hn::LoadU(d, rows[plane].data() + x));
    }
    // Whole numbers above threshold - 1 are those at or above the threshold. Testing the brightest
    // plane lists a column once, however many of its planes clip.
    const auto clipped = brightest > hn::Set(d, threshold - 1);
    // CompressStore packs the selected columns together but may also overwrite lanes after them,
    // so `columns` needs room beyond the count returned.
    if (!hn::AllFalse(d, clipped)) count += hn::CompressStore(hn::Iota(d, x), clipped, d, columns + count);
  });
  return count;
}

size_t find_shadows(RegionRow regions, int32_t* columns) {
  size_t count = 0;
  for_each_vector<int32_t>(regions.size(), [=, &count](auto d, size_t x) HWY_ATTR {
    const auto positions = hn::Iota(d, 0) + hn::Set(d, static_cast<int32_t>(x));
    // The write position moves on by the number kept from each vector, which leaves the columns in
    // ascending order without gaps.
    count += hn::CompressStore(positions, in_region(d, regions, x, SHADOWS), d, columns + count);
  });
  return count;
}

// Raises each pixel's region by its mean. The result is the largest of the old code, MIDS if the
// mean reaches `mids`, and HIGHLIGHTS if it reaches `highlights`, so the numeric order of the
// codes decides which wins. A larger code already in the row survives.
void classify_row(const float* means, float mids, float highlights, std::span<std::uint8_t> regions,
                  RegionCounts& counts) {
  RegionCounts totals = counts;
  for_each_vector<int32_t>(regions.size(), [=, &totals](auto d, size_t x) HWY_ATTR {
    const hn::RebindToFloat<decltype(d)> df;
    const hn::Rebind<std::uint8_t, decltype(d)> d8;
    const auto mean = hn::LoadU(df, means + x);
    const auto from = [&](float least, Region region) HWY_ATTR {
      return hn::IfThenElseZero(hn::RebindMask(d, mean >= hn::Set(df, least)), hn::Set(d, region));
    };
    const auto classes =
        hn::Max(load_regions(d, regions, x), hn::Max(from(mids, MIDS), from(highlights, HIGHLIGHTS)));
    hn::StoreU(hn::DemoteTo(d8, classes), d8, regions.data() + x);
    // Counts the merged codes, not just the ones set here, so pixels classified beforehand are
    // included.
    for (const Region region : REGIONS) totals[region] += hn::CountTrue(d, classes == hn::Set(d, region));
  });
  counts = totals;
}

void add_shadow_chroma(const PlaneRows& rows, RegionRow regions, ChromaSums& sums) {
  for_both_parts(regions.size(), [&](auto d, size_t begin, size_t end) HWY_ATTR {
    ExactSum<decltype(d)> red, blue;
    for (size_t x = begin; x < end; x += hn::Lanes(d)) {
      const auto shadows = in_region(d, regions, x, SHADOWS);
      if (hn::AllFalse(d, shadows)) continue;
      const auto green = load_green(d, rows, x);
      // Pixels outside the shadows are zeroed after the subtraction, so they add nothing even when
      // they share a vector with shadow pixels.
      red.add(hn::IfThenElseZero(shadows, load_floats(d, &rows[PLANE_R][x]) - green));
      blue.add(hn::IfThenElseZero(shadows, load_floats(d, &rows[PLANE_B][x]) - green));
    }
    sums.red += red.total();
    sums.blue += blue.total();
  });
}

// Adds one row's products for the pixels of one region. The gain sums pair decoded * source with
// source * source: where a source detail of 4 decodes as 2, they grow by 8 and 16, a gain of 0.5.
// Neighbours are read past the pixel, up to 4 to the right in the error row, so the rows need
// readable values beyond their last column.
void add_region_sums(const MetricRows& rows, Region region, RegionSums& sums) {
  for_both_parts(rows.regions.size(), [&, rows](auto d, size_t begin, size_t end) HWY_ATTR {
    // Carries the running sum through both parts of the row, because add_in_order must continue
    // from the exact value that the pixel before left.
    GainSums detail = sums.detail;
    ExactSum<decltype(d)> dx_cross, dx_source, dy_cross, dy_source, errors, right_2, right_4, below_2,
        below_4;
    for (size_t x = begin; x < end; x += hn::Lanes(d)) {
      const auto inside = in_region(d, rows.regions, x, region);
      if (hn::AllFalse(d, inside)) continue;
      const auto at = [&](const float* row) HWY_ATTR { return hn::LoadU(d, row + x); };
      const auto source = at(rows.source.here), decoded = at(rows.decoded.here);

      // Masking the source factor is enough, since it is part of both products and zeroes them
      // outside the region.
      const auto high_pass = hn::IfThenElseZero(inside, source - at(rows.source.mean));
      add_in_order(d, (decoded - at(rows.decoded.mean)) * high_pass, high_pass * high_pass, detail);

      // Only the pixel itself must be in the region. Its right or lower neighbour may belong to
      // another one.
      const auto dx = hn::IfThenElseZero(inside, at(rows.source.here + 1) - source);
      dx_cross.add((at(rows.decoded.here + 1) - decoded) * dx);
      dx_source.add(dx * dx);
      const auto dy = hn::IfThenElseZero(inside, at(rows.source.below) - source);
      dy_cross.add((at(rows.decoded.below) - decoded) * dy);
      dy_source.add(dy * dy);

      const auto error = hn::IfThenElseZero(inside, at(rows.error));
      errors.add_product(error, error);
      // Products of the error with itself 2 and 4 pixels away, to the right and below. An error
      // that repeats at that distance adds up, while unrelated signs tend to cancel.
      right_2.add_product(error, at(rows.error + 2));
      right_4.add_product(error, at(rows.error + 4));
      below_2.add_product(error, at(rows.error_2_below));
      below_4.add_product(error, at(rows.error_4_below));
    }
    sums.detail = detail;
    sums.dx += {dx_cross.total(), dx_source.total()};
    sums.dy += {dy_cross.total(), dy_source.total()};
    sums.error += errors.total();
    // The order fixes the meaning of the slots in `streaks`: right 2, right 4, below 2, below 4.
    const std::array streaks = {right_2.total(), right_4.total(), below_2.total(), below_4.total()};
    for (size_t i = 0; i < streaks.size(); ++i) sums.streaks[i] += streaks[i];
  });
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vl {

// Each export builds a table of the compiled versions of one kernel. HWY_ONCE lets this part
// through on a single pass, since a repeated definition would not compile.
HWY_EXPORT(mix_greens);
HWY_EXPORT(subtract_rows);
HWY_EXPORT(box_mean_row);
HWY_EXPORT(find_clipped);
HWY_EXPORT(find_shadows);
HWY_EXPORT(classify_row);
HWY_EXPORT(add_shadow_chroma);
HWY_EXPORT(add_region_sums);

// Calls the version for the best target that the running processor supports. The wrappers below
// work in the same way.
void mix_greens(const PlaneRows& rows, float* green) { HWY_DYNAMIC_DISPATCH(mix_greens)(rows, green); }

void subtract_rows(const float* from, const float* taken, std::span<float> difference) {
  HWY_DYNAMIC_DISPATCH(subtract_rows)(from, taken, difference);
}

void box_mean_row(const std::array<const float*, 3>& rows, std::span<float> means) {
  HWY_DYNAMIC_DISPATCH(box_mean_row)(rows, means);
}

std::size_t find_clipped(const PlaneRows& rows, std::int32_t threshold, std::int32_t* columns) {
  return HWY_DYNAMIC_DISPATCH(find_clipped)(rows, threshold, columns);
}

std::size_t find_shadows(RegionRow regions, std::int32_t* columns) {
  return HWY_DYNAMIC_DISPATCH(find_shadows)(regions, columns);
}

void classify_row(const float* means, float mids, float highlights, std::span<std::uint8_t> regions,
                  RegionCounts& counts) {
  HWY_DYNAMIC_DISPATCH(classify_row)(means, mids, highlights, regions, counts);
}

void add_shadow_chroma(const PlaneRows& rows, RegionRow regions, ChromaSums& sums) {
  HWY_DYNAMIC_DISPATCH(add_shadow_chroma)(rows, regions, sums);
}

void add_region_sums(const MetricRows& rows, Region region, RegionSums& sums) {
  HWY_DYNAMIC_DISPATCH(add_region_sums)(rows, region, sums);
}

}  // namespace vl
#endif
