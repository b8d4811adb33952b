/*
 * Wraps the services for the views: a command runs one action, saves the session and signals at
 * once, while changes reported by the session are first gathered by a timer. After close() the
 * services are gone, so commands, ticks, snapshots and messages check for them first.
 */
#include "backend/backend.h"

#include "backend/actions/action.h"
#include "backend/services.h"
#include "backend/snapshot.h"

namespace velmora {
namespace {

// Probes, thumbnails and progress can change the state far more often than anyone could read it.
constexpr std::chrono::milliseconds SHORTEST_TIME_BETWEEN_SNAPSHOTS{30};

}  // namespace

Backend::Backend(const BackendOptions& options, QObject* parent)
    : QObject(parent), services_(std::make_unique<Services>(options)) {
  publishSoon_.setSingleShot(true);
  publishSoon_.setInterval(SHORTEST_TIME_BETWEEN_SNAPSHOTS);
  connect(&publishSoon_, &QTimer::timeout, this, &Backend::changed);
  connect(&services_->session, &Session::changed, this, [this] {
    // A running timer is not restarted, or a steady stream of changes would put the signal off for
    // ever. Changes at 0, 10 and 25 ms give one signal at about 30 ms.
    if (!publishSoon_.isActive()) publishSoon_.start();
  });
  connect(&services_->intake, &Intake::kept, this, &Backend::kept);
}

Backend::~Backend() { close(); }

void Backend::command(const QVariantMap& action) {
  if (!services_) return;
  Session& session = services_->session;
  {
    const Telling about(session, [&session] { return session.currentTab().id; });
    // If this throws, nothing below runs: no save and no signal.
    runAction(*services_, Payload(action));
  }

  if (const TabRecord& tab = session.currentTab(); tab.watch) session.settings().watchPreset = presetOf(tab);
  session.persist();
  publishNow();
}

TamberState Backend::snapshot() const { return services_ ? takeSnapshot(*services_) : TamberState(); }

void Backend::tick() {
  if (services_) services_->tick();
}

void Backend::close() {
  services_.reset();
  // Stopped last, since a change reported while the services end would start the timer again.
  publishSoon_.stop();
}

void Backend::showMessage(const QString& message) {
  if (!services_) return;
  Session& session = services_->session;
  session.message = message;
  session.messageTab = session.currentTab().id;
  publishNow();
}

void Backend::showError(const QString& error) {
  if (!services_) return;
  Session& session = services_->session;
  session.error = error;
  session.errorTab = session.currentTab().id;
  publishNow();
}

void Backend::publishNow() {
  publishSoon_.stop();
  emit changed();
}

}  // namespace velmora
