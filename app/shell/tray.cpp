/*
 * Keeps a tray icon and its menu in step with the model. The constructor builds the menu once;
 * each `stateChanged` then runs `refresh`, which shows, hides or ticks entries and hands the
 * progress to `showProgress`. Menu choices go out as model actions or as signals.
 */
#include "shell/tray.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "shell/palette.h"
#include "shell/status_texts.h"

namespace velmora {
namespace {

constexpr int ICON_SIDE = 64, BAR_HEIGHT = 14;
constexpr int BAR_STEPS = 20;  // every new icon is sent to the desktop, so not one for each frame

QIcon iconWithBar(const DockState& dock) {
  QPixmap picture(ICON_SIDE, ICON_SIDE);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  applicationIcon().paint(&painter, picture.rect());
  QRectF bar(0, ICON_SIDE - BAR_HEIGHT, ICON_SIDE, BAR_HEIGHT);
  // The track covers the full width first; the part done is then painted over its left end.
  painter.fillRect(bar, PrintPalette::faint);
  bar.setWidth(ICON_SIDE * dock.fraction);
  painter.fillRect(bar, dock.paused ? PrintPalette::silver : PrintPalette::accent);
  return picture;
}

}  // namespace

QIcon applicationIcon() { return QIcon(":/velmora.svg"); }

Tray::Tray(TamberModel& model) : model_(model), icon_(applicationIcon()) {
  status_ = menu_.addAction(QString());
  status_->setEnabled(false);
  menu_.addAction(tr("Open Velmora"), this, &Tray::windowRequested);
  menu_.addSeparator();
  pause_ = menu_.addAction(tr("Pause"), this, [this] { model_.send("pause"); });
  resume_ = menu_.addAction(tr("Resume"), this, [this] { model_.send("resume"); });
  stop_ = menu_.addAction(tr("Stop…"), this, &Tray::stopRequested);
  watch_ = menu_.addAction(tr("Watch folders"), this, [this] {
    // Sends the opposite of the model's value, not of the tick, which Qt has already flipped when
    // `triggered` comes; `refresh` sets the tick from the next state.
    model_.send("watch", {{"enabled", !model_.state().watchEnabled}});
  });
  watch_->setCheckable(true);
  menu_.addSeparator();
  menu_.addAction(tr("Check for Updates…"), this, &Tray::updateCheckRequested);
  menu_.addAction(tr("Quit Velmora"), this, &Tray::quitRequested);

  connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) emit windowRequested();
  });
  connect(&model, &TamberModel::stateChanged, this, &Tray::refresh);
  refresh();
  icon_.setContextMenu(&menu_);
  icon_.show();
}

void Tray::refresh() {
  const TamberState& state = model_.state();
  const bool paused = std::ranges::count(state.tabs, TabState::Paused, &BatchTab::state) > 0;
  status_->setText(state.engineBusy ? progressSummary(state) : watchSummary(state));
  pause_->setVisible(state.engineBusy && !paused);
  resume_->setVisible(paused);
  stop_->setVisible(state.engineBusy);
  watch_->setEnabled(!state.watches.isEmpty());
  // `setChecked` does not emit `triggered`, so this sends no action back.
  watch_->setChecked(state.watchEnabled);
  if (const QString title = applicationTitle(state); title != icon_.toolTip()) icon_.setToolTip(title);
  showProgress(state.dock);
}

void Tray::showProgress(std::optional<DockState> dock) {
  // Rounded down, a fraction of 0.37 becomes 7/20 = 0.35, so the bar is full only at 1.
  if (dock)
    dock = DockState{.fraction = std::floor(dock->fraction * BAR_STEPS) / BAR_STEPS, .paused = dock->paused};
  // `drawn_` starts empty, which matches the plain icon set by the constructor.
  if (dock == drawn_) return;
  drawn_ = dock;
  icon_.setIcon(dock ? iconWithBar(*dock) : applicationIcon());
}

}  // namespace velmora
