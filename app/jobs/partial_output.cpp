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
  for (int number = 0; number <= LAST_INCOMPLETE_NUMBER; ++number) {
    try {
      const QString counter = number > 0 ? QString("-%1").arg(number) : QString();
      return renameExclusive(files.output, files.output + ".incomplete" + counter);
    } catch (const BackendError& failure) {
      if (failure.osError() != EEXIST) return;
    }
  }
}

void noteRunningJob(const QString& stateDir, const JobFiles& files) {
  replaceFile(notePath(stateDir), (files.output + SEPARATOR + files.report).toUtf8());
}

void forgetRunningJob(const QString& stateDir) { removeEntry(notePath(stateDir)); }

void setAsideAbandonedOutput(const QString& stateDir) {
  QFile note(notePath(stateDir));
  if (!note.open(QIODevice::ReadOnly)) return;
  const QStringList paths = QString::fromUtf8(note.readAll()).split(SEPARATOR);
  if (paths.size() == 2) setAsidePartialOutput({paths[0], paths[1]});
  forgetRunningJob(stateDir);
}

}  // namespace velmora
