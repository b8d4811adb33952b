// Notices camera cards as they are connected and removed.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "platform/volumes.h"
#include "platform/worker.h"

namespace velmora {

class CardWatcher : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString card READ card NOTIFY cardChanged)

 public:
  using VolumeList = std::function<QStringList()>;

  // Looks at once, and then every few seconds. `volumes` is called off the main thread.
  explicit CardWatcher(VolumeList volumes = mountedVolumes, QObject* parent = nullptr);

  // The mount point of a volume whose DCIM folder holds RAW clips; empty when there is none to offer.
  QString card() const { return offered_.value(0); }
  // Stops offering the card until it is connected again.
  Q_INVOKABLE void dismiss();
  void look();

 signals:
  void cardChanged();

 private:
  void offer(const QStringList& cards);

  VolumeList volumes_;
  QStringList examined_;  // the volumes at the last look
  QStringList offered_;
  QTimer timer_;
  Worker worker_;
};

}  // namespace velmora
