// For testers: while the file QA/enable-window-trace lies beside the program, the state of the windows is
// written to QA/window-live-state.json once a second.
#pragma once

#include <QObject>
#include <QTimer>

#include "shell/tamber_model.h"

namespace velmora {

class WindowTrace : public QObject {
 public:
  WindowTrace(const TamberModel& model, const QString& programFolder);

 private:
  void write() const;

  const TamberModel& model_;
  QString folder_;
  QTimer timer_;
};

}  // namespace velmora
