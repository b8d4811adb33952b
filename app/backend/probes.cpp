/*
 * Runs the engine through workers for the system check and for clip sizes, and feeds its output
 * back into the session. Clip probes form a chain: probeNext starts one, and takeAnswer merges the
 * result and calls probeNext again until no clip needs one.
 */
#include "backend/probes.h"

#include "jobs/engine_process.h"
#include "jobs/probe_answer.h"
#include "platform/backend_error.h"

namespace velmora {
namespace {

// The engine's standard output, whatever its exit status; empty when it cannot be started.
QByteArray ask(const QString& engine, const QStringList& arguments, const CancelFlag& cancelled) {
  try {
    return runEngine(arguments, cancelled, engine).output;
  } catch (const BackendError&) {
    return {};
  }
}

}  // namespace

void Probes::checkSystem() {
  systemCheck_.run(std::bind_front(ask, session_.options().engine, QStringList{"system-check"}),
                   [this](const QByteArray& output) {
                     gpuReady_ = gpuTranscoderReady(output);
                     emit session_.changed();
                   });
}

void Probes::probeNext() {
  if (probe_.busy()) return;
  const Clip clip = session_.firstClip(needsProbe);
  if (!clip) return;
  probe_.run(std::bind_front(ask, session_.options().engine, QStringList{"probe", clip->source}),
             std::bind_front(&Probes::takeAnswer, this, clip->identity));
}

void Probes::takeAnswer(const QString& identity, const QByteArray& output) {
  const ProbeFigures answer = readProbeAnswer(output);
  // One run answers for the clips that share this identity. The merge has to leave them no longer
  // in need of a probe, even when the output is empty, or the chain would ask for the same clip
  // again.
  session_.updateByIdentity(identity, [&](ClipItem& clip) { mergeProbeAnswer(clip.probe, answer); });
  if (!scheduler_.busy()) session_.planAndTell(session_.currentTab());
  emit session_.changed();
  probeNext();
}

}  // namespace velmora
