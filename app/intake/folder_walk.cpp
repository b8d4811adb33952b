/*
 * Walks added paths depth first and hands what it meets to the visitor. For each path, examine
 * reports a regular file at once and answers true for a folder seen for the first time; walk then
 * lists that folder, examines all its entries and only afterwards goes down. The entered folders
 * and the ended flag last as long as the walk object, so overlapping paths list a folder once.
 */
#include "intake/folder_walk.h"

#include <QFileInfo>
#include <cerrno>

#include "model/catalogues.h"
#include "platform/paths.h"

namespace velmora {
namespace {

// A name that is not UTF-8 does not survive as text, and would seem to be missing.
BackendError errorAt(const QString& path, int code) {
  if (code != ENOENT || !path.contains(QChar::ReplacementCharacter)) return BackendError::fromErrno(code);
  // The scanner knows this sentence by its EILSEQ and shows it unaltered.
  return BackendError("The name isn’t valid UTF-8, so Velmora can’t open it. Rename it first.", EILSEQ);
}

}  // namespace

QString nameOf(const QString& path) { return path.section('/', -1, -1, QString::SectionSkipEmpty); }

bool mayHoldFootage(const QString& path) {
  const QString name = nameOf(path);
  return !name.startsWith('.') && name != "lost+found";
}

bool isRawClipName(const QString& path) { return hasRawExtension(path) && mayHoldFootage(path); }

void FolderWalk::run(const QStringList& paths) {
  for (const QString& given : paths) {
    const QString path = resolvedPath(given);
    if (!stopped() && examine(path, {}, true)) walk(path, {});
  }
}

void FolderWalk::walk(const QString& folder, const QString& subdir) {
  QStringList names;
  try {
    names = folderEntries(folder);
  } catch (const BackendError& error) {
    return visitor_.unreadable(folder, error);
  }

  QStringList subFolders;
  for (const QString& name : names) {
    if (stopped()) return;
    if (examine(pathIn(folder, name), subdir)) subFolders << name;
  }
  for (const QString& name : subFolders) {
    if (!stopped() && visitor_.enter(pathIn(folder, name))) {
      // Below sub-folder "A", the entry "B" gets "A/B"; at the top the name stands alone.
      walk(pathIn(folder, name), subdir.isEmpty() ? name : subdir + '/' + name);
    }
  }
}

bool FolderWalk::examine(const QString& path, const QString& subdir, bool given) {
  const auto key = fileKey(path);
  // Read before QFileInfo makes system calls of its own, which could overwrite errno.
  const int failure = errno;
  const QFileInfo entry(path);
  if (!key) {
    // A link that leads nowhere holds nothing that could be missed, unless it was given: then it was meant.
    if (given || !entry.isSymLink()) visitor_.unreadable(path, errorAt(path, failure));
    return false;
  }
  if (entry.isFile() && !visitor_.file({path, subdir, *key})) ended_ = true;
  return entry.isDir() && entered_.emplace(key->dev, key->ino).second;
}

}  // namespace velmora
