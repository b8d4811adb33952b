/*
 * Looks up an action by name, checks its condition against the scheduler's present state, and only
 * then runs its handler. Handlers read their values through Payload, which treats a value of the
 * wrong type as absent. The helpers at the end are shared by handlers that empty a tab or accept
 * an output folder.
 */
#include "backend/actions/action.h"

#include <algorithm>
#include <cmath>

#include "jobs/preflight.h"
#include "platform/backend_error.h"
#include "platform/paths.h"

namespace velmora {
namespace {

bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

bool holds(When condition, const Services& services) {
  const Scheduler& scheduler = services.scheduler;
  switch (condition) {
    case When::Always: return true;
    // Judges the current tab only; a handler that acts on another tab has to check that one
    // itself.
    case When::Editable: return scheduler.isEditable(services.session.currentTab().id);
    case When::Idle: return !scheduler.busy();
    case When::Compressing: return scheduler.compressing();
    case When::Unpaused: return scheduler.compressing() && !scheduler.paused();
    case When::Paused: return scheduler.paused();
  }
  return false;
}

QHash<QString, Action> actionsByName() {
  QHash<QString, Action> actions;
  for (const Actions& group : {batchActions(), levelActions(), queueActions(), settingsActions(),
                               tabActions(), testActions(), watchActions()}) {
    for (const Action& action : group) actions.insert(action.name, action);
  }
  // Its handler does nothing, and it is accepted at any time.
  actions.insert("snapshot", {"snapshot", [](Services&, const Payload&) {}});
  return actions;
}

}  // namespace

void refuseAction() { throw BackendError("That action is unavailable while processing."); }

std::optional<QString> Payload::optionalText(const char* key) const {
  const QVariant value = values_.value(key);
  return isText(value) ? std::optional(value.toString()) : std::nullopt;
}

std::optional<QStringList> Payload::optionalTexts(const char* key) const {
  const QVariant value = values_.value(key);
  // One entry that is not text makes the whole list absent, while an empty list counts as present.
  const bool isTexts =
      value.typeId() == QMetaType::QStringList ||
      (value.typeId() == QMetaType::QVariantList && std::ranges::all_of(value.toList(), isText));
  return isTexts ? std::optional(value.toStringList()) : std::nullopt;
}

bool Payload::flag(const char* key, bool absent) const {
  const QVariant value = values_.value(key);
  return value.typeId() == QMetaType::Bool ? value.toBool() : absent;
}

qint64 Payload::number(const char* key) const {
  const QVariant value = values_.value(key);
  const double number = isText(value) ? 0 : value.toDouble();
  // The bound keeps the cast defined: 2.9 gives 2, while 1e19 or NaN gives 0.
  return std::abs(number) < 0x1p63 ? qint64(number) : 0;
}

void runAction(Services& services, const Payload& payload) {
  static const QHash<QString, Action> actions = actionsByName();
  const auto action = actions.constFind(payload.text("action"));
  if (action == actions.cend() || !holds(action->when, services)) refuseAction();
  action->run(services, payload);
}

void dropClips(Services& services, TabRecord& tab) {
  QSet<QString> ids;
  // The ids must be gathered before the clips go.
  for (const Clip& clip : std::as_const(tab.items)) ids << clip->id;
  services.tests.discard(ids);
  tab.items.clear();
}

QString checkedDestination(const QString& path, const QStringList& watches,
                           const QString& insideWatchFolder) {
  // Links are resolved first, so that a link into a watch folder is refused too.
  const QString folder = resolvedPath(path);
  for (const QString& watched : watches) {
    if (folder == watched || liesInside(folder, watched)) throw BackendError(insideWatchFolder);
  }
  if (!validDestination(folder)) throw BackendError("That output folder is unavailable");
  return folder;
}

}  // namespace velmora
