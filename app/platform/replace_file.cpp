#include "platform/replace_file.h"

#include <QSaveFile>

namespace velmora {

bool replaceFile(const QString& path, const QByteArray& content, QString* reason) {
  QSaveFile file(path);
  // commit() flushes too, but overlooks a failure there and would keep a truncated file.
  const bool replaced = file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
                        file.flush() && file.commit();
  if (!replaced && reason) *reason = file.errorString();
  return replaced;
}

}  // namespace velmora
