// Picture work off the main thread, with its result handed back to it.
#pragma once

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrentRun>
#include <functional>
#include <optional>
#include <utility>

namespace velmora {

// The threads of all picture work: a pool of the application's own, not Qt's global one. Qt's software
// rasteriser, its image conversions and its smooth scaling fan their rows out over the global pool from
// whichever thread draws, and wait for them; so does `convertRows`. Picture work that held a thread of that
// pool while it waited would, with one or two cores, wait for itself and stop the window for good. Nothing
// waits for work on this pool from inside it.
inline QThreadPool& pictureThreads() {
  // Its work may use the global pool to the end, so that one is made first, to be destroyed after it.
  [[maybe_unused]] static QThreadPool* const global = QThreadPool::globalInstance();
  static QThreadPool threads;
  return threads;
}

// Runs `work` on `pictureThreads()`, then `done` with its result on the thread of `owner`. Once `owner` is
// destroyed `done` is not called, and work that has not begun is skipped.
template <typename Work, typename Done>
void runInBackground(QObject& owner, Work work, Done done) {
  auto future = QtConcurrent::run(&pictureThreads(), std::move(work));
  auto* const watcher = new QFutureWatcher<std::invoke_result_t<Work>>(&owner);
  QObject::connect(watcher, &QObject::destroyed, [future]() mutable { future.cancel(); });
  QObject::connect(watcher, &QFutureWatcherBase::finished, &owner, [watcher, done = std::move(done)] {
    watcher->deleteLater();
    done(watcher->result());
  });
  watcher->setFuture(future);
}

// For work that is asked for faster than it gets done: one job runs, and only the newest of the rest waits.
template <typename Result>
class LatestJob {
 public:
  using Work = std::function<Result()>;
  // `newest` is false when another job waits already.
  using Done = std::function<void(const Result& result, bool newest)>;

  void submit(Work work, Done done) {
    waiting_ = Job{std::move(work), std::move(done)};
    if (!running_) startWaiting();
  }

  // No job submitted so far will deliver its result.
  void cancel() {
    waiting_.reset();
    cancelled_ = true;
  }

 private:
  struct Job {
    Work work;
    Done done;
  };

  void startWaiting() {
    Job job = *std::exchange(waiting_, std::nullopt);
    running_ = true;
    cancelled_ = false;
    runInBackground(owner_, std::move(job.work), [this, done = std::move(job.done)](const Result& result) {
      const bool wanted = !cancelled_, newest = !waiting_;
      running_ = false;
      if (waiting_) startWaiting();
      if (wanted) done(result, newest);
    });
  }

  QObject owner_;
  std::optional<Job> waiting_;
  bool running_ = false;
  bool cancelled_ = false;  // of the running job
};

}  // namespace velmora
