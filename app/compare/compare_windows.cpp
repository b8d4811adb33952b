/*
 * Creates the compare view and its window on first use, points the view at a clip, and drops both
 * once the window is no longer visible, so the next call starts afresh.
 */
#include "compare/compare_windows.h"

#include <QScreen>

#include "compare/compare_view.h"
#include "shell/view_engine.h"

namespace velmora {

CompareWindows::CompareWindows(ViewEngine& engine, TamberModel& model, Looks& looks, QSettings& settings)
    : engine_(engine), model_(model), looks_(looks), settings_(settings) {}

CompareWindows::~CompareWindows() { close(); }

void CompareWindows::show(const QString& clipId) {
  // The queued cleanup may not have run yet, so a window that was just closed is dropped here
  // instead of being reused.
  forgetIfClosed();
  if (!view_) view_ = std::make_unique<CompareView>(model_, looks_, settings_);
  view_->switchClip(clipId);
  if (!window_) open();
  window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
  window_->raise();
  window_->requestActivate();
}

void CompareWindows::close() {
  window_.reset();
  view_.reset();
}

void CompareWindows::open() {
  window_ =
      engine_.createWindow("Velmora.Compare", "CompareWindow", {{"view", QVariant::fromValue(view_.get())}});
  const QRect screen = window_->screen()->availableGeometry();
  // The minimum size is applied last and so wins on a smaller screen; the margins, which would
  // then be negative, are held at zero.
  window_->resize(window_->size().boundedTo(screen.size()).expandedTo(window_->minimumSize()));
  const QSize margin = ((screen.size() - window_->size()) / 2).expandedTo({0, 0});
  window_->setPosition(screen.topLeft() + QPoint(margin.width(), margin.height()));
  window_->show();
  // Queued, because a window cannot be deleted from within one of its own events.
  connect(window_.get(), &QWindow::visibleChanged, this, &CompareWindows::forgetIfClosed,
          Qt::QueuedConnection);
}

void CompareWindows::forgetIfClosed() {
  if (window_ && !window_->isVisible()) close();
}

}  // namespace velmora
