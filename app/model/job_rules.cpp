/*
 * Derives from a clip's settings whether it is converted or resized, its history key and its
 * expected size. formatChange is the base: isRewrap builds on it, resizeTarget on isRewrap, and
 * the size estimate on resizeTarget. Nothing here changes the clip.
 */
#include "model/job_rules.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int AREA_MARGIN = 16;  // pixels by which a picture may exceed a resolution and still count as it
constexpr double UNKNOWN_LEVEL_RATIO = 0.5;

}  // namespace

// Any codec other than CODEC_R3D counts as N-RAW, an empty one included.
QString sourceFormat(const ClipItem& job) { return job.codec == CODEC_R3D ? FORMAT_R3D : FORMAT_NEV; }

// Asking for the type the clip already has is no change, so it yields the same history key as
// "same".
QString formatChange(const ClipItem& job) {
  return job.format == SAME || job.format == sourceFormat(job) ? QString() : job.format;
}

bool isRewrap(const ClipItem& job) { return job.profile == ORIGINAL_LEVEL && formatChange(job).isEmpty(); }

std::optional<QString> outputExtension(const ClipItem& job) {
  if (job.format == FORMAT_R3D || job.format == FORMAT_NEV) return job.format.toUpper();
  return std::nullopt;
}

std::optional<QSize> resizeTarget(const ClipItem& job) {
  const std::optional<QSize>& size = resolutionSpec(job.resolution).size;
  if (!size || isRewrap(job)) return std::nullopt;
  // One side over the limit is enough. For "uhd" the width limit is 4032 × 1.25 = 5040, so a clip
  // 6048 wide is resized and one 4032 wide is not.
  const bool larger =
      job.width > size->width() * MIN_DOWNSCALE || job.height > size->height() * MIN_DOWNSCALE;
  return larger ? size : std::nullopt;
}

QString outputLabel(const ClipItem& job) {
  return resizeTarget(job) ? resolutionSpec(job.resolution).label : QString();
}

double areaFactor(const ClipItem& job) {
  const std::optional<QSize>& size = resolutionSpec(job.resolution).size;
  if (!size || job.width <= 0 || job.height <= 0) return 1;
  if (job.width <= size->width() + AREA_MARGIN && job.height <= size->height() + AREA_MARGIN) return 1;
  // 6048 × 3402 brought to 4032 × 2268 gives 4/9, about 0.44.
  return double(size->width()) * size->height() / (double(job.width) * double(job.height));
}

QString historyKey(const ClipItem& job) {
  QString key = job.profile;
  if (job.resolution != SAME) key += '@' + job.resolution;
  if (const QString change = formatChange(job); !change.isEmpty()) key += '+' + change;
  return key;
}

bool testIsStale(const ClipItem& clip) {
  if (!clip.test.key) return false;
  // Fills just the fields that historyKey reads. A setting the test did not record is taken from
  // the clip as it is now.
  const ClipItem tested{.codec = clip.codec,
                        .profile = clip.test.profile.value_or(clip.profile),
                        .resolution = clip.test.resolution.value_or(clip.resolution),
                        .format = clip.test.format.value_or(clip.format)};
  return historyKey(tested) != *clip.test.key;
}

std::optional<double> probeRatio(const ClipItem& clip, const QString& level, bool detailGuard) {
  const std::optional<double> plain = figureAt(clip.probe.ratios, level);
  const std::optional<double> guarded = detailGuard ? figureAt(clip.probe.guarded, level) : std::nullopt;
  // The guard can only raise the estimate: the larger figure wins, and a missing plain ratio
  // counts as 0.
  return guarded ? std::max(plain.value_or(0), *guarded) : plain;
}

// Without a probe, "detail" is estimated at 1 / 1.97, about 0.51, or at 0.243 when resized.
double expectedRatio(const ClipItem& job, bool detailGuard) {
  const QString& level = job.profile;
  const double sameSize =
      probeRatio(job, level, detailGuard).value_or(TYPICAL_RATIO.value(level, UNKNOWN_LEVEL_RATIO));
  if (!resizeTarget(job)) return sameSize;
  return fourKRatio(level, sameSize, figureAt(job.probe.fixed, level), figureAt(job.probe.fourk, level));
}

}  // namespace velmora
