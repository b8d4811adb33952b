// Behind the settings sheet's section on viewing LUTs: a row for each camera log, and the last problem.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "looks/lut_store.h"

namespace velmora {

class LUTSettings : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(QString problem READ problem NOTIFY changed)

 public:
  explicit LUTSettings(LUTStore& store);

  // Each has `codec`, `badge`, `title`, `detail`, `page`, `installed` and `chooseText`.
  QVariantList rows() const;
  // Why the last install failed. It stays until one succeeds.
  const QString& problem() const { return problem_; }

  // Asks for a file and installs it.
  Q_INVOKABLE void choose(int row);
  Q_INVOKABLE void remove(int row);

 signals:
  void changed();

 private:
  LUTStore& store_;
  QString problem_;
};

}  // namespace velmora
