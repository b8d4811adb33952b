// Step 2: the levels with what the clips become at each, the size target and the detail guard.
#pragma once

#include "queue/content/choice.h"

namespace velmora {

struct LevelRow {
  Q_GADGET

 public:
  FIELD(QString, id);
  FIELD(QString, code);
  FIELD(QString, title);
  FIELD(QString, label);  // the code and the title, as a screen reader says them
  FIELD(QString, detail);
  FIELD(QString, tip);
  FIELD(bool, selected);
  // The column on the right, from the top.
  FIELD(QString, size);
  FIELD(QString, remark);
  FIELD(QString, footnote);
  FIELD(QString, footnoteTip);
};

// Warns of clips that were recorded at the camera's Normal bitrate and are queued at a heavy level.
struct NormalSourceNotice {
  Q_GADGET

 public:
  FIELD(QString, title);
  FIELD(QString, body);
  FIELD(QString, button);
  FIELD(QStringList, ids);
};

struct QualityStepContent {
  Q_GADGET

 public:
  FIELD(QString, level);
  FIELD(bool, fileTypeOnly);
  FIELD(QVariantList, levels);  // of LevelRow
  FIELD(velmora::NormalSourceNotice, notice);
  FIELD(QString, fitLabel);
  FIELD(QVariantList, fitTargets);
  FIELD(bool, detailGuard);
  FIELD(QString, guardNote);
};

QualityStepContent qualityStep(const QueueFacts& facts);

}  // namespace velmora
