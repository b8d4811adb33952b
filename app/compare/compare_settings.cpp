/*
 * Keeps the compare window's preferences in step with a QSettings store. forEach() is the one list
 * of keys and members, used both to load them at construction and to write them back on every
 * `changed`. The scope's kind and source are held as text and become enums in options().
 */
#include "compare/compare_settings.h"

#include <QSettings>

namespace velmora {

template <typename Visit>
void CompareSettings::forEach(Visit visit) {
  // These keys name the values on disk; a renamed key would lose what users have saved.
  visit("compareLookScope", lookScope_);
  visit("compareMatchSize", matchSize_);
  visit("compareScopes", scopesOn_);
  visit("compareScopeKind", scopeKind_);
  visit("compareScopeSource", scopeSource_);
  visit("compareScopeScale", scopeScale_);
  visit("compareScopeFull", scopeFull_);
  visit("compareScopeOpacity", scopeOpacity_);
}

CompareSettings::CompareSettings(QSettings& store) {
  // The member's initial value is the fallback, so a store without an opacity gives 0.7.
  forEach(
      [&]<typename T>(const char* key, T& member) { member = qvariant_cast<T>(store.value(key, member)); });
  // A name that is missing or unknown becomes the default one.
  scopeKind_ = rawValue(options().scopeKind);
  scopeSource_ = rawValue(options().scopeSource);

  // Connected after loading. Each change writes the whole list, and the store must outlive this
  // object, which keeps a reference to it.
  connect(this, &CompareSettings::changed, [this, &store] {
    forEach([&](const char* key, const auto& member) { store.setValue(key, member); });
  });
}

CompareOptions CompareSettings::options() const {
  return {scopesOn_, scopeKindFrom(scopeKind_).value_or(ScopeKind::Waveform),
          scopeSourceFrom(scopeSource_).value_or(ScopeSource::Both), matchSize_};
}

QVariantList CompareSettings::scopeKinds() {
  QVariantList choices;
  for (const ScopeKind kind : SCOPE_KINDS)
    choices << QVariantMap{{"id", rawValue(kind)}, {"title", rawValue(kind)}};
  return choices;
}

QString CompareSettings::scopeFullTip() const {
  return scopeFull_ ? "Back to a panel in the corner"
                    : "Show the scope over the whole picture, with adjustable opacity";
}

void CompareSettings::flipScopeSource() {
  scopeSource_ =
      rawValue(options().scopeSource == ScopeSource::Left ? ScopeSource::Right : ScopeSource::Left);
  // Qt emits this by itself only when the property is written; without it the new source would be
  // neither shown nor saved.
  emit changed();
}

}  // namespace velmora
