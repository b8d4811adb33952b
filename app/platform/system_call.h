// For the platform layer's own use: system calls that throw.
#pragma once

#include <QFile>
#include <cerrno>

#include "platform/backend_error.h"

namespace velmora {

// Makes the call again when a signal interrupts it, and throws when it fails.
template <typename Call>
auto checked(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR) throw BackendError::fromErrno(errno);
  }
}

inline QByteArray native(const QString& path) { return QFile::encodeName(path); }

}  // namespace velmora
