// One clip's row of the list.
#pragma once

#include "queue/content/choice.h"
#include "queue/content/clip_meter.h"
#include "shell/codec_badge.h"

namespace velmora {

// What the clip turns into.
struct BecomesPill {
  Q_GADGET

 public:
  FIELD(QString, text);
  FIELD(QString, tip);
  FIELD(bool, changes);
};

struct ClipRowContent {
  Q_GADGET

 public:
  FIELD(QString, id);
  FIELD(QString, source);
  FIELD(QString, output);  // the compressed file; empty while there is none
  FIELD(bool, selected);
  FIELD(bool, encoding);

  FIELD(QString, thumb);
  FIELD(QString, thumbLog);
  FIELD(QString, name);
  FIELD(QString, selectName);  // what a screen reader says of its check box
  FIELD(QString, moreName);    // and of its menu button
  FIELD(velmora::CodecBadgeContent, codec);
  FIELD(QString, normalBadge);
  FIELD(bool, normalTooHeavy);
  FIELD(bool, proxy);
  FIELD(QString, meta);

  FIELD(velmora::BecomesPill, becomes);
  FIELD(QString, levelCode);
  FIELD(QString, levelTitle);
  FIELD(QColor, levelColor);
  FIELD(QString, testLabel);
  FIELD(QString, status);
  FIELD(QColor, statusColor);

  FIELD(bool, comparable);
  FIELD(bool, hasReport);
  FIELD(bool, removable);

  FIELD(velmora::ProgressMeter, progress);
  FIELD(velmora::ResultMeter, result);
  FIELD(QString, note);
};

ClipRowContent clipRow(const QueueFacts& facts, const ClipItem& clip);

}  // namespace velmora
