#include "intake/folder_walk.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "model/catalogues.h"
#include "platform/paths.h"

namespace velmora {

bool isRawClipName(const QString& path) {
  return hasRawExtension(path) && !path.section('/', -1).startsWith('.');
}

void FolderWalk::run(const QStringList& paths) {
  for (const QString& given : paths) {
    const QString path = resolvedPath(given);
    if (!stopped() && examine(path, {})) walk(path, {});
  }
}

void FolderWalk::walk(const QString& folder, const QString& subdir) {
  QStringList names;
  try {
    names = folderEntries(folder);
  } catch (const BackendError& error) {
    return visitor_.unreadable(folder, error);
  }

  const QDir parent(folder);
  QStringList subFolders;
  for (const QString& name : names) {
    if (stopped()) return;
    if (examine(parent.filePath(name), subdir)) subFolders << name;
  }
  for (const QString& name : subFolders) {
    if (!stopped() && visitor_.enter(parent.filePath(name))) {
      walk(parent.filePath(name), subdir.isEmpty() ? name : subdir + '/' + name);
    }
  }
}

bool FolderWalk::examine(const QString& path, const QString& subdir) {
  const auto key = fileKey(path);
  const int failure = errno;
  const QFileInfo entry(path);
  if (!key) {
    // A link that leads nowhere holds nothing that could be missed.
    if (!entry.isSymLink()) visitor_.unreadable(path, BackendError::fromErrno(failure));
    return false;
  }
  if (entry.isFile() && !visitor_.file({path, subdir, *key})) ended_ = true;
  return entry.isDir() && entered_.emplace(key->dev, key->ino).second;
}

}  // namespace velmora
