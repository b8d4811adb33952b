// What the engine's `probe` and `system-check` answer.
#pragma once

#include <QByteArray>

#include "model/clip_item.h"

namespace velmora {

// The clip lacks figures that a probe has not been asked for yet.
bool needsProbe(const ClipItem& clip);

// Empty for output that is no answer.
ProbeFigures readProbeAnswer(const QByteArray& output);
// Takes over what `answer` holds and marks what it lacks, so that the clip needs no further probe.
void mergeProbeAnswer(ProbeFigures& known, const ProbeFigures& answer);

bool gpuTranscoderReady(const QByteArray& systemCheckOutput);

}  // namespace velmora
