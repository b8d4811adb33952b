/*
 * Asks logind over the system bus to block idling and sleep; the call returns before the answer
 * comes, so nothing waits here and a refusal goes unreported.
 */
#include "platform/sleep_assertion.h"

#include <QDBusConnection>

namespace velmora {
namespace {

QDBusMessage inhibitRequest(const QString& reason) {
  auto request = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                "org.freedesktop.login1.Manager", "Inhibit");
  return request << QString("idle:sleep") << QString("Velmora") << reason << QString("block");
}

}  // namespace

SleepAssertion::SleepAssertion(const QString& reason)
    : answer_(QDBusConnection::systemBus().asyncCall(inhibitRequest(reason))) {}

}  // namespace velmora
