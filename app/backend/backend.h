// The application's back end, as the views know it: actions go in, snapshots come out. Main thread only.
#pragma once

#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <memory>

#include "backend/backend_options.h"
#include "model/tamber_state.h"

namespace velmora {

struct Services;

class Backend : public QObject {
  Q_OBJECT

 public:
  // Takes the single-instance lock, opens the session and recovers from a crash. Throws BackendError.
  explicit Backend(const BackendOptions& options = {}, QObject* parent = nullptr);
  // Closes, if that has not been done.
  ~Backend() override;

  // Runs the action named under "action" with the payload under the other keys, saves the session and emits
  // changed(). A refused action throws BackendError and changes nothing.
  void command(const QVariantMap& action);
  TamberState snapshot() const;
  // To be called about once a second.
  void tick();
  // Ends all work, saves the session and gives the lock back; may block for some seconds. Afterwards actions
  // and ticks do nothing, and the snapshot is empty.
  void close();

  // For the sentences of work that runs outside the actions.
  void showMessage(const QString& message);
  void showError(const QString& error);

 signals:
  // There is a new snapshot to take. Changes that come in quick succession share one signal.
  void changed();
  // The claims of an addition that the saved session now holds; see Intake::kept().
  void kept(const QStringList& claims);

 private:
  void publishNow();

  std::unique_ptr<Services> services_;  // null once closed
  QTimer publishSoon_;
};

}  // namespace velmora
