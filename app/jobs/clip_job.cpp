/*
 * Takes one clip through the engine, from the checks beforehand to the record of how it ended. The
 * constructor does the preparatory work while no child runs: it compares the source with the clip,
 * makes the folder, estimates the space, reserves a name and writes the note, so start() only
 * launches prepared arguments. Standard output passes through the meter and leaves as
 * progressed(); the engine's end passes through cleanUp() and leaves as ended(). The owner calls
 * recorded() last, because it gives up the reservation that note() reads.
 */
#include "jobs/clip_job.h"

#include <QFileInfo>
#include <algorithm>

#include "model/ids.h"
#include "model/job_rules.h"
#include "platform/backend_error.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/volumes.h"
#include "store/json_values.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// A clip expected to shrink to 0.5 of its size is budgeted at 0.65; one expected at 0.8 would come
// to 1.04 and is capped at 1.
constexpr double ESTIMATE_MARGIN = 1.3;
constexpr qint64 SPARE_BYTES = 256 << 20;
constexpr qsizetype LONGEST_PROGRESS_LINE = 32'767;
constexpr double NEW_SPEED_WEIGHT = 0.35;
constexpr auto SIGNAL_WAIT = 2s;

// Compares only size and modification time with those stored in the clip, so the content is not
// read. A missing key counts as offline.
void checkSourceUnchanged(const ClipItem& clip) {
  const std::optional<FileKey> key = fileKey(clip.source);
  if (!key || key->size != clip.bytes || key->mtimeNs != clip.mtimeNs) {
    throw BackendError(
        "Source changed or is offline since it was added. Reconnect it, or remove and add it again.");
  }
}

QString makeOutputFolder(const ClipItem& clip, const JobSetup& setup) {
  // A proxy goes into its subfolder even when keepFolders is off. A subdir with ".." anywhere in
  // it falls back to the destination itself, so the output cannot climb out of it.
  const bool inSubfolder =
      (setup.keepFolders || clip.proxyOf) && !clip.subdir.isEmpty() && !clip.subdir.contains("..");
  const QString folder = inSubfolder ? setup.destination + '/' + clip.subdir : setup.destination;
  makeFolder(folder);
  if (setup.keepNames && resolvedPath(folder) == resolvedPath(QFileInfo(clip.source).path())) {
    throw BackendError(
        "With original file names kept, save to a different folder than the originals (the names would "
        "collide).");
  }
  return folder;
}

void checkFreeSpace(const ClipItem& clip, const QString& folder, bool detailGuard) {
  const double ratio = clip.profile == ORIGINAL_LEVEL
                           ? 1
                           : std::clamp(expectedRatio(clip, detailGuard) * ESTIMATE_MARGIN, 0.0, 1.0);
  // For a clip of 10 GB with an expected ratio of 0.4 this asks for 5.2 GB plus 256 MiB.
  const qint64 needed = qint64(ratio * double(clip.bytes)) + SPARE_BYTES;
  if (volumeSpace(folder).value_or(VolumeSpace()).freeBytes < needed) {
    throw BackendError(
        "Not enough free space in the output folder for this clip. Free some space, pick a smaller level, or "
        "save to another drive.");
  }
}

}  // namespace

std::optional<JobProgress> ProgressMeter::read(const QByteArray& line) {
  if (line.size() > LONGEST_PROGRESS_LINE) return std::nullopt;
  const Json json = parseJson(line);
  if (!json.contains("total")) return std::nullopt;

  const Reading now{field<double>(json, "frames").value_or(0),
                    field<double>(json, "elapsed_seconds").value_or(0)};
  if (now.frames > 0) {
    // Both figures must have grown, which rules out a division by zero and a negative speed. With
    // 24 frames at 1 s and 72 at 3 s the speed is 48 / 2 = 24; a next reading of 102 frames at 4 s
    // gives 30, smoothed to 0.35 * 30 + 0.65 * 24 = 26.1. After skipPause() the first reading only
    // sets a new base, and the old fps_ stands.
    if (last_ && last_->frames < now.frames && last_->elapsed < now.elapsed) {
      const double speed = (now.frames - last_->frames) / (now.elapsed - last_->elapsed);
      fps_ = fps_ ? NEW_SPEED_WEIGHT * speed + (1 - NEW_SPEED_WEIGHT) * *fps_ : speed;
    }
    last_ = now;
  }
  // The floor of 1 keeps a total of zero from dividing. The fraction is not capped here.
  return JobProgress{.fraction = now.frames / std::max(field<double>(json, "total").value_or(1), 1.0),
                     .elapsed = now.elapsed,
                     .bytesWritten = field<qint64>(json, "output_bytes_so_far").value_or(0),
                     .fps = fps_};
}

