/*
 * Keeps the main window's content in step with the model. Model changes and the user's view
 * settings both lead to refresh, which rebuilds the facts first, derives the content from them and
 * then emits changed. Actions go the other way, through send to the model, and their effects show
 * with a later stateChanged.
 */
#include "queue/tamber_view.h"

#include <QDateTime>

namespace velmora {

// The first refresh fills the content at once, without waiting for a stateChanged.
TamberView::TamberView(Shell& shell) : shell_(shell) {
  connect(&shell.model, &TamberModel::stateChanged, this, &TamberView::refresh);
  refresh();
}

QVariantList TamberView::levels() const {
  return listOf(facts_.state.profiles, [](const QualityChoice& level) {
    return Choice{level.id, levelLabel(level)};
  });
}

void TamberView::setQuery(const QString& query) {
  ui_.query = query;
  refresh();
}

void TamberView::setFilter(int filter) {
  ui_.filter = QueueFilter(filter);
  refresh();
}

void TamberView::setShowingSettings(bool showing) {
  showingSettings_ = showing;
  refresh();
}

void TamberView::send(const QString& action, const QVariantMap& payload) {
  shell_.model.send(action, payload);
}

void TamberView::setConvertOnly(bool only) {
  send("profile", {{"profile", only ? ORIGINAL_LEVEL : DEFAULT_LEVEL}, {"all", true}});
}

void TamberView::refresh() {
  facts_ = QueueFacts(shell_.model.state());
  frame_ = windowFrame(facts_);
  header_ = queueHeader(facts_, ui_);
  output_ = outputStep(facts_.state);
  go_ = goPanel(facts_, shell_.model.failure());
  // What is out of sight is left as it was: the estimates are costly, and snapshots come fastest in a batch.
  if (facts_.running) {
    locked_ = lockedSteps(facts_.state);
  } else {
    quality_ = qualityStep(facts_);
    save_ = saveStep(facts_);
  }
  if (showingSettings_) settings_ = settingsSheet(facts_.state, QDateTime::currentMSecsSinceEpoch() / 1000.0);
  // The list has to be updated before changed is emitted, so that bindings which respond to the
  // signal find list and content in step.
  clips_.update(ui_);
  emit changed();
}

}  // namespace velmora
