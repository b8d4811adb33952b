// Keeps the computer awake.
#pragma once

#include <QDBusPendingCall>
#include <QString>

namespace velmora {

// Holds off sleep for as long as it lives. Never blocks; without logind it does nothing.
class SleepAssertion {
 public:
  explicit SleepAssertion(const QString& reason);

 private:
  // logind answers with a descriptor, and the inhibition lasts until the answer, which owns it, is dropped.
  QDBusPendingCall answer_;
};

}  // namespace velmora
