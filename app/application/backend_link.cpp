/*
 * Joins a view model to the back end it owns. Actions sent by the model go to the back end, and
 * each change there returns as a whole new snapshot. A one-second timer drives the back end's
 * tick, and an exception from an action is shown as an error.
 */
#include "application/backend_link.h"

namespace velmora {

BackendLink::BackendLink(TamberModel& model, const BackendOptions& options)
    : model_(model), backend_(std::make_unique<Backend>(options)) {
  connect(&model, &TamberModel::actionSent, this, &BackendLink::command);
  connect(&model, &TamberModel::messageSent, backend_.get(), &Backend::showMessage);
  connect(&model, &TamberModel::errorSent, backend_.get(), &Backend::showError);
  connect(backend_.get(), &Backend::changed, this, &BackendLink::publish);
  connect(&ticker_, &QTimer::timeout, backend_.get(), &Backend::tick);
  ticker_.start(std::chrono::seconds(1));
  // Gives the model its first snapshot without waiting for a change.
  publish();
}

BackendLink::~BackendLink() {
  // The views have no use for the empty snapshot of a closed back end.
  if (backend_) backend_->disconnect(this);
}

void BackendLink::command(const QVariantMap& action) {
  try {
    backend_->command(action);
  } catch (const std::exception& refusal) {
    backend_->showError(refusal.what());
  }
}

void BackendLink::publish() { model_.receive(backend_->snapshot()); }

}  // namespace velmora
