/*
 * Holds the wording and the saving that reports share: lookups and formatting that keep no state
 * between clips, and a write that refuses RAW names before anything is replaced.
 */
#include "intake/report_common.h"

#include <QStringList>
#include <cmath>

#include "model/job_rules.h"
#include "platform/backend_error.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

namespace velmora {

QString checkedShare(const QString& verifyMode) {
  static const QMap<QString, QString> SHARES = {
      {"full", "every part"}, {"every", "1 part in 8"}, {"fast", "1 part in 32"}};
  return SHARES.value(verifyMode);
}

QString settingsText(const ClipItem& clip) {
  // A profile that the catalogue lacks is shown as it stands.
  const ProfileSpec* level = findById(PROFILE_SPECS, clip.profile);
  QStringList parts = {level ? level->code : clip.profile, outputLabel(clip), formatChange(clip).toUpper()};
  parts.removeAll(QString());
  return parts.join(" · ");
}

QString savingText(qint64 sourceBytes, qint64 outputBytes) {
  // From 1,000 to 508 bytes gives 49.2, and a larger output a negative number. Without source
  // bytes it is 0, which reads "same size".
  const double percent = sourceBytes > 0 ? 100 * (1 - double(outputBytes) / double(sourceBytes)) : 0;
  if (std::abs(percent) < 0.05) return "same size";
  return QString::number(std::abs(percent), 'f', 1) + (percent > 0 ? "% smaller" : "% larger");
}

void saveReport(const QString& path, const QByteArray& content) {
  // Links are resolved first, so an ordinary name that leads to a clip is refused too.
  if (hasRawExtension(resolvedPath(path))) {
    throw BackendError("The report couldn’t be saved: choose a name that isn’t a RAW clip’s.");
  }
  if (QString reason; !replaceFile(path, content, &reason)) {
    throw BackendError("The report couldn’t be saved: " + reason);
  }
}

}  // namespace velmora
