/*
 * Wraps a QProcess so that its standard output arrives as whole lines, only the tail of its
 * standard error is kept, and its end is reported after both have been drained. The slots run from
 * the owner's event loop or from inside waitForEnd(). runEngine() relies on the latter, since it
 * runs no event loop.
 */
#include "jobs/engine_process.h"

#include "platform/backend_error.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr qsizetype LONGEST_LINE = 16 << 20;
constexpr qsizetype ERROR_TAIL_CHARACTERS = 4000;
constexpr qsizetype ERROR_TAIL_BYTES = 4 * ERROR_TAIL_CHARACTERS;  // enough for any UTF-8
constexpr auto CANCEL_POLL = 50ms;
// A killed child is gone at once, unless a stalled drive holds it in the kernel.
constexpr auto KILL_WAIT = 2s;

}  // namespace

EngineProcess::EngineProcess(QString engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), process_(this) {
  endWithParent(process_);
  connect(&process_, &QProcess::readyReadStandardOutput, this, &EngineProcess::readOutput);
  connect(&process_, &QProcess::readyReadStandardError, this, &EngineProcess::readErrors);
  connect(&process_, &QProcess::finished, this, &EngineProcess::reportEnd);
}

EngineProcess::~EngineProcess() {
  // Must come before the wait, which would otherwise run the slots and emit signals from an object
  // that is being destroyed.
  process_.disconnect(this);
  kill();
  waitForEnd(KILL_WAIT);
}

void EngineProcess::start(const QStringList& arguments) {
  process_.start(engine_, arguments);
  if (!process_.waitForStarted()) {
    throw BackendError("The engine could not be started: " + process_.errorString());
  }
}

bool EngineProcess::isRunning() const { return process_.state() != QProcess::NotRunning; }

void EngineProcess::writeLine(const QByteArray& line) {
  if (isRunning()) process_.write(line + '\n');
}

void EngineProcess::closeInput() { process_.closeWriteChannel(); }

void EngineProcess::send(Signal signal) { sendSignal(process_, signal); }

void EngineProcess::terminate() { process_.terminate(); }

void EngineProcess::kill() { process_.kill(); }

bool EngineProcess::waitForEnd(std::chrono::milliseconds limit) {
  // QProcess::waitForFinished() returns false for a process that has already ended, so the answer
  // is taken from the state instead.
  if (isRunning()) process_.waitForFinished(int(limit.count()));
  return !isRunning();
}

void EngineProcess::readOutput() {
  const QByteArray arrived = process_.readAllStandardOutput();
  unfinishedLine_ += arrived;
  // Searching the new bytes is enough, because unfinishedLine_ never holds a line feed between
  // calls. If "ab" and then "c\nde" arrive, "abc" is emitted and "de" waits.
  if (!arrived.contains('\n')) {
    if (unfinishedLine_.size() > LONGEST_LINE) unfinishedLine_.clear();
    return;
  }
  QByteArrayList lines = unfinishedLine_.split('\n');
  unfinishedLine_ = lines.takeLast();
  for (const QByteArray& line : lines) emit lineReceived(line);
}

void EngineProcess::readErrors() {
  // The cut may split a character at the front. 16,000 bytes decode to more than 4,000 QChars, so
  // the second cut in reportEnd() removes the damaged one.
  errorTail_ = (errorTail_ + process_.readAllStandardError()).right(ERROR_TAIL_BYTES);
}

void EngineProcess::reportEnd(int code, QProcess::ExitStatus how) {
  // Drains what is still buffered, so that finished() follows the last line. A final piece without
  // a line feed is discarded.
  readOutput();
  readErrors();
  unfinishedLine_.clear();
  emit finished({.status = how == QProcess::NormalExit ? code : EngineExit::KILLED,
                 .errors = QString::fromUtf8(std::exchange(errorTail_, {})).right(ERROR_TAIL_CHARACTERS)});
}

// `run` is declared before `process`, so it outlives the slots that write to it. On cancelling,
// the loop ends and the destructor of `process` kills the child without a signal: run.exit keeps
// its default KILLED, and the output holds the lines received so far.
EngineRun runEngine(const QStringList& arguments, const CancelFlag& cancelled, const QString& engine) {
  EngineRun run;
  EngineProcess process(engine);
  QObject::connect(&process, &EngineProcess::lineReceived,
                   [&](const QByteArray& line) { run.output += line + '\n'; });
  QObject::connect(&process, &EngineProcess::finished, [&](const EngineExit& exit) { run.exit = exit; });
  process.start(arguments);
  // An engine that reads its standard input sees the end of it instead of waiting.
  process.closeInput();
  while (!process.waitForEnd(CANCEL_POLL)) {
    if (cancelled) break;
  }
  return run;
}

}  // namespace velmora
