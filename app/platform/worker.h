// Long work on files, one piece after another on a thread of its own, so that a slow drive holds up neither
// the window nor any other work.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <utility>

#include "platform/cancel_flag.h"

namespace velmora {

// Declare it after the members that its work uses: it waits for that work when destroyed.
class Worker {
 public:
  Worker() { thread_.setMaxThreadCount(1); }
  ~Worker() { close(); }

  // Calls `work(const CancelFlag&)` when its turn comes, and then `done` with the result on the thread that
  // made the worker.
  template <typename Work, typename Done>
  void run(Work work, Done done) {
    if (closed_) return;
    if (unfinished_++ == 0) cancelled_ = false;
    thread_.start([this, work, done] {
      QMetaObject::invokeMethod(&receiver_, [this, done, result = work(std::as_const(cancelled_))] {
        if (closed_) return;
        --unfinished_;
        done(result);
      });
    });
  }

  // Some result is still to come. Inside `done`, its own no longer counts.
  bool busy() const { return !closed_ && unfinished_ > 0; }
  // Asks the work given so far to end early. Its results still come.
  void cancel() { cancelled_ = true; }
  // Cancels and waits. No result comes any more, and no more work is taken.
  void close() {
    closed_ = true;
    cancel();
    thread_.waitForDone();
  }

 private:
  QObject receiver_;
  QThreadPool thread_;
  CancelFlag cancelled_ = false;
  int unfinished_ = 0;
  bool closed_ = false;
};

}  // namespace velmora
