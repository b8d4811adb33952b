/*
 * Appends one entry for each failure: a line with the UTC time and the clip's id, the error text,
 * and a blank line.
 */
#include "jobs/failure_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace velmora {

void logFailure(const QString& stateDir, const QString& clipId, const QString& errorText) {
  QDir(stateDir).mkpath("logs");
  QFile log(stateDir + "/logs/velmora.log");
  // A log that cannot be opened is skipped silently.
  if (!log.open(QIODevice::Append)) return;
  const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
  // One arg() call fills all three places at once, so a "%1" within the error text is left as it
  // is.
  log.write(QString("%1 %2\n%3\n\n").arg(time, clipId, errorText).toUtf8());
}

}  // namespace velmora
