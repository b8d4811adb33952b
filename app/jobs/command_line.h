// The engine's arguments for a clip.
#pragma once

#include <QStringList>

#include "model/clip_item.h"

namespace velmora {

struct EngineSettings {
  int workers = 1;
  QString verifyMode = DEFAULT_VERIFY_MODE;
  bool detailGuard = true;
};

// One thread for each physical core, as far as the engine goes.
int engineWorkers();

// A `convert`, or a `rewrap` when the job neither compresses nor converts.
QStringList engineArguments(const ClipItem& job, const QString& output, const QString& report,
                            const EngineSettings& settings);

}  // namespace velmora
