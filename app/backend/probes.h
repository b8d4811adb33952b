// The short engine runs that measure things: the system once, and then each clip's sizes, one at a time.
#pragma once

#include <QObject>
#include <optional>

#include "backend/scheduler.h"
#include "backend/session.h"
#include "jobs/engine_process.h"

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
  // Hands the engine's standard output to `answered` later, from the event loop: empty when it cannot start.
  void ask(const QStringList& arguments, const std::function<void(const QByteArray&)>& answered);
  void takeAnswer(const QString& identity, const QByteArray& output);

  Session& session_;
  const Scheduler& scheduler_;
  std::optional<bool> gpuReady_;
  bool probing_ = false;
};

}  // namespace velmora
