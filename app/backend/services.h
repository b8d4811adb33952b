// The parts of an open back end. Each uses only those declared before it.
#pragma once

#include "backend/auto_start.h"
#include "backend/intake.h"
#include "backend/probes.h"
#include "backend/scheduler.h"
#include "backend/session.h"
#include "backend/test_renders.h"
#include "backend/thumbnails.h"
#include "backend/watch_folders.h"
#include "platform/instance_lock.h"

namespace velmora {

struct Services {
  // Starts up. Throws BackendError.
  explicit Services(const BackendOptions& options);
  // Shuts down: stops all work and saves the session.
  ~Services();

  void tick();

  InstanceLock lock;
  Session session;
  int recovered;  // clips found interrupted at start-up
  AutoStart autoStart;
  Scheduler scheduler{session, autoStart};
  TestRenders tests{session};
  Probes probes{session, scheduler};
  Thumbnails thumbnails{session};
  Intake intake{session, scheduler};
  WatchFolders watchFolders{session, intake, scheduler, autoStart};
};

}  // namespace velmora
