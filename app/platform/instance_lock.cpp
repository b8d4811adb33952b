#include "platform/instance_lock.h"

#include <unistd.h>

#include <QFile>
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

// Followed, a link planted there would have the lock made or taken anywhere; opened blocking, a FIFO would
// hold up every start until something wrote to it.
File openLockFile(const QString& path, bool create) try {
  return create ? File::openOrCreateRegular(path) : File::openRegular(path);
} catch (const BackendError& failure) {
  if (failure.osError() == ELOOP || failure.osError() == EINVAL) {
    throw BackendError("Velmora’s lock file is not a plain file", failure.osError(), path);
  }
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
  File file = openLockFile(lockFile, true);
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
  markHeldClosing();
}

void InstanceLock::markClosing(const QString& lockFile) {
  // Under the guard from finding it to marking it, as another thread may be destroying it.
  const QMutexLocker locker(&heldGuard);
  if (InstanceLock* const lock = heldHere(lockFile)) lock->markHeldClosing();
}

void InstanceLock::markHeldClosing() {
  // Unmarked, the holder only looks as if it ran until it lets go: a start waits for its answer, then fails.
  if (!closing_) closing_ = file_->unlockForProcess(RUNNING_BYTE, 1);
}

LockHolder InstanceLock::holderOf(const QString& lockFile) {
  const QMutexLocker locker(&heldGuard);
  if (const InstanceLock* own = heldHere(lockFile))
    return own->closing_ ? LockHolder::closing : LockHolder::running;
  try {
    // Only while no lock of this process is on the file, as closing this descriptor would let it go.
    const File file = openLockFile(lockFile, false);
    // A holder keeps the bytes around the RUNNING one all along. Taking the lock fails on a lock anywhere
    // in the file, which another program may have taken.
    const std::optional<qint64> held = file.lockerOf(HELD_BYTE, 1);
    if (held && held == file.lockerOf(RUNNING_BYTE + 1, 1))
      return file.lockerOf(RUNNING_BYTE, 1) ? LockHolder::running : LockHolder::closing;
    return file.lockerOf(0, 0) ? LockHolder::other : LockHolder::none;
  } catch (const BackendError& failure) {
    if (failure.osError() == ELOOP || failure.osError() == EINVAL) throw;
    // A lock that was just refused and cannot be looked at is waited for as one that runs.
    return failure.osError() == ENOENT ? LockHolder::none : LockHolder::running;
  }
}

std::optional<qint64> InstanceLock::holdingProcess(const QString& lockFile) {
  const QMutexLocker locker(&heldGuard);
  if (heldHere(lockFile)) return ::getpid();
  try {
    return openLockFile(lockFile, false).lockerOf(HELD_BYTE, 1);
  } catch (const BackendError&) {
    return std::nullopt;
  }
}

QString InstanceLock::otherLockerOf(const QString& lockFile) {
  std::optional<qint64> process;
  try {
    process = openLockFile(lockFile, false).lockerOf(0, 0);
  } catch (const BackendError&) {
  }
  if (!process) return {};
  if (*process == 0) return "Another program";
  QFile command(QString("/proc/%1/comm").arg(*process));
  const QString name =
      command.open(QIODevice::ReadOnly) ? QString::fromUtf8(command.readAll()).trimmed() : QString();
  return name.isEmpty() ? QString("Process %1").arg(*process)
                        : QString("%1 (process %2)").arg(name).arg(*process);
}

}  // namespace velmora
