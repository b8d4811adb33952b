// The short engine runs that measure things: the system once, and then each clip's sizes, one at a time.
#pragma once

#include <QObject>
#include <optional>

#include "backend/scheduler.h"
#include "backend/session.h"
#include "platform/worker.h"

namespace velmora {

class Probes : public QObject {
  Q_OBJECT

 public:
  Probes(Session& session, const Scheduler& scheduler) : session_(session), scheduler_(scheduler) {}

  void checkSystem();
  // Absent until the system check has answered.
  std::optional<bool> gpuReady() const { return gpuReady_; }

  // Goes on by itself until no clip needs a probe. Does nothing while one runs.
  void probeNext();

 private:
  void takeAnswer(const QString& identity, const QByteArray& output);

  Session& session_;
  const Scheduler& scheduler_;
  std::optional<bool> gpuReady_;
  Worker systemCheck_, probe_;
};

}  // namespace velmora
