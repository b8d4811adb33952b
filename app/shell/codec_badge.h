// The badge that names a clip's kind of RAW, wherever clips or camera logs are listed.
#pragma once

#include <QColor>

#include "shell/field.h"

namespace velmora {

struct CodecBadgeContent {
  Q_GADGET

 public:
  FIELD(QString, text);
  FIELD(QColor, tint);
};

// By the codec's id; anything but R3D counts as N-RAW.
CodecBadgeContent codecBadge(const QString& codec);

}  // namespace velmora
