#include "application/tamber_app.h"

#include <QCoreApplication>

#include "platform/desktop.h"
#include "platform/instance_lock.h"

namespace velmora {
namespace {

constexpr std::chrono::milliseconds UPDATE_QUESTION_DELAY{1500};

}  // namespace

TamberApp::TamberApp(const ShellOptions& shellOptions, const BackendOptions& backendOptions)
    : stateDir_(backendOptions.stateDir),
      shell_(settings_, shellOptions),
      backend_(shell_.model, backendOptions),
      channel_(backendOptions.stateDir),
      looks_(backendOptions.stateDir, settings_),
      trace_(shell_.model, QCoreApplication::applicationDirPath()),
      window_(engine_.createWindow(
          "Velmora.Queue", "MainWindow",
          {{"view", QVariant::fromValue(&view_)}, {"looks", QVariant::fromValue(&looks_)}})) {
  connectTray();
  connectWindow();
  // Files that a second start was given, as if they had been opened from the file manager.
  connect(&channel_, &InstanceChannel::opened, this, [this](const QStringList& paths, const QString& claim) {
    add(paths, {claim});
    showWindow();
  });
  // Only then is its start told that its paths are taken.
  connect(&backend_.backend(), &Backend::kept, &channel_, &InstanceChannel::kept);
  connect(&shell_.notifier, &FinishNotifier::notification, postNotification);
  connect(&shell_.delegate, &TamberDelegate::quit, this, &TamberApp::finished);
  QTimer::singleShot(UPDATE_QUESTION_DELAY, &shell_.updates, &UpdateCenter::askOnFirstLaunch);
  showWindow();
}

TamberApp::~TamberApp() {
  InstanceLock::markClosing(instanceLockIn(stateDir_));
  channel_.close();
}

void TamberApp::open(const QStringList& paths) {
  QStringList all = paths, claims;
  for (const HandedOver& unkept : channel_.unsettled()) {
    all += unkept.paths;
    claims << unkept.name;
  }
  // A start whose offer the instance before had claimed, and which is this instance now, names its paths
  // twice: they are added once.
  all.removeDuplicates();
  add(all, claims);
}

void TamberApp::add(const QStringList& paths, const QStringList& claims) {
  // Nothing to scan and nothing to save.
  if (paths.isEmpty()) return channel_.kept(claims);
  shell_.model.add(paths, claims);
}

void TamberApp::connectTray() {
  connect(&tray_, &Tray::windowRequested, this, &TamberApp::showWindow);
  connect(&tray_, &Tray::stopRequested, &shell_.prompts, &BatchPrompts::stopPrompt);
  connect(&tray_, &Tray::updateCheckRequested, &shell_.updates, &UpdateCenter::checkForUpdates);
  connect(&tray_, &Tray::quitRequested, &shell_.delegate, &TamberDelegate::requestQuit);
}

void TamberApp::connectWindow() {
  connect(&view_, &TamberView::compareRequested, &compare_, &CompareWindows::show);
  connect(&shell_.delegate, &TamberDelegate::hideWindow, window_.get(), &QWindow::hide);
  connect(&shell_.delegate, &TamberDelegate::minimizeWindow, window_.get(), &QWindow::showMinimized);
  connect(&shell_.prompter, &Prompter::changed, this, [this] {
    if (shell_.prompter.asking()) showWindow();
  });
}

void TamberApp::showWindow() {
  window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
  window_->setVisible(true);
  window_->raise();
  window_->requestActivate();
}

}  // namespace velmora
