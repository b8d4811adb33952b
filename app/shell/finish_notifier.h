// Tells the desktop when a batch has ended, if the user wants that.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QSettings>

#include "shell/tamber_model.h"

namespace velmora {

class FinishNotifier : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool notifyOnFinish READ notifyOnFinish WRITE setNotifyOnFinish NOTIFY preferenceChanged)

 public:
  FinishNotifier(const TamberModel& model, QSettings& settings);

  bool notifyOnFinish() const;
  void setNotifyOnFinish(bool wanted);

 signals:
  void preferenceChanged();
  void notification(const QString& title, const QString& body);

 private:
  void follow(const QList<BatchTab>& tabs);

  QSettings& settings_;
  QString runningTab_;
};

}  // namespace velmora
