// What several parts of the main window need to know about one snapshot, worked out once.
#pragma once

#include <algorithm>
#include <functional>

#include "model/tamber_state.h"
#include "queue/size_estimate.h"

namespace velmora {

struct QueueFacts {
  explicit QueueFacts(const TamberState& snapshot = {});

  // The title of a level, or else its id with capitals.
  QString qualityName(const QString& id) const;
  // Why no batch can be saved now; empty when one can.
  QString preflightProblem() const;
  bool engineBusyElsewhere() const { return state.engineBusy && !state.running; }

  TamberState state;
  SizeEstimate sizes;
  bool running;           // the shown tab's batch
  ClipList selectedWork;  // selected, and not being compressed
  ClipList planClips;     // what the level rows and the drive meter estimate
};

template <typename Condition>
ClipList clipsWhere(const ClipList& clips, Condition holds) {
  ClipList found;
  std::ranges::copy_if(clips, std::back_inserter(found),
                       [&](const Clip& clip) { return std::invoke(holds, *clip); });
  return found;
}

ClipList clipsWith(const ClipList& clips, ClipStatus status);
qint64 totalOf(const ClipList& clips, qint64 ClipItem::*amount);
// The camera has already halved it, and it is no proxy.
bool recordedAtNormal(const ClipItem& clip);
// Too heavy for a clip that was recorded at Normal.
bool isHeavyLevel(const QString& level);

}  // namespace velmora
