/*
 * Drives a FramePipeline with frames of one byte and workers whose step may block or throw. The
 * source fills the frames, the workers copy them, and next() returns the results to the test in
 * frame order. Latches in the steps, not sleeps, force which frame finishes first.
 */
#include "convert/pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>

#include "support/errors.h"

namespace vl {
namespace {

// Copies the frame, after a step of the test's choosing.
class Copier : public FrameWorker {
 public:
  using Step = std::function<void(std::uint64_t index)>;
  explicit Copier(Step step) : step_(std::move(step)) {}

  void encode(ByteView codestream, std::uint64_t index, Bytes& out) override {
    step_(index);
    out = to_bytes(codestream);
  }

 private:
  Step step_;
};

// What a step captures by reference is shared by the workers' threads, so it needs its own
// synchronisation.
FrameWorkers copiers(std::size_t count, const Copier::Step& step) {
  FrameWorkers workers(count);
  for (auto& worker : workers) worker = std::make_unique<Copier>(step);
  return workers;
}

// Each frame is one byte: its number.
FrameSource numbers(std::uint64_t count) {
  return {[count](std::uint64_t index, Frame& into, std::stop_token) {
    into.codestream.assign(1, index);
    return index < count;
  }};
}

TEST(Pipeline, WorkersRunAheadOfASlowFrameButNeverBeyondTheWindow) {
  constexpr std::size_t WORKERS = 3, BACKLOG = 4, WINDOW = WORKERS + BACKLOG;
  // Frame 0 waits until frames 1 to 6 have reached their step, so a pipeline that stalled behind
  // it would hang.
  std::latch rest_of_the_window(WINDOW - 1);
  std::atomic<std::uint64_t> written = 0;
  const auto step = [&](std::uint64_t index) {
    EXPECT_LT(index, written + WINDOW);
    if (index == 0) rest_of_the_window.wait();
    if (index > 0 && index < WINDOW) rest_of_the_window.count_down();
  };
  FramePipeline pipeline(numbers(200), copiers(WORKERS, step), BACKLOG);
  while (const Frame* frame = pipeline.next()) {
    // Frame 7 may not start while written is 0, since 7 < 0 + 7 is false; the yield gives a slot
    // freed too early time to show.
    std::this_thread::yield();
    EXPECT_EQ(frame->codestream.at(0), written++);
  }
  EXPECT_EQ(written, 200u);
}

TEST(Pipeline, TheEarliestFailureComesAfterTheFramesBeforeIt) {
  // Frame 2 waits for frame 3 to fail, so the later frame's failure comes first in time.
  std::latch later_failure(1);
  const auto step = [&](std::uint64_t index) {
    if (index == 2) {
      later_failure.wait();
      throw std::bad_alloc();
    }
    if (index == 3) {
      later_failure.count_down();
      throw Error("later");
    }
  };
  FramePipeline pipeline(numbers(100), copiers(4, step), 1);
  EXPECT_EQ(pipeline.next()->codestream.at(0), 0);
  EXPECT_EQ(pipeline.next()->codestream.at(0), 1);
  EXPECT_THROW(pipeline.next(), std::bad_alloc);
}

TEST(Pipeline, ASequentialSourceIsReadInOrderAndNotAfterItsFailure) {
  std::uint64_t reads = 0;
  const auto read = [&](std::uint64_t index, Frame&, std::stop_token) {
    // A plain counter is enough only while reads don't overlap; indices 0 to 50 make 51 reads.
    EXPECT_EQ(index, reads++);
    if (index == 50) throw Error("unreadable");
    return true;
  };
  EXPECT_EQ(support::error_of([&] {
              FramePipeline pipeline({read, true}, copiers(4, [](std::uint64_t) {}), 2);
              while (pipeline.next()) continue;
            }),
            "unreadable");
  EXPECT_EQ(reads, 51u);
}

}  // namespace
}  // namespace vl
