/*
 * Turns rows of four source planes into target rows on demand. A request for a row not yet made
 * sets off a batch in the last stage, which first has the stage before it advance by as many extra
 * rows as its filter reaches down, and so on back to the source. Each stage's progress is kept as
 * a ring's `end`. The ring sizes set in start() must cover a batch plus the filter's reach, or
 * rows would be overwritten while still needed. Every frame begins with start().
 */
#include "resize/plane_resampler.h"

#include <algorithm>

#include "codec/header.h"

namespace vl {
namespace {

constexpr std::size_t BATCH_ROWS = 8;

// Filters read up to LIFT_REACH samples past either end of a row, which must stay within its
// margin.
static_assert(LIFT_REACH <= FloatRow::MARGIN);
// The same fourfold sum serves four planes in mix_row() and four rows in blur_rows(). With batches
// of whole fours, each batch begins with a fresh blur.
static_assert(JOINT_SUMS == PLANE_COUNT && BATCH_ROWS % JOINT_SUMS == 0);

struct RowRange {
  std::size_t first, end;
};

// The source rows that the target rows from `first` to `end` are made of.
RowRange rows_read(const ResamplePlan& plan, std::size_t first, std::size_t end) {
  RowRange range{plan.source.height, 0};
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    for (std::size_t y = first; y < end; ++y) {
      range.first = std::min(range.first, plan.y.start_of(plane, y));
      range.end = std::max(range.end, plan.y.start_of(plane, y) + plan.y.taps);
    }
  }
  return {range.first, std::min(range.end, plan.source.height)};
}

// Whole strips that hold the rows of any batch, however far earlier batches have read.
std::size_t narrowed_rows_to_keep(const ResamplePlan& plan) {
  std::size_t read = 0, strips = 0;
  // Batches need not begin at multiples of 8: for a tall target, the first request has
  // resample_to() stop at 10, 18 and 20 in turn. So every starting row is tried.
  for (std::size_t y = 0; y < plan.target.height; ++y) {
    const RowRange batch = rows_read(plan, y, std::min(y + BATCH_ROWS, plan.target.height));
    read = std::max(read, batch.end);
    strips = std::max(strips, ceil_div(read, STRIP_ROWS) - batch.first / STRIP_ROWS);
  }
  // Whole strips also keep each strip contiguous in the ring, where narrow_to() passes on only a
  // pointer to its first row.
  return strips * STRIP_ROWS;
}

template <typename MakeRow>
void for_each_row(std::size_t first, std::size_t end, MakeRow make_row) {
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    for (std::size_t y = first; y < end; ++y) make_row(plane, y);
  }
}

}  // namespace

void PlaneResampler::start(const ResamplePlan& plan, RowSource source, StageClock& clock) {
  plan_ = &plan;
  source_ = std::move(source);
  clock_ = &clock;
  next_row_ = 0;

  const std::size_t width = plan.target.width;
  strip_.reset(STRIP_ROWS, plan.source.width);
  narrowed_.reset(narrowed_rows_to_keep(plan), width);
  // A ring holds a batch plus the rows above and below that the next filter reads: 8 + 2 * 2 = 12
  // here, and 8 + 2 * 10 = 28 for low_passed_. Rows of mixed_ only wait until the 10 rows below
  // them are made, so 18 will do.
  resampled_.reset(BATCH_ROWS + 2 * MIX_REACH, width);
  mixed_.reset(BATCH_ROWS + LIFT_REACH, width);
  low_passed_.reset(BATCH_ROWS + 2 * LIFT_REACH, width);
  finished_.reset(BATCH_ROWS, width);
  for (FloatRow& row : blurred_) row.resize(width);
  lifted_.resize(width);
}

PlaneRows PlaneResampler::next_row() {
  const std::size_t y = next_row_++;
  // At most target.height rows may be taken after a start(), since finish_to() makes none beyond
  // them.
  if (y == finished_.end) clock_->run(Stage::MIX_LIFT, [&] { finish_to(within_target(y + BATCH_ROWS)); });
  return {finished_.at(0, y), finished_.at(1, y), finished_.at(2, y), finished_.at(3, y)};
}

// The last strip is filled up with leftovers, whose results nothing reads.
void PlaneResampler::narrow_to(std::size_t end) {
  for (; narrowed_.end < end; narrowed_.end += STRIP_ROWS) {
    for (; strip_.end < std::min(narrowed_.end + STRIP_ROWS, plan_->source.height); ++strip_.end) {
      const PlaneRows rows = source_();
      for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
        strip_.at(plane, strip_.end).assign(rows[plane]);
      }
    }
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      const Strip strip{&strip_.at(plane, 0), &narrowed_.at(plane, narrowed_.end)};
      resample_horizontally(strip, plan_->x, plane, columns_);
    }
  }
}

void PlaneResampler::resample_to(std::size_t end) {
  while (resampled_.end < end) {
    const std::size_t batch_end = std::min(resampled_.end + BATCH_ROWS, end);
    narrow_to(rows_read(*plan_, resampled_.end, batch_end).end);
    for_each_row(resampled_.end, batch_end,
                 [&](std::size_t plane, std::size_t y) { resample_row(plane, y); });
    resampled_.end = batch_end;
  }
}

