// What a back end is given by its surroundings.
#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "platform/locations.h"

namespace velmora {

using Clock = std::chrono::steady_clock;

struct BackendOptions {
  QString stateDir = defaultStateDir();
  QString engine = engineURL();
  // How long closing waits for the engine to stop by itself.
  std::chrono::milliseconds quitPatience = std::chrono::seconds(15);
  std::function<Clock::time_point()> now = Clock::now;
};

}  // namespace velmora
