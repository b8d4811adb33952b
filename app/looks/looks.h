// Everything that decides how clips are shown. The application owns one and hands it to its windows.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "looks/clip_adjust.h"
#include "looks/look_overrides.h"
#include "looks/lut_settings.h"
#include "looks/lut_store.h"
#include "looks/thumb_cache.h"

namespace velmora {

class Looks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application hands it to its views.")
  Q_PROPERTY(bool allRec709 READ allRec709 NOTIFY changed)
  Q_PROPERTY(velmora::LUTSettings* lutSettings READ lutSettings CONSTANT)

 public:
  // `settings` must outlive the object.
  Looks(const QString& stateDir, QSettings& settings);

  bool allRec709() const { return overrides.global() == Look::Rec709; }
  Q_INVOKABLE void setAllRec709(bool rec709) { overrides.setAll(rec709 ? Look::Rec709 : Look::Log); }
  LUTSettings* lutSettings() { return &lutSettings_; }

  LUTStore luts;
  LookOverrides overrides;
  ClipAdjust adjust;
  ThumbCache thumbnails;

 signals:
  // Any of the three stores.
  void changed();

 private:
  LUTSettings lutSettings_{luts};
};

}  // namespace velmora
