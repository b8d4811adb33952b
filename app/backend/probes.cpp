#include "backend/probes.h"

#include <QTimer>

#include "jobs/probe_answer.h"
#include "platform/backend_error.h"

namespace velmora {

void Probes::checkSystem() {
  ask({"system-check"}, [this](const QByteArray& output) {
    gpuReady_ = gpuTranscoderReady(output);
    emit session_.changed();
  });
}

void Probes::probeNext() {
  if (probing_) return;
  const Clip clip = session_.firstClip(needsProbe);
  if (!clip) return;
  probing_ = true;
  ask({"probe", clip->source},
      [this, clip](const QByteArray& output) { takeAnswer(clip->identity, output); });
}

void Probes::ask(const QStringList& arguments, const std::function<void(const QByteArray&)>& answered) {
  auto* engine = new EngineProcess(session_.options().engine, this);
  const auto output = std::make_shared<QByteArray>();
  const auto finish = [engine, output, answered] {
    engine->deleteLater();
    answered(*output);
  };
  connect(engine, &EngineProcess::lineReceived, this, [output](const QByteArray& line) { *output += line; });
  connect(engine, &EngineProcess::finished, this, finish);
  try {
    engine->start(arguments);
  } catch (const BackendError&) {
    QTimer::singleShot(0, this, finish);
  }
}

void Probes::takeAnswer(const QString& identity, const QByteArray& output) {
  probing_ = false;
  const ProbeFigures answer = readProbeAnswer(output);
  session_.updateByIdentity(identity, [&](ClipItem& clip) { mergeProbeAnswer(clip.probe, answer); });
  if (!scheduler_.busy()) session_.planAndTell(session_.currentTab());
  emit session_.changed();
  probeNext();
}

}  // namespace velmora
