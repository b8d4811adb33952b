/*
 * Converts between QString and std::filesystem paths with QFile's file-name encoding, and asks,
 * lists, makes and removes through them. The questions answer false or fall back when the system
 * refuses, whereas listing and making folders throw a BackendError.
 */
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <filesystem>

#include "platform/system_call.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString& path) { return native(path).toStdString(); }
QString toText(const fs::path& path) { return QFile::decodeName(path.c_str()); }

}  // namespace

QString resolvedPath(const QString& path) {
  if (path.isEmpty()) return {};
  const QString absolute = QDir::current().absoluteFilePath(path);
  std::error_code failure;
  // Resolves the part that exists and appends the rest. When that fails, as on a loop of links,
  // the absolute path is cleaned as text alone.
  const fs::path resolved = fs::weakly_canonical(toPath(absolute), failure);
  return QDir::cleanPath(failure ? absolute : toText(resolved));
}

QString pathIn(const QString& folder, const QString& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool liesInside(const QString& path, const QString& folder) {
  // The separator that pathIn() adds keeps "/a/bc" from lying inside "/a/b".
  return !folder.isEmpty() && path != folder && path.startsWith(pathIn(folder, {}));
}

bool entryExists(const QString& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(toPath(path), ignored));
}

bool isFolder(const QString& path) {
  std::error_code ignored;
  return fs::is_directory(toPath(path), ignored);
}

QStringList folderEntries(const QString& folder) {
  QStringList names;
  std::error_code failure;
  for (fs::directory_iterator entry(toPath(folder), failure), end; !failure && entry != end;
       entry.increment(failure)) {
    names << toText(entry->path().filename());
  }
  // Opening and advancing both report here, and a failed iterator ends the loop: without this
  // check a listing cut short would pass for a whole one.
  if (failure) throw BackendError::fromErrno(failure.value());
  names.sort();
  return names;
}

void makeFolder(const QString& folder) {
  std::error_code failure;
  fs::create_directories(toPath(folder), failure);
  if (failure) throw BackendError::fromErrno(failure.value());
}

void makePrivateFolder(const QString& folder) {
  const fs::path path = toPath(folder);
  if (path.has_parent_path()) makeFolder(toText(path.parent_path()));
  // Closed to others from its first moment; an existing entry is examined below.
  if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) throw BackendError::fromErrno(errno);
  // Opened rather than named, so that what is tightened is what was looked at.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    // A link: its owner chose where the folder is.
    if (errno == ELOOP || errno == ENOTDIR) return;
    throw BackendError::fromErrno(errno);
  }
  struct stat status;
  const bool tighten = ::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid() &&
                       (status.st_mode & (S_IRWXG | S_IRWXO));
  // Keeps the owner's bits, so 0755 becomes 0700. The error is saved before close() can overwrite
  // errno.
  const int failure = tighten && ::fchmod(descriptor, status.st_mode & S_IRWXU) != 0 ? errno : 0;
  ::close(descriptor);
  if (failure) throw BackendError::fromErrno(failure);
}

bool isPrivateFolder(const QString& folder) {
  struct stat status;
  // lstat() makes a link fail here even when it leads to a private folder.
  return ::lstat(native(folder), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
         !(status.st_mode & (S_IRWXG | S_IRWXO));
}

void removeEntry(const QString& path) {
  std::error_code ignored;
  fs::remove_all(toPath(path), ignored);
}

}  // namespace velmora
