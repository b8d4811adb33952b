#include "store/session_store.h"

#include "platform/backend_error.h"

namespace velmora {
namespace {

// About 20 ms of work when every one of them has changed.
constexpr qsizetype MOST_CLIPS_TO_WAIT_FOR = 500;

qsizetype clipsToWrite(const SessionData& before, const SessionData& after) {
  qsizetype count = after.previousQueue != before.previousQueue ? after.previousQueue.size() : 0;
  // Unchanged tabs count too, since their write may still be under way.
  for (const TabRecord& tab : after.tabs) count += tab.items.size();
  if (after.savedQueues != before.savedQueues) {
    for (const NamedQueue& queue : after.savedQueues) count += queue.items.size();
  }
  return count;
}

}  // namespace

SessionStore::SessionStore(const QString& path)
    : store_(path), saved_(readSession(store_)), history_(store_.history()), written_(saved_) {
  if (saved_.tabs.empty()) singleQueue_ = readSingleQueue(store_);
  writer_.setMaxThreadCount(1);
}

SessionStore::~SessionStore() { writer_.waitForDone(); }

bool SessionStore::save(const SessionData& session, bool waitForDisk) {
  const bool wait = waitForDisk || clipsToWrite(saved_, session) <= MOST_CLIPS_TO_WAIT_FOR;
  saved_ = session;
  {
    const std::lock_guard guard(waitingLock_);
    waiting_.session = session;
  }
  writer_.start([this] { writeWaiting(); });
  if (!wait) return false;
  writer_.waitForDone();
  // The last write to run has taken this session, or a later one.
  return lastWriteHeld_;
}

void SessionStore::record(const HistoryRow& row) {
  history_.add(row);
  const std::lock_guard guard(waitingLock_);
  waiting_.rows.push_back(row);
}

void SessionStore::writeWaiting() {
  Unwritten next;
  {
    const std::lock_guard guard(waitingLock_);
    if (!waiting_.session) return;  // an earlier call has taken it
    std::swap(next, waiting_);
  }
  rowsToWrite_.insert(rowsToWrite_.end(), next.rows.begin(), next.rows.end());
  try {
    store_.save(encoder_.changes(written_, *next.session), rowsToWrite_);
    written_ = std::move(*next.session);
    rowsToWrite_.clear();
    lastWriteHeld_ = true;
  } catch (const BackendError& failure) {
    lastWriteHeld_ = false;
    emit saveFailed(failure.message());
  }
}

}  // namespace velmora
