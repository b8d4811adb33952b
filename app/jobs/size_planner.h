// Chooses a level for each clip of a tab, so that the batch fits its size target. Works from probed ratios,
// from those of clips already finished under a plan, and else from typical ones; it never runs the engine.
#pragma once

#include <optional>

#include "model/tab_record.h"

namespace velmora {

struct PlanConditions {
  bool detailGuard = true;
  qint64 freeBytes = 0;  // on the tab's Save-to drive
};

// Sets the level of every clip that is still to do, proxies apart, and describes the plan. Nothing when the
// tab has no size target or no such clip.
std::optional<QString> planFit(TabRecord& tab, const PlanConditions& conditions);

}  // namespace velmora
