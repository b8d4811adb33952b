#include "platform/instance_lock.h"

#include <cerrno>

#include "platform/backend_error.h"

namespace velmora {
namespace {

File openLockFile(const QString& path) try {
  return File::openOrCreate(path);
} catch (const BackendError& failure) {
  throw BackendError(failure.message(), failure.osError(), path);
}

}  // namespace

InstanceLock::InstanceLock(const QString& lockFile) : file_(openLockFile(lockFile)) {
  if (!file_.tryLock()) throw BackendError("Velmora is already open", errno);
}

}  // namespace velmora
