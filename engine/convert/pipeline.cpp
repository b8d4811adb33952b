/*
 * Runs one thread for each worker over a deque of slots kept in source order. A thread claims the
 * next slot, reads and encodes its frame without holding the slot lock, and settles it; next()
 * waits for the oldest slot to settle and hands its frame out. The following call takes that
 * slot's buffer back and makes room for another claim.
 */
#include "convert/pipeline.h"

namespace vl {

FramePipeline::FramePipeline(FrameSource source, FrameWorkers workers, std::size_t backlog)
    : source_(std::move(source)), workers_(std::move(workers)), window_(workers_.size() + backlog) {
  for (const auto& worker : workers_) {
    threads_.running.emplace_back([this, &worker] {
      for (Frame input; work_on_one_frame(*worker, input);) continue;
    });
  }
}

Frame* FramePipeline::next() {
  std::unique_lock lock(mutex_);
  if (!in_flight_.empty() && in_flight_.front().state == State::HANDED_OUT) {
    spare_buffers_.push_back(std::move(in_flight_.front().frame.codestream));
    in_flight_.pop_front();
    has_room_.notify_one();
  }
  oldest_settled_.wait(lock,
                       [&] { return !in_flight_.empty() && in_flight_.front().state != State::WORKING; });
  Slot& slot = in_flight_.front();
  // Failed and end slots stay at the front, so calling again throws the same failure or returns
  // null again.
  if (slot.state == State::FAILED) std::rethrow_exception(slot.failure);
  if (slot.state == State::END) return nullptr;
  slot.state = State::HANDED_OUT;
  return &slot.frame;
}

bool FramePipeline::work_on_one_frame(FrameWorker& worker, Frame& input) {
  std::unique_lock reading(source_mutex_, std::defer_lock);
  if (source_.sequential) reading.lock();
  Slot* slot = claim_slot();
  if (!slot) return false;

  State state = State::END;
  try {
    if (source_.read(slot->index, input, threads_.stop.get_token())) {
      if (reading) reading.unlock();
      slot->frame.prefix = input.prefix;
      worker.encode(input.codestream, slot->index, slot->frame.codestream);
      state = State::ENCODED;
    }
  } catch (...) {
    slot->failure = std::current_exception();
    state = State::FAILED;
  }
  settle(*slot, state);
  return true;
}

FramePipeline::Slot* FramePipeline::claim_slot() {
  std::unique_lock lock(mutex_);
  has_room_.wait(lock, threads_.stop.get_token(), [&] { return closed_ || in_flight_.size() < window_; });
  if (closed_ || threads_.stop.stop_requested()) return nullptr;
  // Growing or shrinking a deque at its ends leaves references to the other slots valid, so a
  // worker can go on using this one after the lock is gone.
  Slot& slot = in_flight_.emplace_back(Slot{.index = next_index_++});
  // The buffer that was used last: no more are ever touched than the caller's pace calls for.
  if (!spare_buffers_.empty()) {
    slot.frame.codestream = std::move(spare_buffers_.back());
    spare_buffers_.pop_back();
  }
  return &slot;
}

void FramePipeline::settle(Slot& slot, State state) {
  const std::lock_guard lock(mutex_);
  slot.state = state;
  if (state != State::ENCODED) closed_ = true;
  // Only the oldest slot can end the caller's wait. One that settles early is found settled when
  // it reaches the front.
  if (&slot == &in_flight_.front()) oldest_settled_.notify_one();
}

}  // namespace vl
