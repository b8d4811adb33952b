// The views' one way to the back end: the newest snapshot comes in, actions go out. Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantMap>

#include "model/tamber_state.h"

namespace velmora {

class TamberModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application owns it.")

 public:
  const TamberState& state() const { return state_; }
  // Why there is no back end; empty once a state has arrived.
  const QString& failure() const { return failure_; }
  // The current tab's clip with that id, or null.
  Clip clip(const QString& id) const;

  // Never throws: a refusal comes back as the next state's `error`.
  Q_INVOKABLE void send(const QString& action, QVariantMap payload = {});
  // Sends files and folders to be searched for clips.
  // `claims` are handed back by the back end once the saved session holds what the paths held.
  void add(const QStringList& paths, const QStringList& claims = {});
  void receive(TamberState state);
  void fail(const QString& failure);

 signals:
  void stateChanged();
  // The payload, with the action's name under "action".
  void actionSent(const QVariantMap& action);
  // Emitted by work that runs outside the actions; the sentence comes back in the next state.
  void messageSent(const QString& message);
  void errorSent(const QString& error);

 private:
  TamberState state_;
  QString failure_;
};

}  // namespace velmora
