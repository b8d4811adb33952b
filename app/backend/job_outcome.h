// What each step of a clip's job does to the clip, the history and the user's messages.
#pragma once

#include "backend/session.h"
#include "jobs/clip_job.h"

namespace velmora {

void recordLaunch(Session& session, const ClipJob& job);
void recordProgress(Session& session, const ClipJob& job, const JobProgress& progress);
// Done only if the engine succeeded and its report holds; failed otherwise.
void recordEnd(Session& session, const ClipJob& job, const EngineExit& exit);
void recordCancel(Session& session, const ClipJob& job);
void recordFailure(Session& session, const QString& clipId, const QString& reason);

}  // namespace velmora