ClipJob::ClipJob(Clip clip, const JobSetup& setup)
    : clip_(std::move(clip)), stateDir_(setup.stateDir), engine_(setup.engine) {
  const ClipItem& job = *clip_;
  checkSourceUnchanged(job);
  const QString folder = makeOutputFolder(job, setup);
  checkFreeSpace(job, folder, setup.settings.detailGuard);

  const QString reports = stateDir_ + "/reports";
  makeFolder(reports);
  reservation_.emplace(reserveOutput(
      folder, {job.source, job.profile, outputLabel(job), outputExtension(job), setup.keepNames}));
  // The random part gives each run its own report path. A report left by an earlier run of the
  // same clip would otherwise make setAsidePartialOutput() take a partial output for a whole one.
  files_ = {reservation_->output(), reports + '/' + job.id + '-' + newId().first(8) + ".json"};
  arguments_ = engineArguments(job, files_.output, files_.report, setup.settings);

  connect(&engine_, &EngineProcess::lineReceived, this, [this](const QByteArray& line) {
    if (const std::optional<JobProgress> progress = meter_.read(line)) emit progressed(*progress);
  });
  connect(&engine_, &EngineProcess::finished, this, &ClipJob::cleanUp);
  // From the moment the marker exists, so that a crash cannot leave it behind unknown.
  noteRunningJob(stateDir_, {files_, reservation_->marker(), reservation_->token()});
  noted_ = true;
}

// The name stays held for as long as the note names the output, so that the next start never takes another
// job's file for this one's.
ClipJob::~ClipJob() {
  // After recorded() the reservation is empty and the state folder's one note may already be
  // another job's, so neither may be touched.
  if (!noted_) return;
  if (started_) {
    // A child that still runs is killed only after this body, when engine_ is destroyed, and
    // cleanUp() no longer hears of it. The partial output keeps its name until the next start
    // finds it through the note.
    reservation_->leaveHeld();
  } else {
    forgetRunningJob(stateDir_);
  }
}

void ClipJob::start() {
  engine_.start(arguments_);
  // Set only once the engine runs: if start() throws, the destructor still treats the job as never
  // started and forgets its note.
  started_ = true;
}

bool ClipJob::pause() {
  engine_.send(Signal::Stop);
  return engine_.isRunning();
}

void ClipJob::resume() {
  engine_.send(Signal::Continue);
  meter_.skipPause();
}

void ClipJob::interrupt() {
  // A paused process does not act on an interrupt until it is continued.
  engine_.send(Signal::Continue);
  engine_.send(Signal::Interrupt);
}

std::optional<EngineExit> ClipJob::abandon(std::chrono::milliseconds patience) {
  // Silences only this object. The signals of engine_ still arrive during the waits below, so
  // cleanUp() runs and fills exit_. With a patience of 10 s the three waits take at most 10 + 2 +
  // 2 s; with 500 ms, 0.5 + 0.5 + 2 s.
  blockSignals(true);
  interrupt();
  if (engine_.waitForEnd(patience)) return exit_;
  engine_.terminate();
  if (engine_.waitForEnd(std::min<std::chrono::milliseconds>(patience, SIGNAL_WAIT))) return exit_;
  engine_.kill();
  engine_.waitForEnd(SIGNAL_WAIT);
  return exit_;
}

void ClipJob::recorded() {
  // The note goes before the reservation, so that it never names an output whose name is already
  // free.
  forgetRunningJob(stateDir_);
  reservation_.reset();
  noted_ = false;
}

void ClipJob::cleanUp(const EngineExit& exit) {
  // Only an engine that was killed needs this, and it comes before ended() so that receivers find
  // the partial file renamed. They are still inside a signal of engine_, so they must not delete
  // the job directly.
  if (exit.status == EngineExit::KILLED) setAsidePartialOutput(files_);
  exit_ = exit;
  emit ended(exit);
}

}  // namespace velmora
