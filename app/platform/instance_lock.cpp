#include "platform/instance_lock.h"

#include <unistd.h>

#include <QMutex>
#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/backend_error.h"

namespace velmora {
namespace {

// The lock belongs to the process, which never conflicts with itself, and closing any descriptor of the
// file would let it go: so the process tells its own holders apart, and opens a held file no second time.
// A forked child holds none of its parent's locks.
QMutex heldGuard;
pid_t heldBy = 0;
std::vector<FileKey> held;

bool isHeld(const QString& path) {
  if (heldBy != ::getpid()) {
    held.clear();
    heldBy = ::getpid();
  }
  const std::optional<FileKey> key = fileKey(path);
  return key && std::ranges::any_of(held, [&](const FileKey& file) { return file.sameFile(*key); });
}

File openLockFile(const QString& path) try {
  return File::openOrCreate(path);
} catch (const BackendError& failure) {
  throw BackendError(failure.message(), failure.osError(), path);
}

BackendError alreadyOpen(int osError) {
  return BackendError("Velmora is already open", osError == EACCES ? EWOULDBLOCK : osError);
}

}  // namespace

InstanceLock::InstanceLock(const QString& lockFile) {
  const QMutexLocker locker(&heldGuard);
  if (isHeld(lockFile)) throw alreadyOpen(EWOULDBLOCK);
  File file = openLockFile(lockFile);
  if (!file.tryLockForProcess()) throw alreadyOpen(errno);
  key_ = file.key();
  held.push_back(key_);
  file_.emplace(std::move(file));
}

InstanceLock::~InstanceLock() {
  const QMutexLocker locker(&heldGuard);
  // Closed before it is forgotten, so that no second holder in this process can open it meanwhile.
  file_.reset();
  std::erase_if(held, [&](const FileKey& file) { return file.sameFile(key_); });
}

}  // namespace velmora
