// What follows from a clip's settings: whether it is converted or resized, and how the history names it.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include "model/clip_item.h"

namespace velmora {

// "r3d" or "nev".
QString sourceFormat(const ClipItem& job);
// The file type that the clip is converted to, or empty when it keeps its own.
QString formatChange(const ClipItem& job);
// Neither compressed nor converted: the engine only copies the movie.
bool isRewrap(const ClipItem& job);
// "R3D" or "NEV" when a file type was asked for.
std::optional<QString> outputExtension(const ClipItem& job);

// The picture size that the job is brought down to; nothing when it keeps its size.
std::optional<QSize> resizeTarget(const ClipItem& job);
// "4K" or "HD" for the name of a resized output, else empty.
QString outputLabel(const ClipItem& job);
// The share of the picture area that the chosen resolution keeps, for estimates.
double areaFactor(const ClipItem& job);

// Level, resolution and file-type change in one word, such as "detail" or "max@uhd+r3d".
QString historyKey(const ClipItem& job);
// The test render was made with other settings than it claims.
bool testIsStale(const ClipItem& clip);

// The measured ratio of output to source size at a level, if the clip has been probed.
std::optional<double> probeRatio(const ClipItem& clip, const QString& level, bool detailGuard);
// The best estimate at hand of the job's output size over its source size.
double expectedRatio(const ClipItem& job, bool detailGuard);

}  // namespace velmora
