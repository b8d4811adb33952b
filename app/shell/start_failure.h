// What the user sees when the application cannot start: why, about which file, and a way out. Nothing
// else runs, so nothing looks usable that is not.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "platform/backend_error.h"

namespace velmora {

class StartFailure : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application makes it.")
  Q_PROPERTY(QString sentence READ sentence CONSTANT)
  Q_PROPERTY(QString file READ file CONSTANT)

 public:
  explicit StartFailure(const BackendError& error) : sentence_(error.message()), file_(error.file()) {}

  const QString& sentence() const { return sentence_; }
  // Empty when the sentence is about no file.
  const QString& file() const { return file_; }

  Q_INVOKABLE void quit() { emit finished(); }

 signals:
  void finished();

 private:
  QString sentence_, file_;
};

}  // namespace velmora
