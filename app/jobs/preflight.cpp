/*
 * Answers whether the engine can be run and whether a destination can be used, without creating
 * anything. Both functions judge a folder that does not exist by its parent.
 */
#include "jobs/preflight.h"

#include <QFileInfo>

#include "platform/paths.h"
#include "platform/volumes.h"

namespace velmora {
namespace {

// Goes up one level only: with "/a" existing, "/a/b" is judged by "/a", but "/a/b/c" by the
// missing "/a/b", and so is not valid.
QString folderOrParent(const QString& path) { return isFolder(path) ? path : QFileInfo(path).path(); }

}  // namespace

bool validDestination(const QString& path) { return !path.isEmpty() && isFolder(folderOrParent(path)); }

Preflight preflight(const QString& destination, const QString& engine, int workers) {
  const QFileInfo program(engine), folder(folderOrParent(destination));
  Preflight checks{.engineReady = program.isFile() && program.isExecutable(),
                   .driveMounted = folder.isDir(),
                   .destinationWritable = folder.isWritable(),
                   .workers = workers};
  // When the volume tells no figures, both byte counts keep their defaults.
  if (const std::optional<VolumeSpace> space = volumeSpace(folder.filePath())) {
    checks.freeBytes = space->freeBytes;
    checks.totalBytes = space->totalBytes;
  }
  return checks;
}

}  // namespace velmora
