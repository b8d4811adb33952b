// The tray icon: shows the batch's progress, and controls it and the watch folders while the window is away.
#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include "shell/tamber_model.h"

namespace velmora {

QIcon applicationIcon();

class Tray : public QObject {
  Q_OBJECT

 public:
  explicit Tray(TamberModel& model);

  const QMenu& menu() const { return menu_; }

 signals:
  void windowRequested();
  void stopRequested();
  void updateCheckRequested();
  void quitRequested();

 private:
  void refresh();
  void showProgress(std::optional<DockState> dock);

  TamberModel& model_;
  QMenu menu_;
  QSystemTrayIcon icon_;
  QAction *status_, *pause_, *resume_, *stop_, *watch_;
  std::optional<DockState> drawn_;
};

}  // namespace velmora
