/*
 * Writes each stage of a job into its clip, the session's messages and, for a finished job, the
 * history. The scheduler calls recordLaunch before the engine starts and recordProgress while it
 * runs, then settles the end. Both recordEnd and recordFinished reach recordDone only after the
 * exit and the report have been checked. Clips are updated by id, since the job has its own view
 * of the clip.
 */
#include "backend/job_outcome.h"

#include "jobs/failure_log.h"
#include "jobs/friendly_failure.h"
#include "jobs/job_report.h"
#include "model/job_rules.h"
#include "platform/backend_error.h"

namespace velmora {
namespace {

void settle(ClipItem& clip, ClipStatus status, const QString& note) {
  clip.status = status;
  clip.selected = false;
  clip.note = note;
}

void recordReport(Session& session, const ClipJob& job) {
  session.updateClip(job.clip().id, [&](ClipItem& clip) { clip.report = job.report(); });
}

// Throws the user's sentence unless the job has made a whole output.
JobReport reportOf(const Session& session, const ClipJob& job, const EngineExit& exit) {
  if (exit.succeeded()) return verifiedReport(job.report(), job.clip().frames);
  logFailure(session.options().stateDir, job.clip().id, exit.errors);
  throw BackendError(
      friendlyFailure(exit.errors, FailedStep::Compression, {job.clip().source, job.output(), job.report()}));
}

}  // namespace

void recordDone(Session& session, const ClipItem& job, const JobFiles& files, const JobReport& report) {
  // Before the change, which may free `job`.
  session.store().record({job.identity, historyKey(job), files.output, report.outputBytes});
  session.updateClip(job.id, [&](ClipItem& clip) {
    clip.report = files.report;
    settle(clip, ClipStatus::Done,
           report.keptDetail
               ? "RAW created; original preserved. Kept fine detail: at this level's usual size, "
                 "skin and texture would streak, so this file is larger."
               : "RAW created; original preserved. Review image quality.");
    clip.progress = 1;
    clip.elapsed = report.elapsed;
    clip.outputBytes = report.outputBytes;
    clip.saving = report.saving;
  });
}

// The scheduler saves the session right after this and before it starts the engine, and puts the
// old clip back if that save fails.
void recordLaunch(Session& session, const ClipJob& job) {
  session.updateClip(job.clip().id, [&](ClipItem& clip) {
    clip.status = ClipStatus::Encoding;
    clip.progress = clip.elapsed = 0;
    clip.liveBytes = clip.outputBytes = 0;
    clip.fpsNow.reset();
    clip.output = job.output();
    clip.resized = resizeTarget(clip).has_value();
    // The mode is noted per clip, so a later change of the setting does not alter what is recorded
    // for this run.
    clip.verification = session.settings().verifyMode;
  });
}

void recordProgress(Session& session, const ClipJob& job, const JobProgress& progress) {
  session.updateClip(job.clip().id, [&](ClipItem& clip) {
    clip.progress = progress.fraction;
    clip.elapsed = progress.elapsed;
    clip.liveBytes = progress.bytesWritten;
    clip.fpsNow = progress.fps;
  });
}

void recordEnd(Session& session, const ClipJob& job, const EngineExit& exit) {
  // Kept for failed jobs too, so it comes before the check below can throw.
  recordReport(session, job);
  try {
    // reportOf runs before recordDone is entered. A failed engine and a report that does not hold
    // both throw there, so neither leaves a history row.
    recordDone(session, job.clip(), {job.output(), job.report()}, reportOf(session, job, exit));
  } catch (const BackendError& failure) {
    recordFailure(session, job.clip().id, failure.message());
    // The reason itself is in session.error, which recordFailure has just set; the message is a
    // separate field.
    session.message = "One clip couldn’t be compressed; continuing with the rest.";
  }
}

bool recordFinished(Session& session, const ClipJob& job, const EngineExit& exit) {
  if (!exit.succeeded()) return false;
  try {
    // verifiedReport is called before recordDone begins, so a report that does not hold leaves
    // clip and history untouched, and the caller can still record a cancel or an interruption.
    recordDone(session, job.clip(), {job.output(), job.report()},
               verifiedReport(job.report(), job.clip().frames));
    return true;
  } catch (const BackendError&) {
    return false;
  }
}

void recordCancel(Session& session, const ClipJob& job) {
  recordReport(session, job);
  session.updateClip(job.clip().id, [](ClipItem& clip) {
    settle(clip, ClipStatus::Cancelled, "Cancelled safely. Any partial output is marked .incomplete.");
  });
}

void recordFailure(Session& session, const QString& clipId, const QString& reason) {
  session.updateClip(clipId, [&](ClipItem& clip) { settle(clip, ClipStatus::Failed, reason); });
  session.error = reason;
}

}  // namespace velmora
