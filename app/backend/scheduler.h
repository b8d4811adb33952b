// Runs one tab's batch at a time: its clips one after another, then its checked copies, then the next tab
// that waits.
#pragma once

#include <QObject>
#include <optional>

#include "backend/auto_start.h"
#include "backend/session.h"
#include "intake/batch_copier.h"
#include "jobs/clip_job.h"
#include "platform/sleep_assertion.h"

namespace velmora {

class Scheduler : public QObject {
  Q_OBJECT

 public:
  Scheduler(Session& session, AutoStart& autoStart);

  // From a batch's start until its last job or copy has ended, also after a cancel.
  bool busy() const { return runTab_.has_value(); }
  bool isRunning(const QString& tabId) const { return runTab_ == tabId; }
  bool isWaiting(const QString& tabId) const { return waiting_.contains(tabId); }
  bool isEditable(const QString& tabId) const { return !isRunning(tabId) && !isWaiting(tabId); }
  // A clip is being compressed, and has not been told to stop.
  bool compressing() const { return job_ && !cancelRequested_; }
  bool paused() const { return paused_; }
  bool pausesAfterCurrent() const { return pauseAfterCurrent_; }
  // Seconds, of the running batch or else of the last one.
  double elapsed() const;

  // Starts the tab's batch, or queues it behind the running one.
  void start(const QString& tabId);
  void unqueue(const QString& tabId) { waiting_.removeAll(tabId); }
  void pause();
  void resume();
  void pauseAfterCurrent(bool enabled);
  void cancel();
  // Blocks until the engine and the copies have stopped, and marks the clip in progress as interrupted.
  void close();

 private:
  TabRecord& runningTab() { return *session_.tab(*runTab_); }

  void begin(const QString& tabId);
  void runNextClip();
  void launch(const Clip& clip);
  void failToLaunch(const ClipItem& asItWas, const QString& reason);
  void showProgress(const JobProgress& progress);
  void jobEnded(const EngineExit& exit);
  void stopUnsaved(const QString& what);
  bool startCopies();
  void copiesEnded(const CopyReport& report);
  void finishBatch();
  void halt();
  void becomeIdle();

  Session& session_;
  AutoStart& autoStart_;
  std::optional<QString> runTab_;
  QStringList waiting_;
  std::unique_ptr<ClipJob> job_;
  BatchCopier copier_;
  CopyRequest copying_;  // what the copier was last given
  std::optional<SleepAssertion> awake_;
  bool paused_ = false;
  bool pauseAfterCurrent_ = false;
  bool cancelRequested_ = false;
  Clock::time_point started_;
  double lastElapsed_ = 0;
};

}  // namespace velmora
