/*
 * Builds the state that the views show by reading the session, the scheduler and the other
 * services. Each tab's clips are walked once into Totals, from which come the tab's summary, the
 * details of the tab shown and the progress of the queued batches. Settings, watch status and
 * stored queues are then copied in. The session must already have been resumed, since the current
 * tab is read without a check.
 */
#include "backend/snapshot.h"

#include <QFileInfo>
#include <algorithm>

#include "backend/clip_edits.h"
#include "platform/paths.h"

namespace velmora {
namespace {

// Frames of the clips that take part in a batch.
struct Work {
  // Sums frames rather than averaging percentages, so long clips weigh more: a finished clip of
  // 100 frames and one of 300 at half way give 250 of 400, or 0.625.
  double frames = 0, framesDone = 0;
  int clipsLeft = 0;

  // A batch without frames reports 0 instead of dividing by zero.
  double fraction() const { return frames > 0 ? framesDone / frames : 0; }
  void operator+=(const Work& other) {
    frames += other.frames;
    framesDone += other.framesDone;
    clipsLeft += other.clipsLeft;
  }
};

// All that a snapshot needs to know of a tab's clips, gathered in one pass since there may be thousands.
struct Totals {
  explicit Totals(const ClipList& clips) {
    for (const Clip& clip : clips) add(*clip);
  }

  Work work;
  double framesLeft = 0;
  // Points into the list that was passed in, so it must not be used once that list has changed.
  const ClipItem* encoding = nullptr;
  qint64 inputBytes = 0, outputBytes = 0, savedBytes = 0;
  int done = 0;
  // allFinished starts true and one unfinished clip clears it. It stays true for an empty list,
  // which is why stateOf() checks for that separately.
  bool allFinished = true, needsAttention = false, hasReadyTests = false;

