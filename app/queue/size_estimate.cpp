/*
 * Predicts output sizes. The constructor sums the finished clips by level, resolution and codec
 * into references_, which the const methods then read. For one clip, expected scales by those
 * sums, corrects the probe's prediction with them, or falls back to unguided when its kind has
 * none; estimate adds up a list of clips.
 */
#include "queue/size_estimate.h"

#include <algorithm>
#include <set>

#include "model/job_rules.h"

namespace velmora {
namespace {

constexpr double HD_SHARE = 0.09;  // of the same-size estimate
constexpr double UNKNOWN_LEVEL_RATIO = 0.4;
constexpr double LEAST_CORRECTION = 0.6, MOST_CORRECTION = 1.6;
// Keeps the sum over a queue in range, whatever ratio a damaged session holds.
constexpr double MOST_BYTES = 1e14;

// Call it with a resolution that has a size, since the size is dereferenced unchecked. A clip too
// narrow for the threshold counts as keeping its size.
bool shrinksTo(const ClipItem& clip, const QString& resolution) {
  return clip.resolution == resolution &&
         clip.width > resolutionSpec(resolution).size->width() * MIN_DOWNSCALE;
}

// Casting a double beyond the range of qint64 is undefined, hence the cap before the cast. NaN
// fails the comparison and gives 0. At 1e14 each, some 92,000 clips still add up within qint64.
qint64 wholeBytes(double bytes) { return bytes > 0 ? qint64(std::min(bytes, MOST_BYTES)) : 0; }

}  // namespace

bool downscaled(const ClipItem& clip) { return shrinksTo(clip, FOURK_RESOLUTION); }

SizeEstimate::SizeEstimate(const TamberState& state) : detailGuard_(state.detailGuard) {
  for (const Clip& clip : state.items) {
    // Skipping sizes below 1 keeps sourceBytes above zero, so expected can divide by it.
    if (clip->status != ClipStatus::Done || clip->outputBytes < 1 || clip->bytes < 1) continue;
    References& kind = references_[{clip->profile, clip->resolution, clip->codec}];
    ++kind.count;
    kind.sourceBytes += clip->bytes;
    kind.outputBytes += clip->outputBytes;
    // actual and predicted grow together, so that their ratio compares the same clips.
    if (const std::optional<double> prediction = probed(*clip, clip->profile)) {
      kind.actual += clip->outputBytes;
      kind.predicted += *prediction;
    }
  }
}

Estimate SizeEstimate::expected(const ClipItem& clip, const QString& level) const {
  if (level == ORIGINAL_LEVEL) return {clip.bytes};
  const References* known = references(clip, level);
  if (!known) return {wholeBytes(unguided(clip, level))};

  const std::optional<double> prediction = probed(clip, level);
  // Without a prediction on both sides the plain ratio serves: 100 GB that became 40 GB put a 10
  // GB clip at 4 GB.
  if (!prediction || known->actual == 0) {
    return {wholeBytes(double(known->outputBytes) / known->sourceBytes * clip.bytes), known->count};
  }
  // If 50 GB came out where 100 GB were predicted, 0.5 is raised to 0.6, and a clip predicted at
  // 10 GB is put at 6 GB.
  const double correction = known->actual / std::max(known->predicted, 1.0);
  return {wholeBytes(std::clamp(correction, LEAST_CORRECTION, MOST_CORRECTION) * *prediction), known->count};
}

Estimate SizeEstimate::estimate(const ClipList& clips) const {
  Estimate total;
  std::set<const References*> counted;
  for (const Clip& clip : clips) {
    const Estimate one = expected(*clip, clip->profile);
    total.bytes += one.bytes;
    // Clips of one kind rest on the same finished clips, so the set counts those once: three clips
    // resting on two finished ones add 2, not 6.
    if (one.basis > 0 && counted.insert(references(*clip, clip->profile)).second) total.basis += one.basis;
  }
  return total;
}

int SizeEstimate::guardKept(const ClipList& clips, const QString& level) const {
  if (!detailGuard_) return 0;
  return std::ranges::count_if(clips, [&](const Clip& clip) {
    // An empty optional compares as less than 0.0, so clips without a figure don't count.
    return !downscaled(*clip) && figureAt(clip->probe.guardSteps, level) > 0.0;
  });
}

const SizeEstimate::References* SizeEstimate::references(const ClipItem& clip, const QString& level) const {
  if (references_.empty()) return nullptr;
  const auto found = references_.find({level, clip.resolution, clip.codec});
  return found == references_.end() ? nullptr : &found->second;
}

// The size that the probe predicts at the clip's output resolution.
std::optional<double> SizeEstimate::probed(const ClipItem& clip, const QString& level) const {
  // A downscaled clip uses its fourk figure, or else the fixed one times FOURK_K. Clips at
  // PROXY_RESOLUTION get no prediction.
  if (downscaled(clip)) {
    if (const auto fourk = figureAt(clip.probe.fourk, level)) return *fourk * clip.bytes;
    if (const auto fixed = figureAt(clip.probe.fixed, level)) return *fixed * clip.bytes * FOURK_K;
  } else if (clip.resolution != PROXY_RESOLUTION) {
    if (const auto ratio = probeRatio(clip, level, detailGuard_)) return *ratio * clip.bytes;
  }
  return std::nullopt;
}

// The size while no clip of the kind has finished.
double SizeEstimate::unguided(const ClipItem& clip, const QString& level) const {
  // An unprobed clip at an unlisted level gets 0.4; if it also shrinks to a proxy, 0.4 × 0.09
  // makes 36 MB of 1 GB.
  const double ratio =
      probeRatio(clip, level, detailGuard_).value_or(TYPICAL_RATIO.value(level, UNKNOWN_LEVEL_RATIO));
  if (downscaled(clip)) {
    return fourKRatio(level, ratio, figureAt(clip.probe.fixed, level), figureAt(clip.probe.fourk, level)) *
           clip.bytes;
  }
  return ratio * clip.bytes * (shrinksTo(clip, PROXY_RESOLUTION) ? HD_SHARE : 1);
}

}  // namespace velmora
