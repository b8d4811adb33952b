// Lets a second start of the application hand its files to the instance that runs, as the system does for
// files opened from the file manager: over a local socket beside the instance lock, for this user alone.
#pragma once

#include <QLocalServer>
#include <QStringList>
#include <chrono>

namespace velmora {

// The running instance's end. Make it only while holding the instance lock of `stateDir`: it replaces
// whatever socket a crashed run left there.
class InstanceChannel : public QObject {
  Q_OBJECT

 public:
  // Does not listen when the folder could be written by anyone but this user; second starts then find
  // no one, and say so.
  explicit InstanceChannel(const QString& stateDir);

  bool listening() const { return server_.isListening(); }

 signals:
  // What a second start was given, keeping only the absolute paths of entries that exist; possibly none.
  void opened(const QStringList& paths);

 private:
  void receive(QLocalSocket* peer);

  QLocalServer server_;
};

// The second start's end: true once the running instance of `stateDir` has taken `paths`, which must be
// absolute. False when no one has answered within `patience`. Throws when they are too many to send.
bool handOver(const QString& stateDir, const QStringList& paths, std::chrono::milliseconds patience);

}  // namespace velmora
