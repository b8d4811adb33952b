// Drives: their space, and where they are mounted.
#pragma once

#include <QStringList>
#include <optional>

namespace velmora {

struct VolumeSpace {
  qint64 freeBytes = 0;  // what this user may still write
  qint64 totalBytes = 0;
};

// Of the volume that holds `path`, which must exist.
std::optional<VolumeSpace> volumeSpace(const QString& path);

// The mount points. A stalled network drive can block this, so keep it off the main thread.
QStringList mountedVolumes();
// The folder under which this system mounts cards and drives.
QString removableVolumesFolder();

}  // namespace velmora
