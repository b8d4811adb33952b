/*
 * Turns a preview file into a finished thumbnail and caches the result by a key. key() and
 * develop() both drop negligible exposure stops first, so a key describes what is really drawn.
 * Anything new that affects develop() must go into key() too, or stale pictures would be found.
 */
#include "looks/thumb_cache.h"

#include <cmath>

namespace velmora {
namespace {

Adjustment withoutNegligibleStops(Adjustment adjustment) {
  if (std::abs(adjustment.stops) < LEAST_STOPS) adjustment.stops = 0;
  return adjustment;
}

QImage readPreview(const QString& base, bool large) {
  const QImage picture(base + (large ? ".large.jpg" : ".small.jpg"), "JPEG");
  return picture.isNull() && large ? readPreview(base, false) : picture;
}

}  // namespace

QString ThumbRecipe::key() const {
  const auto [stops, temp, tint] = withoutNegligibleStops(adjustment);
  // Without a LUT the revision is replaced by -1, so installing one does not invalidate pictures
  // in the log look.
  return base + QString::asprintf("|%d|%d|%d|%.2f|%g|%g", large, int(log), lut ? lutRevision : -1, stops,
                                  temp, tint);
}

QImage ThumbRecipe::develop() const {
  QImage picture = readPreview(base, large);
  // The adjustment comes before the LUT because it needs the picture still in log.
  if (const Adjustment wanted = withoutNegligibleStops(adjustment); wanted != Adjustment{}) {
    picture = exposed(picture, log, wanted);
  }
  return lut ? lut->apply(picture) : picture;
}

QImage ThumbCache::find(const QString& key) const {
  const QImage* const picture = pictures_.object(key);
  return picture ? *picture : QImage();
}

void ThumbCache::insert(const QString& key, const QImage& picture) {
  // The cost is the size in bytes, matching the budget. The cache owns the new QImage and deletes
  // it on eviction.
  if (!picture.isNull()) pictures_.insert(key, new QImage(picture), picture.sizeInBytes());
}

}  // namespace velmora
