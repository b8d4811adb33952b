/*
 * Drives the watch folders from tick(): asks the intake for a scan when one is due, notes whether
 * the scan brought clips, and has the shared AutoStart count down to the start of the watch tab's
 * batch. Arrivals are remembered in a flag until a countdown can begin.
 */
#include "backend/watch_folders.h"

#include <QDateTime>
#include <algorithm>

namespace velmora {
namespace {

constexpr std::chrono::seconds SCAN_INTERVAL{5};

bool hasWatchedClipsReady(const TabRecord& tab) {
  return std::ranges::any_of(tab.items, [](const Clip& clip) {
    return clip->origin == ClipOrigin::Watch && clip->selected && clip->status == ClipStatus::Ready;
  });
}

}  // namespace

WatchFolders::WatchFolders(Session& session, Intake& intake, Scheduler& scheduler, AutoStart& autoStart)
    : session_(session), intake_(intake), scheduler_(scheduler), autoStart_(autoStart) {
  connect(&intake, &Intake::watchFoldersScanned, this, &WatchFolders::takeScan);
}

void WatchFolders::setEnabled(bool enabled) {
  const Clock::time_point now = session_.options().now();
  enabled_ = enabled && !session_.settings().watches.isEmpty();
  // Already due, so the next tick scans without waiting out an interval.
  nextScan_ = now;
  autoStart_.rearm();
  const TabRecord& shown = session_.currentTab();
  if (enabled_ && scheduler_.isEditable(shown.id) && hasWatchedClipsReady(shown)) autoStart_.countDown(now);
}

void WatchFolders::scanNow() {
  if (session_.settings().watches.isEmpty() || intake_.scanning()) return;
  // Counted from the start of a scan: one begun at second 12 makes the next due at second 17.
  nextScan_ = session_.options().now() + SCAN_INTERVAL;
  intake_.scanWatchFolders();
}

void WatchFolders::tick() {
  const Clock::time_point now = session_.options().now();
  if (enabled_ && now >= nextScan_) scanNow();
  countDownForArrivals();
  if (!autoStart_.due) return;
  if (now >= *autoStart_.due) {
    // Cleared before the start, or each later tick would start the batch again.
    autoStart_.due.reset();
    scheduler_.start(session_.watchTab().id);
  }
  emit session_.changed();
}

void WatchFolders::takeScan(const ScanResult& result) {
  lastScan_ = {double(QDateTime::currentMSecsSinceEpoch()) / 1000, result.watchKnown, result.watchSettling};
  // An empty scan must not wipe out arrivals that still wait for a running batch to end.
  arrivals_ |= !result.clips.isEmpty();
  countDownForArrivals();
}

// Clips that arrive during another batch get their countdown when it has ended.
void WatchFolders::countDownForArrivals() {
  if (!arrivals_ || !enabled_ || autoStart_.blocked || scheduler_.busy()) return;
  // Spent even if no arrived clip is selected and ready, so the check is not repeated at each
  // tick.
  arrivals_ = false;
  const TabRecord* tab = session_.findWatchTab();
  if (tab && hasWatchedClipsReady(*tab)) autoStart_.countDown(session_.options().now());
}

}  // namespace velmora
