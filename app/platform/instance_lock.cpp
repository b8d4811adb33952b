#include "platform/instance_lock.h"

#include <unistd.h>

#include <QMutex>
#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/backend_error.h"

namespace velmora {
namespace {

// The holder locks the whole file. Quitting, it lets go of the RUNNING byte and keeps the others until it
// has ended: so another process tells "nobody", "running" and "closing" apart without taking anything.
constexpr qint64 HELD_BYTE = 0, RUNNING_BYTE = 1;

// The lock belongs to the process, which never conflicts with itself, and closing any descriptor of the
// file would let it go: so the process tells its own holders apart, and opens a held file no second time.
// A forked child holds none of its parent's locks.
QMutex heldGuard;
pid_t heldBy = 0;
std::vector<InstanceLock*> held;

std::vector<InstanceLock*>& holders() {
  if (heldBy != ::getpid()) {
    held.clear();
    heldBy = ::getpid();
  }
  return held;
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

QString instanceLockIn(const QString& stateDir) { return stateDir + "/owner.lock"; }

InstanceLock* InstanceLock::heldHere(const QString& lockFile) {
  const std::optional<FileKey> key = fileKey(lockFile);
  if (!key) return nullptr;
  const auto found =
      std::ranges::find_if(holders(), [&](const InstanceLock* lock) { return lock->key_.sameFile(*key); });
  return found == holders().end() ? nullptr : *found;
}

InstanceLock::InstanceLock(const QString& lockFile) {
  const QMutexLocker locker(&heldGuard);
  if (heldHere(lockFile)) throw alreadyOpen(EWOULDBLOCK);
  File file = openLockFile(lockFile);
  if (!file.tryLockForProcess()) throw alreadyOpen(errno);
  key_ = file.key();
  file_.emplace(std::move(file));
  holders().push_back(this);
}

InstanceLock::~InstanceLock() {
  const QMutexLocker locker(&heldGuard);
  // Closed before it is forgotten, so that no second holder in this process can open it meanwhile.
  file_.reset();
  std::erase(holders(), this);
}

void InstanceLock::markClosing() {
  const QMutexLocker locker(&heldGuard);
  // Unmarked, the holder only looks as if it ran until it lets go: a start waits for its answer, then fails.
  if (!closing_) closing_ = file_->unlockForProcess(RUNNING_BYTE, 1);
}

void InstanceLock::markClosing(const QString& lockFile) {
  InstanceLock* lock = nullptr;
  {
    const QMutexLocker locker(&heldGuard);
    lock = heldHere(lockFile);
  }
  if (lock) lock->markClosing();
}

LockHolder InstanceLock::holderOf(const QString& lockFile) {
  const QMutexLocker locker(&heldGuard);
  if (const InstanceLock* own = heldHere(lockFile))
    return own->closing_ ? LockHolder::closing : LockHolder::running;
  try {
    // Only while no lock of this process is on the file, as closing this descriptor would let it go.
    const File file = File::open(lockFile);
    if (file.lockedElsewhere(RUNNING_BYTE, 1)) return LockHolder::running;
    return file.lockedElsewhere(HELD_BYTE, 1) ? LockHolder::closing : LockHolder::none;
  } catch (const BackendError& failure) {
    // A lock that was just refused and cannot be looked at is waited for as one that runs.
    return failure.osError() == ENOENT ? LockHolder::none : LockHolder::running;
  }
}

}  // namespace velmora
