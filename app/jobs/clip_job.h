// The compression of one clip: the checks before it, its output's name, and the engine's run.
#pragma once

#include <QObject>
#include <chrono>
#include <optional>

#include "jobs/command_line.h"
#include "jobs/engine_process.h"
#include "jobs/partial_output.h"
#include "store/reservation.h"

namespace velmora {

struct JobSetup {
  QString engine;
  EngineSettings settings;
  QString destination;
  QString stateDir;
  bool keepFolders = true;
  bool keepNames = false;
};

struct JobProgress {
  double fraction = 0;
  double elapsed = 0;  // seconds
  qint64 bytesWritten = 0;
  std::optional<double> fps;  // smoothed; absent until there have been two readings
};

// Turns the engine's standard output into progress.
class ProgressMeter {
 public:
  // Nothing for a line that tells no progress.
  std::optional<JobProgress> read(const QByteArray& line);
  // Keeps the time since the last reading out of the speed.
  void skipPause() { last_.reset(); }

 private:
  struct Reading {
    double frames, elapsed;
  };

  std::optional<Reading> last_;
  std::optional<double> fps_;
};

class ClipJob : public QObject {
  Q_OBJECT

 public:
  // Checks the source, the output folder and the free space, reserves the output's name and notes the job
  // in the state folder (partial_output.h). Throws BackendError.
  ClipJob(Clip clip, const JobSetup& setup);
  // Forgets the note of a job that never started. That of a started job stays, together with its name, until
  // recorded().
  ~ClipJob() override;

  // As it was when the job was made.
  const ClipItem& clip() const { return *clip_; }
  const QString& output() const { return files_.output; }
  const QString& report() const { return files_.report; }

  // Throws BackendError; ended() does not follow then.
  void start();
  // False when the engine has just ended.
  bool pause();
  void resume();
  // The engine stops at its next frame.
  void interrupt();
  // Interrupts and blocks until the engine has ended, by force after `patience`, and tells how it ended;
  // nothing when not even force could end it. No signal follows.
  std::optional<EngineExit> abandon(std::chrono::milliseconds patience);
  // Once what came of the job has been saved: from then on a crash leaves nothing of it to recover, and the
  // output's name is free again.
  void recorded();
  // What its note says, until recorded(). For a job that has started, note and name outlive this object.
  RunningJob note() const { return {files_, reservation_->marker(), reservation_->token()}; }

 signals:
  void progressed(const velmora::JobProgress& progress);
  // No partial output bears the name any more.
  void ended(const velmora::EngineExit& exit);

 private:
  void cleanUp(const EngineExit& exit);

  Clip clip_;
  QString stateDir_;
  std::optional<Reservation> reservation_;
  JobFiles files_;
  QStringList arguments_;
  ProgressMeter meter_;
  bool noted_ = false;  // the note is this job's, and has not been forgotten
  bool started_ = false;
  std::optional<EngineExit> exit_;
  EngineProcess engine_;
};

}  // namespace velmora
