// The one way to run the engine as a child process.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <chrono>

#include "platform/cancel_flag.h"
#include "platform/locations.h"
#include "platform/processes.h"

namespace velmora {

struct EngineExit {
  static constexpr int KILLED = -1;

  int status = KILLED;  // the exit status, unless a signal ended the engine
  QString errors;       // the last 4000 characters of standard error

  bool succeeded() const { return status == 0; }
};

// One run of the engine, driven by the event loop of the thread that owns it. The child outlives neither
// the object nor that thread, even when the application is killed.
//
// Do not destroy it from one of its own signals: use deleteLater() there.
class EngineProcess : public QObject {
  Q_OBJECT

 public:
  explicit EngineProcess(QString engine = engineURL(), QObject* parent = nullptr);
  // Kills a child that still runs. No signal follows.
  ~EngineProcess() override;

  // Throws BackendError with the reason when the engine cannot be started; finished() does not follow then.
  void start(const QStringList& arguments);
  bool isRunning() const;

  // Adds the line feed. Never blocks.
  void writeLine(const QByteArray& line);
  void closeInput();

  // These three return at once, and do nothing unless the child runs.
  void send(Signal signal);
  void terminate();
  void kill();

  // Blocks until the child has ended or the time is up, and tells whether it has ended. The signals that
  // fall due meanwhile are emitted from within.
  bool waitForEnd(std::chrono::milliseconds limit);

 signals:
  // A line of standard output without its line feed. One that grows beyond 16 MiB is dropped.
  void lineReceived(const QByteArray& line);
  // After the last line.
  void finished(const velmora::EngineExit& exit);

 private:
  void readOutput();
  void readErrors();
  void reportEnd(int code, QProcess::ExitStatus how);

  QString engine_;
  QProcess process_;
  QByteArray unfinishedLine_;
  QByteArray errorTail_;
};

struct EngineRun {
  EngineExit exit;
  QByteArray output;
};

// Runs the engine to its end on the calling thread, which must not be the main one. Cancelling kills the
// child. Throws as EngineProcess::start does.
EngineRun runEngine(const QStringList& arguments, const CancelFlag& cancelled,
                    const QString& engine = engineURL());

}  // namespace velmora
