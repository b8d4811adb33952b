// Keeps the session on disk: writes what has changed, in one transaction, on a thread of its own.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <mutex>
#include <optional>

#include "model/session_data.h"
#include "store/history.h"
#include "store/record_json.h"
#include "store/store.h"

namespace velmora {

class SessionStore : public QObject {
  Q_OBJECT

 public:
  // Throws BackendError when the database cannot be opened.
  explicit SessionStore(const QString& path);
  // Waits until everything has been written.
  ~SessionStore() override;

  // What was last saved; at first, what the database held.
  const SessionData& saved() const { return saved_; }
  // The clips of a database from before there were tabs.
  const ClipList& singleQueue() const { return singleQueue_; }
  const History& history() const { return history_; }

  // Returns once the session is on disk, unless that means writing so many clips that the user would feel the
  // wait and `waitForDisk` is false: those follow a moment later. What a crash must not undo, such as a clip
  // that has finished, is waited for whatever its size. True only when this has waited, and the session is
  // on disk.
  bool save(const SessionData& session, bool waitForDisk = false);
  // Counts at once, and goes to disk with the next save.
  void record(const HistoryRow& row);

 signals:
  // Emitted on the writing thread. What could not be written is tried again with the next save.
  void saveFailed(const QString& message);

 private:
  struct Unwritten {
    std::optional<SessionData> session;
    std::vector<HistoryRow> rows;
  };

  void writeWaiting();

  Store store_;
  SessionData saved_;
  ClipList singleQueue_;
  History history_;

  std::mutex waitingLock_;
  Unwritten waiting_;

  // The writing thread's own.
  SessionData written_;
  std::vector<HistoryRow> rowsToWrite_;
  SessionEncoder encoder_;
  std::atomic<bool> lastWriteHeld_ = true;

  QThreadPool writer_;
};

}  // namespace velmora
