// The pipeline behind all frame work. Each worker reads a frame and encodes it; the caller takes the results
// in source order. A worker never waits for its turn, only for room, so memory is bounded however slowly the
// results are taken.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "movie/prefix.h"

namespace vl {

struct FrameSource {
  // Fills `into`, reusing its memory; false at the end. A read that can block for ever must watch `stop`.
  std::function<bool(std::uint64_t index, Frame& into, std::stop_token stop)> read;
  // A sequential source is read in order, one frame at a time, and never again after its end or an error.
  // Any other is read by all workers at once.
  bool sequential = false;
};

// One worker's way of making frames, with whatever it keeps from one to the next.
class FrameWorker {
 public:
  virtual ~FrameWorker() = default;
  // Replaces `out`.
  virtual void encode(ByteView codestream, std::uint64_t index, Bytes& out) = 0;
};
using FrameWorkers = std::vector<std::unique_ptr<FrameWorker>>;

class FramePipeline {
 public:
  // Starts a thread for each worker. Besides one frame for each of them, `backlog` frames may be in flight.
  FramePipeline(FrameSource source, FrameWorkers workers, std::size_t backlog);

  // Waits for the next frame: the source's prefix with the new codestream, the caller's until the next call.
  // Null at the end. A failure to read or encode a frame is thrown when its turn comes.
  Frame* next();

 private:
  enum class State { WORKING, ENCODED, HANDED_OUT, END, FAILED };
  struct Slot {
    std::uint64_t index;
    Frame frame;
    State state = State::WORKING;
    std::exception_ptr failure;
  };
  // Stops all the threads before it waits for any.
  struct Threads {
    ~Threads() { stop.request_stop(); }
    std::stop_source stop;
    std::vector<std::jthread> running;
  };

  bool work_on_one_frame(FrameWorker& worker, Frame& input);
  Slot* claim_slot();
  void settle(Slot& slot, State state);

  const FrameSource source_;
  const FrameWorkers workers_;
  const std::size_t window_;
  std::mutex source_mutex_;  // held from claiming a frame of a sequential source until it is read

  std::mutex mutex_;  // guards what follows, except the frame of a slot that a worker or the caller holds
  std::condition_variable_any has_room_, oldest_settled_;
  std::deque<Slot> in_flight_;  // oldest first
  std::vector<Bytes> spare_buffers_;
  std::uint64_t next_index_ = 0;
  bool closed_ = false;  // the end or a failure was met, so later frames are of no use

  Threads threads_;
};

}  // namespace vl
