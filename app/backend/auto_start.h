// The countdown after which the watch folders' batch starts by itself.
#pragma once

#include <optional>

#include "backend/backend_options.h"

namespace velmora {

struct AutoStart {
  std::optional<Clock::time_point> due;
  // The user has stopped or is editing the queue: nothing starts until they start it, or watch anew.
  bool blocked = false;

  void countDown(Clock::time_point now) { due = now + std::chrono::seconds(5); }
  void block() { *this = {.blocked = true}; }
  void rearm() { *this = {}; }
};

}  // namespace velmora
