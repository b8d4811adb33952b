/*
 * Adds up the nanoseconds that each stage takes across threads and prints them as milliseconds. A
 * clock charges the time since its last switch to the stage it was in, then moves on to the new
 * one.
 */
#include "resize/stage_times.h"

#include <fmt/core.h>

#include <cstdio>

namespace vl {

void StageTimes::add(Stage stage, std::chrono::nanoseconds time) {
  nanoseconds_[static_cast<std::size_t>(stage)].fetch_add(time.count(), std::memory_order_relaxed);
  // The inner call passes RESAMPLE, so it goes no deeper than one level.
  if (stage == Stage::FILTER || stage == Stage::MIX_LIFT) add(Stage::RESAMPLE, time);
}

std::string StageTimes::report() const {
  constexpr const char* NAMES[] = {"decode",  "to_bayer",     "resample",      "from_bayer",
                                   "forward", "encode+check", " ds: resample", " ds: mix+lift"};
  std::string text;
  for (std::size_t i = 0; i < nanoseconds_.size(); ++i) {
    text += fmt::format("{:>14}: {:>8.1f} ms total\n", NAMES[i], static_cast<double>(nanoseconds_[i]) / 1e6);
  }
  return text;
}

void print_stage_times(const StageTimes& times) { std::fputs(times.report().c_str(), stderr); }

void StageClock::switch_to(std::optional<Stage> stage) {
  if (!times_) return;
  const auto now = std::chrono::steady_clock::now();
  // Between stages there is nothing to charge.
  if (stage_) times_->add(*stage_, now - since_);
  stage_ = stage;
  since_ = now;
}

}  // namespace vl
