// Keeps a second application away from the state folder.
#pragma once

#include <QString>

#include "platform/file.h"

namespace velmora {

// Held until destroyed or until the process ends, however it ends; engine children never keep it.
class InstanceLock {
 public:
  // Throws "Velmora is already open", with the error EWOULDBLOCK, when another holds it.
  explicit InstanceLock(const QString& lockFile);

 private:
  File file_;
};

}  // namespace velmora
