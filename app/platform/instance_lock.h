// Keeps a second application away from the state folder, and tells a second start whether the holder runs
// or is quitting.
#pragma once

#include <QString>
#include <optional>

#include "platform/file.h"

namespace velmora {

// The lock file of a state folder.
QString instanceLockIn(const QString& stateDir);

// Who holds a lock, as another process sees it: none, an instance that runs or that is quitting, or another
// program that has locked some of the file.
enum class LockHolder { none, running, closing, other };

// Held until destroyed or until the process ends, however it ends; children never keep it, not even a
// child that the process was starting when it was killed.
class InstanceLock {
 public:
  // Throws "Velmora is already open", with the error EWOULDBLOCK, when another holds it, in this process or
  // in another, or holds a lock on some of it. Follows no link, and takes nothing but a plain file.
  explicit InstanceLock(const QString& lockFile);
  ~InstanceLock();

  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Tells other processes that this holder is quitting, so that a start waits for the lock rather than for
  // an answer. The lock itself is kept until it is let go as usual. Never throws.
  void markClosing();
  // The same for the lock of `lockFile` that this process holds; nothing when it holds none.
  static void markClosing(const QString& lockFile);
  // Within the holding process, its own lock counts as held by another. Throws when the lock file is not a
  // plain file.
  static LockHolder holderOf(const QString& lockFile);
  // The process of the instance that holds it, or 0 where the system cannot tell; nothing for none.
  static std::optional<qint64> holdingProcess(const QString& lockFile);
  // Who else holds a lock on some of `lockFile`, for a sentence: "backup (process 1234)"; empty for none.
  static QString otherLockerOf(const QString& lockFile);

 private:
  // Under the guard of the holders.
  void markHeldClosing();
  // The holder of `lockFile` in this process, if any; under the guard of the holders.
  static InstanceLock* heldHere(const QString& lockFile);

  std::optional<File> file_;
  FileKey key_;
  bool closing_ = false;
};

}  // namespace velmora
