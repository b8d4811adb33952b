/*
 * Renders a few frames of a clip in an engine process of its own and records the outcome in the
 * clip's test fields. start() runs a render at once, while enqueue() lines clips up so that the
 * queue has one render under way at a time. Processes are kept by clip id, and runQueued() is
 * called after each change that may let the queue move on.
 */
#include "backend/test_renders.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

#include "jobs/friendly_failure.h"
#include "jobs/temporary_files.h"
#include "model/job_rules.h"
#include "platform/backend_error.h"
#include "platform/paths.h"

namespace velmora {
namespace {

// Frame 100 gives a render from 98 to 102; frame 1 starts at 0, as launch() does not go below the
// first frame.
constexpr qint64 FRAMES_BEFORE = 2, FRAMES_RENDERED = 5;

}  // namespace

void TestRenders::start(const ClipItem& job, qint64 frame) {
  // Taken out of the queue so that the clip is not rendered a second time when its turn comes.
  queue_.removeAll(job.id);
  run(job, frame);
  runQueued();
}

void TestRenders::enqueue(const ClipList& clips) {
  for (const Clip& clip : clips) {
    queue_ << clip->id;
    session_.updateClip(clip->id, [](ClipItem& queued) {
      queued.test.state = TestState::Queued;
      // Keeps a frame chosen earlier, or else takes the middle one: 120 for a clip of 240 frames.
      queued.test.frame = std::max<qint64>(queued.test.frame.value_or(queued.frames / 2), 0);
      queued.test.note = "";
    });
  }
  runQueued();
}

void TestRenders::discard(const QSet<QString>& clipIds) {
  // Joining the two lists makes a copy, so running_ can change during the loop. For a clip that is
  // only queued, take() gives null and the delete does nothing.
  for (const QString& id : running_.keys() + queue_) {
    if (!clipIds.contains(id)) continue;
    delete running_.take(id);
    forget(id);
  }
  queue_.removeIf([&](const QString& id) { return clipIds.contains(id); });
  purgeTests(clipIds);
  runQueued();
}

void TestRenders::close() {
  queue_.clear();
  // The map is emptied before the processes are destroyed, so nothing can find a half-destroyed
  // one in it.
  qDeleteAll(std::exchange(running_, {}));
}

void TestRenders::run(const ClipItem& job, qint64 frame) {
  // A clip has at most one render, so the old process goes first and its files after it.
  delete running_.take(job.id);
  purgeTests({job.id});
  try {
    launch(job, frame);
  } catch (const BackendError& failure) {
    fail(job.id, failure.message());
  }
  emit session_.changed();
}

void TestRenders::launch(const ClipItem& job, qint64 frame) {
  const QString folder = testDir();
  makeFolder(folder);
  const QString stem = folder + '/' + job.id + '-' + QString::number(QDateTime::currentMSecsSinceEpoch());
  const QString output = stem + '.' + outputExtension(job).value_or(QFileInfo(job.source).suffix());
  const QString report = stem + ".json";
  const qint64 first = std::max<qint64>(frame - FRAMES_BEFORE, 0);
  // Recorded before the engine starts, so that a failure to start overwrites Running with Failed
  // and not the other way round.
  session_.updateClip(job.id, [&](ClipItem& clip) {
    clip.test = {.state = TestState::Running,
                 .frame = frame,
                 .start = first,
                 .output = output,
                 .note = "",
                 .profile = job.profile,
                 .format = job.format,
                 .resolution = job.resolution,
                 .key = historyKey(job)};
  });

  // Owned here until it enters the map, so an exception on the way leaves no process behind.
  auto engine = std::make_unique<EngineProcess>(session_.options().engine, this);
  connect(engine.get(), &EngineProcess::finished, this,
          [this, id = job.id, source = job.source, output, report](const EngineExit& exit) {
            removeEntry(report);
            ended(id, exit, {source, output, report});
          });
  engine->start(
      engineArguments(job, output, report, session_.engineSettings()) +
      QStringList{"--start-frame", QString::number(first), "--max-frames", QString::number(FRAMES_RENDERED)});
  running_.insert(job.id, engine.release());
}

void TestRenders::ended(const QString& clipId, const EngineExit& exit, const QStringList& paths) {
  // This runs inside the process's own finished signal, so the process may only be deleted once
  // control is back in the event loop.
  running_.take(clipId)->deleteLater();
  if (exit.succeeded()) {
    session_.updateClip(clipId, [](ClipItem& clip) { clip.test.state = TestState::Ready; });
  } else {
    fail(clipId,
         "The test render didn’t work: " + friendlyFailure(exit.errors, FailedStep::Compression, paths));
  }
  emit session_.changed();
  runQueued();
}

void TestRenders::fail(const QString& clipId, const QString& note) {
  session_.updateClip(clipId, [&](ClipItem& clip) {
    clip.test.state = TestState::Failed;
    clip.test.note = note;
    clip.test.output.reset();
  });
}

void TestRenders::forget(const QString& clipId) {
  session_.updateClip(clipId, [](ClipItem& clip) { clip.test.state = TestState::None; });
}

void TestRenders::runQueued() {
  // Stops as soon as the queue's own render is under way. If run() could not launch it, the id is
  // missing from running_ and the next clip gets its turn; clips that are gone or only rewrapped
  // are passed over.
  while (!running_.contains(queuedRunning_)) {
    if (queue_.isEmpty()) return queuedRunning_.clear();
    queuedRunning_ = queue_.takeFirst();
    const Clip clip = session_.clip(queuedRunning_);
    if (clip && !isRewrap(*clip)) {
      run(*clip, clip->test.frame.value_or(0));
    } else {
      forget(queuedRunning_);
    }
  }
}

}  // namespace velmora
