// Questions about paths, and making and removing folders.
#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// Absolute, with the links resolved in as much of the path as exists. Empty stays empty.
QString resolvedPath(const QString& path);
// QDir::filePath() would take a name that begins with a colon for a path of its own.
QString pathIn(const QString& folder, const QString& name);
// True below `folder`, false for `folder` itself. Both are taken as written.
bool liesInside(const QString& path, const QString& folder);
// Anything has this name, a dangling link included.
bool entryExists(const QString& path);
// Follows links.
bool isFolder(const QString& path);

// The names in a folder, hidden ones included, sorted. Throws when it cannot be listed to its end.
QStringList folderEntries(const QString& folder);
// With the folders on the way. Throws the system's error.
void makeFolder(const QString& folder);
// As makeFolder, and the folder itself for this user alone: one that exists is made so when it is this
// user's and no link; one that is a link, or another user's, is left as it is.
void makePrivateFolder(const QString& folder);
// A folder of this user's alone: ours, no link, and closed to the group and to others.
bool isPrivateFolder(const QString& folder);
// Removes a file, a link, or a folder with its content. Follows no link and ignores failures.
void removeEntry(const QString& path);

}  // namespace velmora
