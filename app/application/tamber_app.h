// The whole application. Everything is a member, made in this order and ended in the opposite one.
#pragma once

#include <QObject>
#include <QSettings>

#include "application/backend_link.h"
#include "compare/compare_windows.h"
#include "looks/looks.h"
#include "platform/instance_channel.h"
#include "queue/tamber_view.h"
#include "shell/shell.h"
#include "shell/tray.h"
#include "shell/view_engine.h"
#include "shell/window_trace.h"

namespace velmora {

class TamberApp : public QObject {
  Q_OBJECT

 public:
  // Starts the back end and shows the main window. Throws BackendError when the back end cannot start,
  // before any window is made.
  explicit TamberApp(const ShellOptions& shellOptions = {}, const BackendOptions& backendOptions = {});
  // Quitting may take a while, as the work in hand stops: a start meanwhile waits for it.
  ~TamberApp() override;

  TamberModel& model() { return shell_.model; }
  // Adds the paths that this start was given, with whatever an earlier instance took from other starts and
  // did not keep.
  void open(const QStringList& paths);
  QQuickWindow& window() { return *window_; }
  CompareWindows& compareWindows() { return compare_; }

 signals:
  // The user has chosen to quit, and has been asked whatever needed asking.
  void finished();

 private:
  void connectTray();
  void connectWindow();
  void showWindow();
  void add(const QStringList& paths, const QStringList& claims);

  QString stateDir_;
  QSettings settings_;
  Shell shell_;
  BackendLink backend_;
  InstanceChannel channel_;
  Looks looks_;
  TamberView view_{shell_};
  ViewEngine engine_;
  CompareWindows compare_{engine_, shell_.model, looks_, settings_};
  Tray tray_{shell_.model};
  WindowTrace trace_;
  std::unique_ptr<QQuickWindow> window_;
};

}  // namespace velmora
