#include "backend/services.h"

#include "backend/start_up.h"
#include "jobs/temporary_files.h"
#include "platform/paths.h"

namespace velmora {
namespace {

// Whoever could write to the folder could take the lock away or replace the session.
InstanceLock lockStateFolder(const QString& folder) {
  makePrivateFolder(folder);
  return InstanceLock(instanceLockIn(folder));
}

}  // namespace

Services::Services(const BackendOptions& options)
    : lock(lockStateFolder(options.stateDir)), session(options), recovered(resumeSession(session)) {
  purgeTemporaryFiles();
  probes.checkSystem();
  QObject::connect(&intake, &Intake::clipsAdded, &probes, &Probes::probeNext);
  QObject::connect(&intake, &Intake::clipsAdded, &thumbnails, &Thumbnails::thumbNext);
}

Services::~Services() {
  // A start while the work in hand stops waits for the lock, rather than for an answer.
  lock.markClosing();
  intake.close();
  tests.close();
  purgeTemporaryFiles();
  scheduler.close();
  session.persist();
}

void Services::tick() {
  watchFolders.tick();
  // The elapsed time and the estimate have moved on.
  if (scheduler.busy()) emit session.changed();
  if (intake.scanning()) return;
  probes.probeNext();
  thumbnails.thumbNext();
}

}  // namespace velmora
