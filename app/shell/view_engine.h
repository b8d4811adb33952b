// The QML engine of all windows. Objects reach a view only as its required properties, so nothing is
// process-wide and a test can build the whole application twice.
#pragma once

#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantMap>
#include <memory>

namespace velmora {

class ViewEngine : public QQmlEngine {
 public:
  // Also gives the application its font and the colours of its standard dialogs.
  ViewEngine();

  // Makes the window `type` of a module such as "Velmora.Queue"; throws if its QML is faulty.
  // The window must go before the engine and before the objects among `properties`.
  std::unique_ptr<QQuickWindow> createWindow(const QString& module, const QString& type,
                                             const QVariantMap& properties = {});
};

}  // namespace velmora
