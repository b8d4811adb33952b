/*
 * Holds the newest state for the views and passes their actions on as one map per signal.
 */
#include "shell/tamber_model.h"

#include <algorithm>

namespace velmora {

Clip TamberModel::clip(const QString& id) const {
  const auto found = std::ranges::find(state_.items, id, &ClipItem::id);
  return found == state_.items.end() ? nullptr : *found;
}

void TamberModel::send(const QString& action, QVariantMap payload) {
  payload["action"] = action;
  emit actionSent(payload);
}

void TamberModel::add(const QStringList& paths, const QStringList& claims) {
  if (paths.isEmpty()) return;
  if (claims.isEmpty()) return send("add", {{"paths", paths}});
  send("add", {{"paths", paths}, {"claims", claims}});
}

void TamberModel::receive(TamberState state) {
  // Replaced before the signal, so that listeners read the new state through `state()`.
  state_ = std::move(state);
  failure_.clear();
  emit stateChanged();
}

void TamberModel::fail(const QString& failure) {
  // The last state stays readable beside the failure.
  failure_ = failure;
  emit stateChanged();
}

}  // namespace velmora
