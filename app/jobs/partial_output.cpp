/*
 * Renames the output of a killed engine, and keeps the note by which the next start learns of a
 * job that was cut off. The state folder has one fixed note path, so noting a second job replaces
 * the first: one job at a time can be noted.
 */
#include "jobs/partial_output.h"

#include <QFile>
#include <cerrno>

#include "platform/backend_error.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

namespace velmora {
namespace {

constexpr int LAST_INCOMPLETE_NUMBER = 99;
constexpr QChar SEPARATOR = u'\0';  // the one character that no path holds

QString notePath(const QString& stateDir) { return stateDir + "/running-job"; }

}  // namespace

void setAsidePartialOutput(const JobFiles& files) {
  if (entryExists(files.report)) return;
  // Tries "x.incomplete", then "x.incomplete-1" up to "x.incomplete-99". Only a name that is
  // already taken leads to the next number; after any other error, or when all 100 are taken, the
  // output keeps its name.
  for (int number = 0; number <= LAST_INCOMPLETE_NUMBER; ++number) {
    try {
      const QString counter = number > 0 ? QString("-%1").arg(number) : QString();
      return renameExclusive(files.output, files.output + ".incomplete" + counter);
    } catch (const BackendError& failure) {
      if (failure.osError() != EEXIST) return;
    }
  }
}

void noteRunningJob(const QString& stateDir, const RunningJob& job) {
  const QStringList fields = {job.files.output, job.files.report, job.marker, QString::fromLatin1(job.token)};
  replaceFile(notePath(stateDir), fields.join(SEPARATOR).toUtf8());
}

void forgetRunningJob(const QString& stateDir) { removeEntry(notePath(stateDir)); }

std::optional<RunningJob> abandonedJob(const QString& stateDir) {
  QFile note(notePath(stateDir));
  if (!note.open(QIODevice::ReadOnly)) return std::nullopt;
  // An older version wrote the two paths alone.
  const QStringList fields = QString::fromUtf8(note.readAll()).split(SEPARATOR);
  // An empty note splits into one field, so it is dropped here too. Checking the count first is
  // what makes the indexing below valid.
  if (fields.size() != 2 && fields.size() != 4) {
    forgetRunningJob(stateDir);
    return std::nullopt;
  }
  RunningJob job{.files = {fields[0], fields[1]}};
  if (fields.size() == 4) {
    job.marker = fields[2];
    job.token = fields[3].toLatin1();
  }
  return job;
}

}  // namespace velmora
