/*
 * Sends two requests over the session bus and returns without waiting for either. What becomes of
 * a notification is ignored, while a failed request to the file manager falls back to opening the
 * parent folder.
 */
#include "platform/desktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace velmora {

void postNotification(const QString& title, const QString& body) {
  auto request =
      QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", "Notify");
  constexpr uint REPLACES_NONE = 0;
  constexpr int DEFAULT_TIMEOUT = -1;
  // Notification servers read the body as markup.
  request << QString("Velmora") << REPLACES_NONE << QString("velmora") << title << body.toHtmlEscaped()
          << QStringList() << QVariantMap() << DEFAULT_TIMEOUT;
  QDBusConnection::sessionBus().send(request);
}

void revealInFolder(const QString& path) {
  auto request =
      QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                     "org.freedesktop.FileManager1", "ShowItems");
  request << QStringList(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)) << QString();

  // Takes a copy of the path, as it may run from the event loop after the function has returned.
  const auto openParent = [path] {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
  };
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return openParent();

  // Parented to the application so that it outlives this call; it deletes itself once the answer,
  // or an error such as a missing file manager, has arrived.
  auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(request), QCoreApplication::instance());
  QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [=] {
    if (answer->isError()) openParent();
    answer->deleteLater();
  });
}

}  // namespace velmora
