#include "platform/locations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "platform/paths.h"
#include "platform/system_call.h"

namespace velmora {

QString engineURL() { return QCoreApplication::applicationDirPath() + "/velmora-engine"; }

QString defaultStateDir() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Velmora";
}

QString defaultDestination() {
  // A bare desktop has no such folder, and a Save-to folder without a parent counts as a missing drive.
  const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  return (QDir(movies).exists() ? movies : QDir::homePath()) + "/Velmora";
}

QString temporaryRoot() {
  const QString root = QDir::temp().filePath("velmora-" + QString::number(::geteuid()));
  if (::mkdir(native(root), S_IRWXU) != 0 && errno != EEXIST) throw BackendError::fromErrno(errno);

  if (!isPrivateFolder(root)) {
    throw BackendError(QString("The temporary folder %1 isn’t private. Remove it and try again.").arg(root));
  }
  return root;
}

}  // namespace velmora
