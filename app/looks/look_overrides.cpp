/*
 * Keeps the global look and a map of the clips that differ from it, both loaded from the settings
 * at construction. The setters change the members first and then call save(), which writes the map
 * and emits changed(), so listeners already read the new state.
 */
#include "looks/look_overrides.h"

#include <QSettings>
#include <algorithm>

namespace velmora {
namespace {

constexpr auto GLOBAL_KEY = "thumbLook";
constexpr auto PER_CLIP_KEY = "thumbLookPerClip";

QString storedName(Look look) { return look == Look::Rec709 ? "rec709" : "log"; }

bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

}  // namespace

LookOverrides::LookOverrides(QSettings& settings)
    : settings_(settings), global_(storedLook(settings.value(GLOBAL_KEY))) {
  const QVariantMap stored = settings.value(PER_CLIP_KEY).toMap();
  // One value that is not text discards the whole map, and all clips then follow the global look.
  if (!std::all_of(stored.begin(), stored.end(), isText)) return;
  for (const auto& [source, name] : stored.asKeyValueRange()) map_.insert(source, storedLook(name));
}

void LookOverrides::set(const QString& source, Look look) {
  // A look equal to the global one is not stored.
  if (look == global_) {
    map_.remove(source);
  } else {
    map_.insert(source, look);
  }
  save();
}

void LookOverrides::setAll(Look look) {
  global_ = look;
  map_.clear();
  settings_.setValue(GLOBAL_KEY, storedName(look));
  save();
}

void LookOverrides::save() {
  QVariantMap stored;
  for (const auto& [source, look] : map_.asKeyValueRange()) stored.insert(source, storedName(look));
  settings_.setValue(PER_CLIP_KEY, stored);
  emit changed();
}

}  // namespace velmora
