// Everything that decides how clips are shown. The application owns one and hands it to its windows.
#pragma once

#include <QObject>

#include "looks/clip_adjust.h"
#include "looks/look_overrides.h"
#include "looks/lut_store.h"

namespace velmora {

class Looks : public QObject {
  Q_OBJECT

 public:
  // `settings` must outlive the object.
  Looks(const QString& stateDir, QSettings& settings);

  LUTStore luts;
  LookOverrides overrides;
  ClipAdjust adjust;
};

}  // namespace velmora
