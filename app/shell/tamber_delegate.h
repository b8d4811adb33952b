// Decides what closing the window and quitting mean while a batch runs or folders are watched.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <functional>

#include "shell/prompter.h"
#include "shell/tamber_model.h"

namespace velmora {

class TamberDelegate : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  // `hasTray` tells whether the user could get a hidden window back.
  TamberDelegate(TamberModel& model, Prompter& prompter, std::function<bool()> hasTray);

  Q_INVOKABLE void requestClose();
  Q_INVOKABLE void requestQuit();

 signals:
  void hideWindow();
  void minimizeWindow();
  void quit();

 private:
  void askAboutBatch();
  void askAboutWatching();

  TamberModel& model_;
  Prompter& prompter_;
  std::function<bool()> hasTray_;
};

}  // namespace velmora