void PlaneResampler::mix_to(std::size_t end) {
  while (mixed_.end < end) {
    const std::size_t batch_end = std::min(mixed_.end + BATCH_ROWS, end);
    clock_->run(Stage::FILTER, [&] { resample_to(within_target(batch_end + MIX_REACH)); });
    for (; mixed_.end < batch_end; ++mixed_.end) {
      mix_row(mixed_.end);
      // low_passed_ keeps step with mixed_, whose `end` counts for both.
      for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) low_pass_row(plane, mixed_.end);
    }
  }
}

void PlaneResampler::finish_to(std::size_t end) {
  mix_to(within_target(end + LIFT_REACH));
  for_each_row(finished_.end, end, [&](std::size_t plane, std::size_t y) {
    // blurred_ holds four rows of a single plane, so they must be used up before the next four, or
    // the next plane, replace them.
    if (y % JOINT_SUMS == 0) blur_rows(plane, y);
    finish_row(plane, y);
  });
  finished_.end = end;
}

void PlaneResampler::resample_row(std::size_t plane, std::size_t y) {
  terms_.clear();
  std::size_t source_row = plan_->y.start_of(plane, y);
  for (const float weight : plan_->y.weights_of(plane, y)) {
    if (weight != 0) terms_.push_back({narrowed_.at(plane, source_row).data(), weight});
    ++source_row;
  }
  resample_vertically(terms_, resampled_.at(plane, y));
  resampled_.at(plane, y).extend_edges();
}

// All four planes at once, since they read the same samples.
void PlaneResampler::mix_row(std::size_t y) {
  shared_terms_.clear();
  for (std::size_t input = 0; input < PLANE_COUNT; ++input) {
    for (int dy = -MIX_REACH; dy <= MIX_REACH; ++dy) {
      const float* row = resampled_.at(input, row_near(y, dy)).data();
      for (int dx = -MIX_REACH; dx <= MIX_REACH; ++dx) {
        const auto tap = [&](std::size_t output) {
          return plan_->mix_lift.bank[mix_index(output, input, dy, dx)];
        };
        const std::array weights = {tap(0), tap(1), tap(2), tap(3)};
        // Taps that are 0 for every output are dropped. With bank B alone, the outer ring of each
        // filter is 0, which leaves 4 * 9 = 36 of 100 terms.
        if (weights != decltype(weights){}) shared_terms_.push_back({row + dx, weights});
      }
    }
  }
  const auto out = [&](std::size_t plane) { return mixed_.at(plane, y).data(); };
  weighted_sums(shared_terms_, {out(0), out(1), out(2), out(3)}, plan_->target.width);
}

void PlaneResampler::low_pass_row(std::size_t plane, std::size_t y) {
  FloatRow& mixed = mixed_.at(plane, y);
  mixed.extend_edges();
  terms_.clear();
  int dx = -LIFT_REACH;
  for (const float weight : plan_->mix_lift.taps) terms_.push_back({mixed.data() + dx++, weight});
  weighted_sum(terms_, low_passed_.at(plane, y));
}

// The vertical low-pass for JOINT_SUMS rows from `first` on. Each takes a weight of 0 beyond its reach.
void PlaneResampler::blur_rows(std::size_t plane, std::size_t first) {
  const LiftTaps& taps = plan_->mix_lift.taps;
  shared_terms_.clear();
  // Four rows of 21 taps overlap in 24 input rows. Term 0 has the weights taps[0], 0, 0, 0; term 3
  // has taps[3], taps[2], taps[1], taps[0]; term 23 has 0, 0, 0, taps[20].
  for (std::size_t i = 0; i < taps.size() + JOINT_SUMS - 1; ++i) {
    const auto tap = [&](std::size_t row) { return i >= row && i - row < taps.size() ? taps[i - row] : 0; };
    const FloatRow& samples = low_passed_.at(plane, row_near(first, static_cast<int>(i) - LIFT_REACH));
    shared_terms_.push_back({samples.data(), {tap(0), tap(1), tap(2), tap(3)}});
  }
  const auto out = [&](std::size_t row) { return blurred_[row].data(); };
  weighted_sums(shared_terms_, {out(0), out(1), out(2), out(3)}, plan_->target.width);
}

void PlaneResampler::finish_row(std::size_t plane, std::size_t y) {
  const float beta = plan_->mix_lift.beta;
  // With a beta of -0.3, a mixed 100 over a blurred 90 becomes 130 - 27 = 103, so their difference
  // grows from 10 to 13.
  const WeightedRow blend[] = {{mixed_.at(plane, y).data(), 1 - beta},
                               {blurred_[y % JOINT_SUMS].data(), beta}};
  weighted_sum(blend, lifted_);
  round_to_samples(lifted_.data(), finished_.at(plane, y));
}

std::size_t PlaneResampler::row_near(std::size_t y, int offset) const {
  // Signed, so that row 0 with an offset of -2 is clamped to 0 and does not wrap around.
  const auto last = static_cast<std::ptrdiff_t>(plan_->target.height) - 1;
  return static_cast<std::size_t>(
      std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(y) + offset, 0, last));
}

}  // namespace vl
