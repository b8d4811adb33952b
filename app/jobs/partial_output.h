// An engine that is killed leaves part of its output under the name of a finished one. This gives such a file
// the ".incomplete" name that the engine would have given it: at once, or at the next start when the
// application was killed too. Nothing here fails.
#pragma once

#include <QString>

namespace velmora {

struct JobFiles {
  QString output, report;
};

// An output that has its report is whole, and stays.
void setAsidePartialOutput(const JobFiles& files);

// A note in the state folder names the files of the job that runs. It is apart from the session store, whose
// writes may lag behind or fail.
void noteRunningJob(const QString& stateDir, const JobFiles& files);
void forgetRunningJob(const QString& stateDir);
// Deals with the job of a note that the last run has left.
void setAsideAbandonedOutput(const QString& stateDir);

}  // namespace velmora
