/*
 * Decides whether a clip still has to be probed, parses the engine's answer and merges it into
 * what is known. The merge either stores the figures that needsProbe() looks for or marks them as
 * tried or failed, so after a merge the clip is not probed again on their account.
 */
#include "jobs/probe_answer.h"

#include "store/json_values.h"

namespace velmora {

bool needsProbe(const ClipItem& clip) {
  const ProbeFigures& probe = clip.probe;
  if (clip.proxyOf || probe.failed || clip.identity.isEmpty()) return false;
  // Ratios are required; targets and guarded figures are asked for only until a try without them
  // has been noted.
  return !probe.ratios || (!probe.targets && !probe.fixedTried) || (!probe.guarded && !probe.guardTried);
}

ProbeFigures readProbeAnswer(const QByteArray& output) {
  const Json answer = parseJson(output);
  const auto figures = [&](const char* key) { return field<LevelFigures::value_type>(answer, key); };
  return {.ratios = figures("ratios"),
          .guarded = figures("guarded"),
          .guardSteps = figures("guard_steps"),
          .fourk = figures("fourk"),
          .fixed = figures("fixed"),
          .targets = figures("targets"),
          .mbps = figures("mbps"),
          .normalSource = field<bool>(answer, "normal_source")};
}

void mergeProbeAnswer(ProbeFigures& known, const ProbeFigures& answer) {
  using Probe = ProbeFigures;
  for (const auto figures :
       {&Probe::ratios, &Probe::guarded, &Probe::guardSteps, &Probe::fourk, &Probe::targets, &Probe::mbps}) {
    // A figure missing from the answer never erases a known one.
    if (answer.*figures) known.*figures = answer.*figures;
  }
  // Fixed figures are taken only together with ratios from the same answer, so the two are not
  // mixed across probes.
  if (answer.ratios && answer.fixed) known.fixed = answer.fixed;
  if (answer.normalSource) known.normalSource = answer.normalSource;

  if (!answer.guarded) known.guardTried = true;
  // Looks at the merged ratios, so an answer without them does not fail a clip that already has
  // some. An answer with only ratios and fixed figures sets guardTried and, for want of targets,
  // fixedTried.
  if (!known.ratios) {
    known.failed = true;
  } else if (!answer.ratios || !answer.fixed || !answer.targets) {
    known.fixedTried = true;
  }
}

bool gpuTranscoderReady(const QByteArray& systemCheckOutput) {
  // A missing or unreadable field counts as not ready.
  return field<bool>(parseJson(systemCheckOutput), "gpu_transcoder").value_or(false);
}

}  // namespace velmora
