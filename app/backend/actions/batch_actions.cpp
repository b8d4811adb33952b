// Starting, holding and stopping the engine's work.
#include "backend/actions/action.h"

namespace velmora {
namespace {

void start(Services& services, const Payload&) { services.scheduler.start(services.session.currentTab().id); }

void pause(Services& services, const Payload&) { services.scheduler.pause(); }

void resume(Services& services, const Payload&) { services.scheduler.resume(); }

void pauseAfterCurrent(Services& services, const Payload& payload) {
  // Without the flag this counts as false, which takes back an earlier request.
  services.scheduler.pauseAfterCurrent(payload.flag("enabled"));
}

void cancel(Services& services, const Payload&) { services.scheduler.cancel(); }

void unqueue(Services& services, const Payload& payload) { services.scheduler.unqueue(payload.text("id")); }

}  // namespace

// The last two name no condition, so they are accepted at any time. Start is judged by the current
// tab, the same tab that it hands to the scheduler, while the pausing actions depend on the clip
// job that runs.
Actions batchActions() {
  return {
      {"start", start, When::Editable},
      {"pause", pause, When::Unpaused},
      {"resume", resume, When::Paused},
      {"pause_after_current", pauseAfterCurrent, When::Compressing},
      {"cancel", cancel},
      {"unqueue", unqueue},
  };
}

}  // namespace velmora
