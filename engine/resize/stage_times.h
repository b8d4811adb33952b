// Where the time of resizing goes, for VL_PROFILE.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vl {

// FILTER and MIX_LIFT are the two parts of RESAMPLE, and count towards it.
enum class Stage { DECODE, TO_BAYER, RESAMPLE, FROM_BAYER, FORWARD, ENCODE_CHECK, FILTER, MIX_LIFT };

// Totals over all the threads of a run.
class StageTimes {
 public:
  void add(Stage stage, std::chrono::nanoseconds time);
  // Whether no stage has run.
  bool empty() const { return nanoseconds_[0] == 0; }
  // One line for each stage.
  std::string report() const;

 private:
  std::array<std::atomic<std::int64_t>, 8> nanoseconds_{};
};

// Writes the report to standard error.
void print_stage_times(const StageTimes& times);

// One thread's stopwatch. Without totals to add to it does nothing.
class StageClock {
 public:
  explicit StageClock(StageTimes* times = nullptr) : times_(times) {}

  // Charges the time of `work` to `stage`, except what stages run inside it charge to themselves: rows are
  // pulled through the chain, so each stage runs inside the next.
  template <typename Work>
  decltype(auto) run(Stage stage, Work&& work) {
    struct Resume {
      StageClock& clock;
      std::optional<Stage> outer;
      ~Resume() { clock.switch_to(outer); }
    } resume{*this, stage_};
    switch_to(stage);
    return work();
  }

 private:
  void switch_to(std::optional<Stage> stage);

  StageTimes* times_;
  std::optional<Stage> stage_;
  std::chrono::steady_clock::time_point since_;
};

}  // namespace vl
