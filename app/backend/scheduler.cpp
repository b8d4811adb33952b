#include "backend/scheduler.h"

#include <algorithm>

#include "backend/clip_edits.h"
#include "backend/job_outcome.h"
#include "platform/backend_error.h"

namespace velmora {
namespace {

Clip nextClipOf(const TabRecord& tab) {
  const auto found = std::ranges::find_if(tab.items, &ClipItem::stillToDo);
  return found == tab.items.end() ? nullptr : *found;
}

JobSetup setupFor(const Session& session, const TabRecord& tab) {
  return {.engine = session.options().engine,
          .settings = session.engineSettings(),
          .destination = tab.destination,
          .stateDir = session.options().stateDir,
          .keepFolders = session.settings().keepFolders,
          .keepNames = session.settings().keepNames};
}

CopyRequest copiesFor(const TabRecord& tab) {
  CopyRequest request{.destination = tab.destination,
                      .roots = tab.roots,
                      .backupRaw = tab.backupRaw,
                      .copyOthers = tab.copyOthers};
  for (const Clip& clip : tab.items) {
    if (!clip->proxyOf) request.originals.append({clip->source, clip->subdir, clip->bytes, clip->mtimeNs});
  }
  return request;
}

QString copyingMessage(const TabRecord& tab) {
  if (!tab.backupRaw) return "Copying the other files from your folders…";
  return tab.copyOthers ? "Copying the original RAW and the other files, checking each copy…"
                        : "Copying the original RAW files, checking each copy…";
}

}  // namespace

Scheduler::Scheduler(Session& session, AutoStart& autoStart) : session_(session), autoStart_(autoStart) {
  connect(&copier_, &BatchCopier::finished, this, &Scheduler::copiesEnded);
}

double Scheduler::elapsed() const {
  return busy() ? std::chrono::duration<double>(session_.options().now() - started_).count() : lastElapsed_;
}

void Scheduler::start(const QString& tabId) {
  const Telling about(session_, tabId);
  if (!busy()) {
    begin(tabId);
  } else if (isEditable(tabId)) {
    waiting_ << tabId;
    session_.message =
        QString("“%1” will start when “%2” finishes.").arg(session_.tab(tabId)->name, runningTab().name);
  }
}

void Scheduler::pause() {
  const Telling about(session_, runTab_.value_or(""));
  paused_ = job_->pause();
  if (paused_) session_.message = "Paused. Nothing is lost; press Resume to continue from this frame.";
}

void Scheduler::resume() {
  const Telling about(session_, runTab_.value_or(""));
  job_->resume();
  paused_ = false;
  session_.message = "Resumed.";
}

void Scheduler::pauseAfterCurrent(bool enabled) {
  const Telling about(session_, runTab_.value_or(""));
  pauseAfterCurrent_ = enabled;
  if (enabled) autoStart_.due.reset();
  session_.message = enabled ? "Will pause after the current RAW is verified. Remaining clips stay selected."
                             : "Queue will continue after this clip.";
}

void Scheduler::cancel() {
  const Telling about(session_, runTab_.value_or(""));
  autoStart_.block();
  cancelRequested_ = true;
  paused_ = false;
  waiting_.clear();
  copier_.cancel();
  if (job_) job_->interrupt();
  session_.message = "Stopping safely. No originals are changed.";
}

void Scheduler::close() {
  copier_.close();
  if (!job_) {
    session_.recordUnsavedJob();
    return;
  }
  const std::optional<EngineExit> exit = job_->abandon(session_.options().quitPatience);
  if (!exit || !recordFinished(session_, *job_, *exit)) session_.updateClip(job_->clip().id, markInterrupted);
  // When the store cannot write it, the note stays and the next start settles the job as after a crash.
  if (session_.persistAtOnce() && exit) job_->recorded();
  job_.reset();
}

void Scheduler::begin(const QString& tabId) {
  const Telling about(session_, tabId);
  unqueue(tabId);
  runTab_ = tabId;
  started_ = session_.options().now();
  pauseAfterCurrent_ = cancelRequested_ = false;
  autoStart_.rearm();
  session_.error.clear();
  if (!awake_) awake_.emplace("Velmora is compressing RAW footage");

  TabRecord& tab = runningTab();
  if (tab.copyState == CopyState::Done) tab.copyState = CopyState::None;
  if (tab.proxy) addProxyJobs(tab.items, session_.settings().keepFolders);
  runNextClip();
}

void Scheduler::runNextClip() {
  TabRecord& tab = runningTab();
  session_.planAndTell(tab);
  if (const Clip clip = nextClipOf(tab)) {
    launch(clip);
  } else if (!startCopies()) {
    session_.message = QString("“%1” complete. Originals preserved. Every file was checked.").arg(tab.name);
    finishBatch();
  }
  emit session_.changed();
}

void Scheduler::launch(const Clip& clip) {
  // The next job's note would take the place of the last one's.
  if (!session_.recordUnsavedJob()) return stopUnsaved("the last one’s result");
  try {
    auto job = std::make_unique<ClipJob>(clip, setupFor(session_, runningTab()));
    // Saved first, so that a crash from here on is recovered from as an interrupted batch. Unsaved, the job
    // never starts, and goes with its note.
    recordLaunch(session_, *job);
    if (!session_.persistAtOnce()) {
      session_.updateClip(clip->id, [&](ClipItem& item) { item = *clip; });
      return stopUnsaved("the session");
    }
    job->start();
    job_ = std::move(job);
  } catch (const BackendError& failure) {
    return failToLaunch(*clip, failure.message());
  }
  connect(job_.get(), &ClipJob::progressed, this, &Scheduler::showProgress);
  connect(job_.get(), &ClipJob::ended, this, &Scheduler::jobEnded);
  session_.message = "Compressing " + clip->name();
}

void Scheduler::stopUnsaved(const QString& what) {
  session_.message =
      "Stopped before the next clip, because " + what + " could not be saved. Press Compress to try again.";
  waiting_.clear();
  halt();
}

// What keeps one clip from starting would most likely keep the rest too, so nothing more is tried.
void Scheduler::failToLaunch(const ClipItem& asItWas, const QString& reason) {
  // The message may name the clip before, which is no longer being compressed.
  if (session_.messageTab == runTab_) session_.message.clear();
  session_.updateClip(asItWas.id, [&](ClipItem& clip) { clip = asItWas; });
  recordFailure(session_, asItWas.id, reason);
  waiting_.clear();
  halt();
  session_.persist();
}

void Scheduler::showProgress(const JobProgress& progress) {
  recordProgress(session_, *job_, progress);
  emit session_.changed();
}

void Scheduler::jobEnded(const EngineExit& exit) {
  // We are inside the job's own signal.
  const Telling about(session_, runTab_.value_or(""));
  std::unique_ptr<ClipJob> job = std::move(job_);
  job->setParent(this);
  paused_ = false;

  if (!cancelRequested_) {
    recordEnd(session_, *job, exit);
  } else if (!recordFinished(session_, *job, exit)) {
    recordCancel(session_, *job);
  }
  // A finished clip, and its history, must not be lost to a crash that follows at once.
  if (session_.persistAtOnce()) {
    job->recorded();
  } else {
    session_.unsavedJob = job->note();
  }
  job.release()->deleteLater();
  emit session_.changed();

  if (cancelRequested_) {
    finishBatch();
  } else if (pauseAfterCurrent_ && nextClipOf(runningTab())) {
    session_.message = "Queue paused after a verified RAW. Compress selected RAW to continue.";
    halt();
  } else {
    pauseAfterCurrent_ = false;
    runNextClip();
  }
}

bool Scheduler::startCopies() {
  TabRecord& tab = runningTab();
  session_.copyErrors.remove(tab.id);
  copying_ = copiesFor(tab);
  tab.copyState = copying_.wanted() ? CopyState::Copying : CopyState::None;
  if (!copying_.wanted()) return false;
  session_.message = copyingMessage(tab);
  session_.persist();
  copier_.start(copying_);
  return true;
}

void Scheduler::copiesEnded(const CopyReport& report) {
  const Telling about(session_, runTab_.value_or(""));
  TabRecord& tab = runningTab();
  session_.message = report.message;
  if (report.error.isEmpty()) {
    tab.copyState = CopyState::Done;
  } else {
    session_.copyErrors[tab.id] = report.error;
  }
  session_.persist();
  // While the copies ran, clips and folders may have been added, clips selected or options changed.
  const CopyRequest copies = copiesFor(tab);
  const bool workLeft = nextClipOf(tab) || (copies.wanted() && copies != copying_);
  if (workLeft && !cancelRequested_) return begin(tab.id);
  finishBatch();
  emit session_.changed();
}

// After a cancel, only tabs that were started since then are waiting.
void Scheduler::finishBatch() {
  if (waiting_.isEmpty()) return becomeIdle();
  begin(waiting_.takeFirst());
}

// Stops with clips left to do; only the user starts them again.
void Scheduler::halt() {
  autoStart_.block();
  becomeIdle();
}

void Scheduler::becomeIdle() {
  lastElapsed_ = elapsed();
  runTab_.reset();
  awake_.reset();
}

}  // namespace velmora
