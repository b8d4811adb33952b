// Lets a second start of the application hand its files to the instance that runs, as the system does for
// files opened from the file manager: over a local socket for this user alone, beside the instance lock
// where its path is short enough, else in the user's runtime or temporary folder. A note beside the lock
// tells where, so that a start whose environment differs a little finds it too.
#pragma once

#include <QLocalServer>
#include <QStringList>
#include <chrono>
#include <functional>

namespace velmora {

// The running instance's end. Make it only while holding the instance lock of `stateDir`: it replaces
// whatever socket a crashed run left there.
class InstanceChannel : public QObject {
  Q_OBJECT

 public:
  // Does not listen when the folder belongs to another user; second starts then find no one, and say so.
  // Nor when it finds no place for its socket; it then notes why, for second starts to say. Takes paths
  // from processes of this user alone.
  explicit InstanceChannel(const QString& stateDir);
  ~InstanceChannel() override;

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
  // Where the note of where it listens is; empty when it left none.
  QString placeNote_;
};

enum class HandOver {
  taken,            // the running instance has the paths
  noHolder,         // nobody holds the lock any more: this start may be the running one
  noAnswer,         // the holder did not take them within the patience
  refused,          // the state folder, or the one that answers, is another user's
  notListening,     // the running instance takes no files: whyNotListening() says why
  lockedElsewhere,  // another program holds a lock on some of the lock file for `patience`
  stopped,          // `pause` said to stop waiting
};

// Pauses between tries for the given time at most, and tells whether to stop waiting.
using Pause = std::function<bool(std::chrono::milliseconds)>;

// The second start's end, for `paths` that must be absolute. A running holder has `patience` to take them;
// one that is quitting is waited for until it lets the lock go, for `closingPatience` at most. By default
// `pause` sleeps. Throws when the paths are too many to send, or when the lock file is not a plain file.
HandOver handOver(const QString& stateDir, const QStringList& paths, std::chrono::milliseconds patience,
                  std::chrono::milliseconds closingPatience, const Pause& pause = {});
// Why the running instance of `stateDir` takes no files, as it noted; empty when it noted nothing.
QString whyNotListening(const QString& stateDir);

}  // namespace velmora
