// Runs the back end behind a view model: passes actions on, publishes snapshots and keeps its clock ticking.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "backend/backend.h"
#include "shell/tamber_model.h"

namespace velmora {

class BackendLink : public QObject {
 public:
  // Throws BackendError when the back end cannot start, as when another instance runs.
  BackendLink(TamberModel& model, const BackendOptions& options);
  // Ends all work and saves the session.
  ~BackendLink() override;

  Backend& backend() { return *backend_; }

 private:
  void command(const QVariantMap& action);
  void publish();

  TamberModel& model_;
  std::unique_ptr<Backend> backend_;
  QTimer ticker_;
};

}  // namespace velmora
