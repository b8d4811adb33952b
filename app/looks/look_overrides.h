// The look of all clips, and the clips (by source path) that the user wants to see differently.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "looks/look.h"

class QSettings;

namespace velmora {

class LookOverrides : public QObject {
  Q_OBJECT

 public:
  explicit LookOverrides(QSettings& settings);

  Look global() const { return global_; }
  Look look(const QString& source) const { return map_.value(source, global_); }
  bool overridden(const QString& source) const { return map_.contains(source); }

  // Choosing the global look makes the clip follow all clips again.
  void set(const QString& source, Look look);
  // Also drops every clip's own look.
  void setAll(Look look);

 signals:
  void changed();

 private:
  void save();

  QSettings& settings_;
  Look global_;
  QHash<QString, Look> map_;
};

}  // namespace velmora
