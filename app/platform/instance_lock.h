// Keeps a second application away from the state folder.
#pragma once

#include <QString>
#include <optional>

#include "platform/file.h"

namespace velmora {

// Held until destroyed or until the process ends, however it ends; children never keep it, not even a
// child that the process was starting when it was killed.
class InstanceLock {
 public:
  // Throws "Velmora is already open", with the error EWOULDBLOCK, when another holds it, in this process or
  // in another.
  explicit InstanceLock(const QString& lockFile);
  ~InstanceLock();

  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  std::optional<File> file_;
  FileKey key_;
};

}  // namespace velmora
