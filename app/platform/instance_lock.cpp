#include "platform/instance_lock.h"

#include "platform/backend_error.h"

namespace velmora {

InstanceLock::InstanceLock(const QString& lockFile) : file_(File::openOrCreate(lockFile)) {
  if (!file_.tryLock()) throw BackendError("Velmora is already open");
}

}  // namespace velmora
