// Each clip's preview exposure and white balance, by source path. A viewing preference: no file is changed.
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

#include "looks/adjustment.h"

class QSettings;

namespace velmora {

class ClipAdjust : public QObject {
  Q_OBJECT

 public:
  explicit ClipAdjust(QSettings& settings);

  Adjustment values(const QString& source) const { return map_.value(source); }
  bool adjusted(const QString& source) const { return map_.contains(source); }

  void set(const QString& source, const Adjustment& adjustment);
  void copy(const QString& from, const QStringList& to);

 signals:
  void changed();

 private:
  void put(const QString& source, const Adjustment& adjustment);
  void save();

  QSettings& settings_;
  QHash<QString, Adjustment> map_;  // only clips with some adjustment
};

}  // namespace velmora
