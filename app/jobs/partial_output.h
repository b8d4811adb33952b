// An engine that is killed leaves part of its output under the name of a finished one. This gives such a file
// the ".incomplete" name that the engine would have given it: at once, or at the next start when the
// application was killed too. Nothing here fails.
#pragma once

#include <QString>
#include <optional>

namespace velmora {

struct JobFiles {
  QString output, report;
};

// What the next start needs to know of a job that a crash has cut off.
struct RunningJob {
  JobFiles files;
  // The reservation that holds the output's name (releaseMarker()); empty in the note of an older version.
  QString marker;
  QByteArray token;
};

// An output that has its report is whole, and stays.
void setAsidePartialOutput(const JobFiles& files);

// A note in the state folder names the job that runs, from the moment its name is reserved until what came
// of it has been saved. It is apart from the session store, whose writes may lag behind or fail.
void noteRunningJob(const QString& stateDir, const RunningJob& job);
void forgetRunningJob(const QString& stateDir);
// The job of a note that the last run has left. The note stays until it is forgotten, unless it cannot be
// read.
std::optional<RunningJob> abandonedJob(const QString& stateDir);

}  // namespace velmora
