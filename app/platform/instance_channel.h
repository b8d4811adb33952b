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
  // Does not listen when the folder belongs to another user; second starts then find no one, and say so.
  // Takes paths from processes of this user alone.
  explicit InstanceChannel(const QString& stateDir);

  bool listening() const { return server_.isListening(); }
  // Takes nothing more, once the instance has begun to quit. Only while the lock is held, as the socket is
  // removed by its name.
  void close();

 signals:
  // The absolute paths that a second start was given, whether they exist or not; possibly none.
  void opened(const QStringList& paths);

 private:
  void receive(QLocalSocket* peer);

  QLocalServer server_;
};

enum class HandOver {
  taken,     // the running instance has the paths
  noHolder,  // nobody holds the lock any more: this start may be the running one
  noAnswer,  // the holder did not take them within the patience
  refused,   // the state folder, or the one that answers, is another user's
};

// The second start's end, for `paths` that must be absolute. A running holder has `patience` to take them;
// one that is quitting is waited for until it lets the lock go, for `closingPatience` at most. Throws when
// the paths are too many to send.
HandOver handOver(const QString& stateDir, const QStringList& paths, std::chrono::milliseconds patience,
                  std::chrono::milliseconds closingPatience);

}  // namespace velmora
