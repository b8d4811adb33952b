// What each step of a clip's job does to the clip, the history and the user's messages.
#pragma once

#include "backend/session.h"
#include "jobs/clip_job.h"
#include "jobs/job_report.h"

namespace velmora {

void recordLaunch(Session& session, const ClipJob& job);
void recordProgress(Session& session, const ClipJob& job, const JobProgress& progress);
// Done only if the engine succeeded and its report holds; failed otherwise.
void recordEnd(Session& session, const ClipJob& job, const EngineExit& exit);
// For a job that was told to stop: when its engine had finished all the same and its report holds, the clip
// is done as after any other end, and this returns true. Otherwise it changes nothing.
bool recordFinished(Session& session, const ClipJob& job, const EngineExit& exit);
void recordCancel(Session& session, const ClipJob& job);
void recordFailure(Session& session, const QString& clipId, const QString& reason);
// The clip of a job whose output is whole, with its history row.
void recordDone(Session& session, const ClipItem& clip, const JobFiles& files, const JobReport& report);

}  // namespace velmora
