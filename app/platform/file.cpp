/*
 * Wraps a POSIX descriptor in a move-only owner and turns failed system calls into BackendError,
 * except where a failure is an ordinary answer, as with a lock that is taken. The named
 * constructors differ only in their open flags and in whether regular() then checks the type. To
 * replace a file durably, write and sync a new one, rename it into place, then call syncFolder, as
 * syncing a file does not secure its name.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/system_call.h"

namespace velmora {
namespace {

constexpr qint64 NANOSECONDS = 1'000'000'000;

FileKey keyOf(const struct stat& status) {
  return {qint64(status.st_dev), qint64(status.st_ino), status.st_size,
          status.st_mtim.tv_sec * NANOSECONDS + status.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileKey> fileKey(const QString& path) {
  struct stat status;
  if (::stat(native(path), &status) != 0) return std::nullopt;
  return keyOf(status);
}

File::File(const QString& path, int flags, int mode)
    : descriptor_(checked([&] { return ::open(native(path), flags | O_CLOEXEC, mode); })) {}

File File::open(const QString& path) { return File(path, O_RDONLY); }
File File::createNew(const QString& path) { return File(path, O_RDWR | O_CREAT | O_EXCL); }
File File::openOrCreate(const QString& path) { return File(path, O_RDWR | O_CREAT); }

File File::openRegular(const QString& path) {
  return File(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK).regular();
}

File File::openOrCreateRegular(const QString& path) {
  return File(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0600).regular();
}

// Checks the open descriptor rather than the path, so the file checked is the one used. On a throw
// the temporary File closes it.
File&& File::regular() && {
  struct stat status;
  checked([&] { return ::fstat(descriptor_, &status); });
  if (!S_ISREG(status.st_mode)) throw BackendError::fromErrno(EINVAL);
  return std::move(*this);
}

File::~File() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

FileKey File::key() const {
  struct stat status;
  checked([&] { return ::fstat(descriptor_, &status); });
  return keyOf(status);
}

bool File::isOwn() const {
  struct stat status;
  checked([&] { return ::fstat(descriptor_, &status); });
  return status.st_uid == ::geteuid();
}

// A read may return less than asked, so it repeats until the buffer is full or a read gives 0:
// with 60 bytes left and room for 100, the result is 60 long. The view points into the caller's
// buffer.
QByteArrayView File::readAt(qint64 offset, std::span<char> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const auto count = checked(
        [&] { return ::pread(descriptor_, buffer.data() + done, buffer.size() - done, offset + done); });
    if (count == 0) break;
    done += count;
  }
  return {buffer.data(), qsizetype(done)};
}

void File::write(QByteArrayView bytes) {
  while (!bytes.empty()) {
    const auto count = checked([&] { return ::write(descriptor_, bytes.data(), bytes.size()); });
    // Without this, a write that takes nothing would loop forever.
    if (count == 0) throw BackendError::fromErrno(EIO);
    bytes = bytes.sliced(count);
  }
}

void File::setModified(qint64 mtimeNs) {
  // The fraction must not be negative, even before 1970: -1 ns becomes second -1 plus 999999999
  // ns.
  const qint64 fraction = (mtimeNs % NANOSECONDS + NANOSECONDS) % NANOSECONDS;
  const timespec times[] = {{0, UTIME_OMIT}, {(mtimeNs - fraction) / NANOSECONDS, fraction}};
  checked([&] { return ::futimens(descriptor_, times); });
}

void File::sync() {
  checked([&] { return ::fsync(descriptor_); });
}

void File::dropFromCache() const {
  // Returns its error code instead of setting errno.
  if (const int code = ::posix_fadvise(descriptor_, 0, 0, POSIX_FADV_DONTNEED)) {
    throw BackendError::fromErrno(code);
  }
}

bool File::tryLock() {
  if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  throw BackendError::fromErrno(errno);
}

bool File::tryLockForProcess() {
  // Start and length stay 0, which covers the whole file however far it grows. The descriptor must
  // be open for writing.
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(descriptor_, F_SETLK, &whole) == 0;
}

bool File::unlockForProcess(qint64 offset, qint64 length) {
  struct flock part = {};
  part.l_type = F_UNLCK;
  part.l_whence = SEEK_SET;
  part.l_start = offset;
  part.l_len = length;
  return ::fcntl(descriptor_, F_SETLK, &part) == 0;
}

std::optional<qint64> File::lockerOf(qint64 offset, qint64 length) const {
  struct flock part = {};
  part.l_type = F_WRLCK;
  part.l_whence = SEEK_SET;
  part.l_start = offset;
  part.l_len = length;
  checked([&] { return ::fcntl(descriptor_, F_GETLK, &part); });
  if (part.l_type == F_UNLCK) return std::nullopt;
  // A lock without a process id is reported as -1, which becomes 0 here.
  return std::max<qint64>(part.l_pid, 0);
}

void renameExclusive(const QString& from, const QString& to) {
  if (::renameat2(AT_FDCWD, native(from), AT_FDCWD, native(to), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) throw BackendError::fromErrno(errno);

  // The file system has no exclusive rename: claim the name with an empty file, then replace our own.
  File::createNew(to);
  // If the rename fails, the empty placeholder must go, or the name would stay taken.
  try {
    renameReplacing(from, to);
  } catch (const BackendError&) {
    QFile::remove(to);
    throw;
  }
}

void renameReplacing(const QString& from, const QString& to) {
  checked([&] { return ::rename(native(from), native(to)); });
}

void syncFolder(const QString& folder) {
  try {
    File::open(folder).sync();
  } catch (const BackendError& error) {
    // Some file systems cannot sync a folder.
    if (error.osError() != EINVAL && error.osError() != EOPNOTSUPP) throw;
  }
}

}  // namespace velmora
