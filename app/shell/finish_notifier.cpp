/*
 * Emits a notification when the tab that held the engine no longer does. Each state change runs
 * follow, which compares the new tabs with runningTab_, the id kept from the change before.
 */
#include "shell/finish_notifier.h"

#include <algorithm>

#include "model/formats.h"

namespace velmora {
namespace {

const QString PREFERENCE = QStringLiteral("notifyOnFinish");

}  // namespace

FinishNotifier::FinishNotifier(const TamberModel& model, QSettings& settings) : settings_(settings) {
  connect(&model, &TamberModel::stateChanged, this, [this, &model] { follow(model.state().tabs); });
}

bool FinishNotifier::notifyOnFinish() const { return settings_.value(PREFERENCE).toBool(); }

void FinishNotifier::setNotifyOnFinish(bool wanted) {
  settings_.setValue(PREFERENCE, wanted);
  emit preferenceChanged();
}

void FinishNotifier::follow(const QList<BatchTab>& tabs) {
  // Looked up before runningTab_ is overwritten, but in the new list, so its counts are current.
  // Null if no batch was running or its tab is gone.
  const BatchTab* last = findById(tabs, runningTab_);
  const auto running = std::ranges::find_if(tabs, holdsEngine);
  runningTab_ = running == tabs.end() ? QString() : running->id;
  if (!last || holdsEngine(*last) || last->done < 1 || !notifyOnFinish()) return;
  emit notification("Compression finished", counted(last->done, "clip") + " done, " +
                                                size(std::max<qint64>(last->savedBytes, 0)) + " saved.");
}

}  // namespace velmora
