// What surrounds the clips: title, batch tabs, watch indicator, progress line and banners.
#pragma once

#include "queue/content/choice.h"

namespace velmora {

struct TabPillContent {
  Q_GADGET

 public:
  FIELD(QString, id);
  FIELD(QString, name);
  FIELD(QString, code);
  FIELD(int, count);
  FIELD(QString, tip);
  FIELD(QString, icon);
  FIELD(QColor, color);
  FIELD(double, progress);  // 0 unless it runs
  FIELD(bool, current);
  FIELD(bool, waiting);
  FIELD(bool, closable);
};

struct WindowFrameContent {
  Q_GADGET

 public:
  FIELD(QString, title);
  FIELD(bool, running);
  FIELD(double, fraction);
  FIELD(QString, progressName);  // what a screen reader says of the progress line
  FIELD(QVariantList, tabs);     // of TabPillContent
  FIELD(QString, watchSummary);
  FIELD(QColor, watchColor);

  FIELD(QString, recoveredBanner);
  FIELD(QString, busyBanner);
  FIELD(QString, countdownBanner);
  FIELD(QString, scanningBanner);
};

WindowFrameContent windowFrame(const QueueFacts& facts);

}  // namespace velmora
