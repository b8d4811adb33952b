// Compresses a few frames of a clip for the compare window. Tests that are asked for singly run side by side;
// queued ones run one at a time.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

#include "backend/session.h"
#include "jobs/engine_process.h"

namespace velmora {

class TestRenders : public QObject {
  Q_OBJECT

 public:
  explicit TestRenders(Session& session) : session_(session) {}

  // At once, with the settings of `job`, in place of any other test of that clip.
  void start(const ClipItem& job, qint64 frame);
  // Each around its middle, or the frame last tested, with the settings that it has when its turn comes.
  void enqueue(const ClipList& clips);
  // Stops these clips' tests and deletes their files.
  void discard(const QSet<QString>& clipIds);
  void close();

 private:
  void run(const ClipItem& job, qint64 frame);
  void launch(const ClipItem& job, qint64 frame);
  void ended(const QString& clipId, const EngineExit& exit, const QStringList& paths);
  void fail(const QString& clipId, const QString& note);
  void forget(const QString& clipId);
  void runQueued();

  Session& session_;
  QHash<QString, EngineProcess*> running_;  // our children, by clip id
  QStringList queue_;                       // clip ids
  QString queuedRunning_;                   // the clip last taken from the queue, until its test ends
};

}  // namespace velmora
