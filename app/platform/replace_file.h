// Writing a small file whole.
#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

// Writes under a temporary name and then renames, so that a failure leaves the old file as it was.
// A failure's reason goes to `reason`.
bool replaceFile(const QString& path, const QByteArray& content, QString* reason = nullptr);

}  // namespace velmora
