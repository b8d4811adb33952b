// The camera makers' official Rec.709 LUTs that the user has added: at most one for each camera log.
#pragma once

#include <QDir>
#include <QObject>
#include <map>
#include <optional>

#include "looks/cube_lut.h"
#include "looks/look.h"

namespace velmora {

class LUTStore : public QObject {
  Q_OBJECT

 public:
  // The copies are kept in the folder "LUTs" of `stateDir`.
  explicit LUTStore(const QString& stateDir);

  static bool looksOfficial(const QString& name, CameraLog log);

  // The name of the file that the user chose; empty without one.
  QString name(CameraLog log) const;
  // The installed table if it is readable, else the built-in one.
  CubeLUT viewing(CameraLog log) const;
  // The table that a look applies; the log look applies none.
  std::optional<CubeLUT> table(Look look, CameraLog log) const;
  // Rises with every install and removal.
  int revision() const { return revision_; }

  // Gives the message for the user if it fails, and then nothing has changed.
  std::optional<QString> install(const QString& path, CameraLog log);
  void remove(CameraLog log);

 signals:
  void changed();

 private:
  QString copyPath(CameraLog log) const;
  void save();

  QDir dir_;
  std::map<CameraLog, QString> names_;
  mutable std::map<CameraLog, CubeLUT> parsed_;
  int revision_ = 0;
};

}  // namespace velmora
