/*
 * Keeps the adjustments in a map and mirrors it to the settings under a single key. The
 * constructor fills the map from there; after that, set and copy both change it through put and
 * then call save, which writes the whole map and emits `changed`.
 */
#include "looks/clip_adjust.h"

#include <QSettings>
#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

// Maps a source path to [stops, temp, tint].
constexpr auto SETTINGS_KEY = "previewAdjustPerClip";

bool isNegligible(const Adjustment& adjustment) {
  return std::max({std::abs(adjustment.stops), std::abs(adjustment.temp), std::abs(adjustment.tint)}) < 0.001;
}

bool isNumber(const QVariant& value) {
  // Text is refused even if it would convert, and so are infinities and NaN; one such value
  // discards the clip's whole entry.
  return value.typeId() != QMetaType::QString && value.canConvert<double>() &&
         std::isfinite(value.toDouble());
}

}  // namespace

ClipAdjust::ClipAdjust(QSettings& settings) : settings_(settings) {
  const QVariantMap stored = settings.value(SETTINGS_KEY).toMap();
  for (const auto& [source, entry] : stored.asKeyValueRange()) {
    const QVariantList numbers = entry.toList();
    if (numbers.size() == 3 && std::ranges::all_of(numbers, isNumber)) {
      put(source, {numbers[0].toDouble(), numbers[1].toDouble(), numbers[2].toDouble()});
    }
  }
}

void ClipAdjust::set(const QString& source, const Adjustment& adjustment) {
  put(source, adjustment);
  save();
}

void ClipAdjust::copy(const QString& from, const QStringList& to) {
  // Copying from an unadjusted clip yields zeros, which put treats as removal, so the targets are
  // reset.
  const Adjustment adjustment = values(from);
  for (const QString& source : to) put(source, adjustment);
  save();
}

void ClipAdjust::put(const QString& source, const Adjustment& adjustment) {
  // Removing negligible entries is what lets `adjusted` simply ask whether the key exists.
  if (source.isEmpty() || isNegligible(adjustment)) {
    map_.remove(source);
  } else {
    map_.insert(source, adjustment);
  }
}

void ClipAdjust::save() {
  QVariantMap stored;
  for (const auto& [source, adjustment] : map_.asKeyValueRange()) {
    stored.insert(source, QVariantList{adjustment.stops, adjustment.temp, adjustment.tint});
  }
  settings_.setValue(SETTINGS_KEY, stored);
  emit changed();
}

}  // namespace velmora
