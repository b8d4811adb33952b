// Lets a second start of the application hand its files to the instance that runs, as the system does for
// files opened from the file manager: over a local socket for this user alone, beside the instance lock
// where its path is short enough, else in the user's runtime or temporary folder. A note beside the lock
// tells where, so that a start whose environment differs a little finds it too.
#pragma once

#include <QHash>
#include <QLocalServer>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <functional>

#include "platform/handed_over.h"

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
  // What an earlier instance took and did not keep before it ended: to be added now, and kept as what
  // opened() gives.
  const QList<HandedOver>& unsettled() const { return unsettled_; }
  // Once the session holds what these claims named, found or not: their starts are told that it is taken.
  void kept(const QStringList& claims);
  // Takes nothing more, once the instance has begun to quit, and answers nothing more: what it has claimed
  // and not kept is added by the next instance. Only while the lock is held, as the socket is removed by its
  // name.
  void close();

 signals:
  // The absolute paths that a second start was given, whether they exist or not; possibly none. Its start
  // waits until kept() is called with the claim.
  void opened(const QStringList& paths, const QString& claim);

 private:
  void receive(QLocalSocket* peer);

  QString stateDir_;
  QLocalServer server_;
  // Where the note of where it listens is; empty when it left none.
  QString placeNote_;
  QList<HandedOver> unsettled_;
  // The starts that wait for each claim's answer.
  QHash<QString, QList<QPointer<QLocalSocket>>> waiting_;
};

// After any outcome but `taken` and `noHolder`, nothing of the paths is added.
enum class HandOver {
  taken,            // the running instance has the paths, kept, or claimed to be added by the next instance
  noHolder,         // nobody holds the lock any more: this start may be the running one, and adds whatever
                    // the holder had claimed of its paths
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
// `pause` sleeps. Throws when the paths are too many to send or cannot be written down in the state folder,
// or when the lock file is not a plain file.
HandOver handOver(const QString& stateDir, const QStringList& paths, std::chrono::milliseconds patience,
                  std::chrono::milliseconds closingPatience, const Pause& pause = {});
// Why the running instance of `stateDir` takes no files, as it noted; empty when it noted nothing.
QString whyNotListening(const QString& stateDir);

}  // namespace velmora
