/*
 * Reads a volume's space from statvfs() and finds mount points and the folder for removable
 * drives.
 */
#include "platform/volumes.h"

#include <sys/statvfs.h>

#include <QFileInfo>
#include <QStorageInfo>

#include "platform/system_call.h"

namespace velmora {

std::optional<VolumeSpace> volumeSpace(const QString& path) {
  // QStorageInfo would read the whole mount table for this, at every snapshot.
  struct statvfs volume;
  if (::statvfs(native(path), &volume) != 0) return std::nullopt;
  // Both counts are in units of f_frsize: 1000 blocks of 4096 make 4096000 bytes. f_bavail leaves
  // out blocks reserved for root.
  return VolumeSpace{qint64(volume.f_bavail * volume.f_frsize), qint64(volume.f_blocks * volume.f_frsize)};
}

QStringList mountedVolumes() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isReady()) roots << volume.rootPath();
  }
  return roots;
}

QString removableVolumesFolder() {
  const QString user = qEnvironmentVariable("USER");
  // The user's own folders come first, as plain /media may exist beside them.
  for (const QString& folder : {"/run/media/" + user, "/media/" + user, QString("/media")}) {
    if (QFileInfo(folder).isDir()) return folder;
  }
  return "/";
}

}  // namespace velmora