 private:
  void add(const ClipItem& clip) {
    const bool isDone = clip.status == ClipStatus::Done;
    inputBytes += clip.bytes;
    allFinished &= clip.previous();
    needsAttention |= clip.needsRetry();
    hasReadyTests |= clip.test.state == TestState::Ready;
    if (isEncoding(clip)) encoding = &clip;
    if (isDone) {
      ++done;
      outputBytes += clip.outputBytes;
      savedBytes += clip.bytes - clip.outputBytes;
    }
    // A clip that is not selected, not done and not being compressed counts towards the sizes and
    // flags above, but is no part of the batch's work.
    if (!clip.selected && !isDone && !isEncoding(clip)) return;

    const auto frames = double(clip.frames);
    // A clip of 240 frames at progress 0.25 adds 60 done frames here and 180 to framesLeft.
    const double framesDone = isDone ? frames : isEncoding(clip) ? frames * clip.progress : 0;
    work += {frames, framesDone, clip.previous() ? 0 : 1};
    if (!clip.previous()) framesLeft += frames - framesDone;
  }
};

// The order decides: a running or waiting tab is shown as such even when one of its clips needs a
// retry, and such a clip keeps a tab from being shown as done.
TabState stateOf(const TabRecord& tab, const Totals& totals, const Scheduler& scheduler) {
  if (scheduler.isRunning(tab.id)) return scheduler.paused() ? TabState::Paused : TabState::Running;
  if (scheduler.isWaiting(tab.id)) return TabState::Waiting;
  if (totals.needsAttention) return TabState::Attention;
  return !tab.items.isEmpty() && totals.allFinished ? TabState::Done : TabState::Idle;
}

BatchTab summaryOf(const TabRecord& tab, const Totals& totals, const Scheduler& scheduler) {
  const ProfileSpec* level = findById(PROFILE_SPECS, tab.profile);
  // A level that is not in the catalogue shows the default level's code, so DEFAULT_LEVEL itself
  // must be listed there.
  return {.id = tab.id,
          .name = tab.name,
          .count = int(tab.items.size()),
          .state = stateOf(tab, totals, scheduler),
          .progress = totals.work.fraction(),
          .code = (level ? level : findById(PROFILE_SPECS, DEFAULT_LEVEL))->code,
          .done = totals.done,
          .savedBytes = totals.savedBytes};
}

// At the pace of the clip being compressed.
std::optional<double> secondsLeft(const Totals& totals) {
  const ClipItem* clip = totals.encoding;
  // Without some progress and some elapsed time there is no pace to go by, so no estimate is
  // given.
  if (!clip || clip->progress <= 0 || clip->elapsed <= 0) return std::nullopt;
  // With 240 frames at 0.25 after 30 seconds, 60 frames took 0.5 seconds each; 300 frames left in
  // the tab then give 150 seconds. The lower bound of one frame keeps the very first progress from
  // producing a huge estimate.
  return clip->elapsed / std::max(clip->progress * double(clip->frames), 1.0) * totals.framesLeft;
}

// Something else may have emptied the temporary folder.
void hideVanishedTests(ClipList& clips) {
  const auto vanished = [](const ClipItem& clip) {
    return clip.test.state == TestState::Ready && !QFileInfo::exists(clip.test.output.value_or(""));
  };
  editClips(clips, vanished, [](ClipItem& clip) { clip.test.state = TestState::None; });
}

void addCurrentTab(TamberState& state, const Services& services, const Totals& totals) {
  const TabRecord& tab = services.session.currentTab();
  state.currentTab = tab.id;
  state.items = tab.items;
  // Looks for files on disk only when some test is marked ready, and edits the snapshot's list
  // rather than the session's.
  if (totals.hasReadyTests) hideVanishedTests(state.items);
  state.inputBytes = totals.inputBytes;
  state.outputBytes = totals.outputBytes;
  state.destination = tab.destination;
  state.profile = tab.profile;
  state.resolution = tab.resolution;
  state.format = tab.format;
  state.fit = tab.fit;
  state.fitBytes = tab.fitBytes;
  state.proxy = tab.proxy;
  state.copyOthers = tab.copyOthers;
  state.backupRaw = tab.backupRaw;
  state.hasFolders = !tab.roots.isEmpty();
  state.preflight = services.session.preflight(tab);
  state.running = services.scheduler.isRunning(tab.id);
  state.paused = state.running && services.scheduler.paused();
  // A copy state still at Copying while the tab is not running means that the copies stopped
  // before their end. It is reported only while the tab still asks for copies.
  state.copiesUnfinished =
      tab.copyState == CopyState::Copying && (tab.backupRaw || tab.copyOthers) && !state.running;
  state.eta = secondsLeft(totals);
}

void addTabs(TamberState& state, const Services& services) {
  const Scheduler& scheduler = services.scheduler;
  Work queued;
  for (const TabRecord& tab : services.session.data.tabs) {
    const Totals totals(tab.items);
    state.tabs << summaryOf(tab, totals, scheduler);
    // Comparing addresses works because the loop goes over the session's own tabs by reference.
    // The totals just gathered are used again for the details.
    if (&tab == &services.session.currentTab()) addCurrentTab(state, services, totals);
    if (scheduler.isRunning(tab.id)) state.runningTabName = tab.name;
    // Not editable means running or waiting, so the dock's progress spans the running batch and
    // those queued behind it.
    if (!scheduler.isEditable(tab.id)) queued += totals.work;
  }
  state.engineBusy = scheduler.busy();
  state.pauseAfterCurrent = scheduler.pausesAfterCurrent();
  state.elapsed = scheduler.elapsed();
  if (scheduler.busy() && queued.frames > 0) {
    state.dock = {queued.fraction(), queued.clipsLeft, scheduler.paused()};
  }
}

void addSettings(TamberState& state, const Settings& settings) {
  state.verifyMode = settings.verifyMode;
  state.restore = settings.restore;
  state.keepFolders = settings.keepFolders;
  state.keepNames = settings.keepNames;
  state.detailGuard = settings.detailGuard;
  state.watches = settings.watches;
  state.watchPreset = settings.watchPreset;
}

void addWatchStatus(TamberState& state, const Services& services) {
  const WatchFolders::LastScan& scan = services.watchFolders.lastScan();
  state.watchEnabled = services.watchFolders.enabled();
  state.watchLastScan = scan.time;
  state.watchKnown = scan.known;
  state.watchSettling = scan.settling;
  state.watchUnavailable =
      int(std::ranges::count_if(services.session.settings().watches, std::not_fn(isFolder)));
  if (const std::optional<Clock::time_point>& due = services.autoStart.due) {
    // The time comes from the options' clock, so `due` must be set from the same one.
    const std::chrono::duration<double> left = *due - services.session.options().now();
    // Adding one before cutting off the fraction rounds a part of a second up: 4.3 seconds left
    // shows 5. A time well past due stays at 0.
    state.countdown = std::max(int(left.count() + 1), 0);
  }
}

void addStoredQueues(TamberState& state, const SessionData& data) {
  state.previousSessionCount = int(data.previousQueue.size());
  state.previousUnfinished = int(std::ranges::count_if(data.previousQueue, std::not_fn(&ClipItem::previous)));
  for (const NamedQueue& queue : data.savedQueues) {
    state.sessions.append({queue.name, queue.savedAt, int(queue.items.size())});
  }
}

// A message or an error of another tab would be taken for one of the tab shown.
bool aboutCurrentTab(const Session& session, const QString& tabId) {
  return tabId.isEmpty() || tabId == session.currentTab().id;
}

QString errorText(const Session& session) {
  // Copy errors of all the tabs are listed, whichever tab is shown, and come before the session's
  // error, one to a line.
  QStringList errors = session.copyErrors.values();
  if (!session.error.isEmpty() && aboutCurrentTab(session, session.errorTab)) errors << session.error;
  return errors.join('\n');
}

}  // namespace

TamberState takeSnapshot(const Services& services) {
  const Session& session = services.session;
  TamberState state{.message = aboutCurrentTab(session, session.messageTab) ? session.message : QString(),
                    .error = errorText(session),
                    .scanning = services.intake.adding(),
                    .recovered = services.recovered,
                    .gpuReady = services.probes.gpuReady()};
  addTabs(state, services);
  addSettings(state, services.session.settings());
  addWatchStatus(state, services);
  addStoredQueues(state, services.session.data);
  return state;
}

}  // namespace velmora
