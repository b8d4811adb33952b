// Step 3: resolution, file type and extras. What does not apply is left out rather than disabled.
#pragma once

#include "queue/content/choice.h"

namespace velmora {

struct Option {
  Q_GADGET

 public:
  FIELD(bool, offered);
  FIELD(bool, value);
};

struct OutputStepContent {
  Q_GADGET

 public:
  FIELD(QVariantList, resolutions);  // empty when there is no choice
  FIELD(QString, resolution);
  FIELD(QString, resolutionNote);
  FIELD(QVariantList, formats);
  FIELD(QString, format);
  FIELD(QString, formatNote);
  FIELD(velmora::Option, convertOnly);
  FIELD(velmora::Option, proxy);
  FIELD(velmora::Option, backupRaw);
  FIELD(velmora::Option, copyOthers);
};

OutputStepContent outputStep(const TamberState& state);

}  // namespace velmora
