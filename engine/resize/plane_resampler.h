// Resamples, mixes and lifts a frame's planes on the CPU, streaming rows through ring buffers:
//
//   source -> strip -> narrowed -> resampled -> mixed -> low-passed (horizontally) -> blurred -> finished
//
// The vertical filters work on a batch of rows of one plane before they turn to the next, so that the rows
// which they read again and again are still in cache.
#pragma once

#include <vector>

#include "resize/filter_kernels.h"
#include "resize/resample_plan.h"
#include "resize/stage_times.h"

namespace vl {

class PlaneResampler {
 public:
  // `plan` and `clock` must stay valid while rows are taken.
  void start(const ResamplePlan& plan, RowSource source, StageClock& clock);

  // The next row of the target, valid until the next call. The source's last rows may never be asked for.
  PlaneRows next_row();

 private:
  // The latest rows of four planes.
  template <typename Row>
  class Ring {
   public:
    std::size_t end = 0;  // the rows before this one have been made

    void reset(std::size_t rows, std::size_t width) {
      end = 0;
      for (auto& plane : planes_) {
        plane.resize(rows);
        for (Row& row : plane) row.resize(width);
      }
    }
    Row& at(std::size_t plane, std::size_t y) { return planes_[plane][y % planes_[plane].size()]; }

   private:
    std::array<std::vector<Row>, PLANE_COUNT> planes_;
  };

  // Each of these takes its ring on to row `end`, and first the ring before it as far as that needs.
  void narrow_to(std::size_t end);
  void resample_to(std::size_t end);
  void mix_to(std::size_t end);
  void finish_to(std::size_t end);

  void resample_row(std::size_t plane, std::size_t y);
  void mix_row(std::size_t y);
  void low_pass_row(std::size_t plane, std::size_t y);
  void blur_rows(std::size_t plane, std::size_t first);
  void finish_row(std::size_t plane, std::size_t y);

  // Past the top and the bottom, the edge rows repeat.
  std::size_t row_near(std::size_t y, int offset) const;
  std::size_t within_target(std::size_t end) const { return std::min(end, plan_->target.height); }

  const ResamplePlan* plan_ = nullptr;
  RowSource source_;
  StageClock* clock_ = nullptr;
  std::size_t next_row_ = 0;

  Ring<SampleRow> strip_, finished_;
  Ring<FloatRow> narrowed_, resampled_, mixed_, low_passed_;
  std::array<FloatRow, JOINT_SUMS> blurred_;
  FloatRow columns_, lifted_;
  std::vector<WeightedRow> terms_;
  std::vector<SharedRow> shared_terms_;
};

}  // namespace vl
