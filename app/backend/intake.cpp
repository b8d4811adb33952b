/*
 * Turns scan results into clips of a tab. Paths added by the user and scans of the watch folders
 * share one scanner, and both kinds of result arrive in takeResult, which tells them apart by
 * automatic(). From there deliver drops what the tab already holds, checks the rest against the
 * history, appends it and saves. Additions are counted and their claims queued, so add() and
 * takeResult must stay in step.
 */
#include "backend/intake.h"

#include <QSet>
#include <algorithm>

#include "backend/clip_edits.h"
#include "model/formats.h"
#include "model/ids.h"

namespace velmora {
namespace {

ClipItem clipFor(const FoundClip& found, const TabRecord& tab, ClipOrigin origin) {
  return {.bytes = found.bytes,
          .frames = found.frames,
          .id = newId(),
          .source = found.source,
          .identity = found.identity,
          .mtimeNs = found.mtimeNs,
          .subdir = found.subdir,
          .origin = origin,
          .codec = found.codec,
          .width = found.width,
          .height = found.height,
          .duration = found.duration,
          .fps = found.fps,
          .profile = tab.profile,
          .resolution = tab.resolution,
          .format = tab.format};
}

// Those of the scan's clips that the tab does not hold yet.
ClipList newClips(const ScanResult& result, const TabRecord& tab, const History& history) {
  QSet<std::pair<QString, QString>> held;
  for (const Clip& clip : tab.items) held.insert({clip->source, clip->identity});

  ClipList clips;
  for (const FoundClip& found : result.clips) {
    // Both parts must match: a source that is held under another identity counts as a new clip.
    if (held.contains({found.source, found.identity})) continue;
    ClipItem clip = clipFor(found, tab, result.automatic() ? ClipOrigin::Watch : ClipOrigin::Manual);
    checkAgainstHistory(clip, history);
    if (clip.previous()) clip.note = "Already compressed with these settings. Select it to make a new file.";
    clips << makeClip(std::move(clip));
  }
  return clips;
}

QString addedMessage(const ClipList& added, const ScanResult& result) {
  if (added.isEmpty()) {
    return result.clips.isEmpty() ? "No Nikon RAW clips were added."
                                  : "Those clips are already in this batch.";
  }
  QString message =
      "Added " + counted(added.size(), "clip") + (result.automatic() ? " from the watch folders." : ".");
  // With three new clips of which one is known, the text says that three were added and then that
  // one was compressed before.
  if (const auto known = std::ranges::count_if(added, &ClipItem::previous); known > 0) {
    message += QString(" %1 compressed before with these settings.").arg(known);
  }
  return message;
}

}  // namespace

Intake::Intake(Session& session, const Scheduler& scheduler) : session_(session), scheduler_(scheduler) {
  connect(&scanner_, &Scanner::finished, this, &Intake::takeResult);
}

void Intake::add(const QString& tabId, const QStringList& paths, const QStringList& claims) {
  // The complaint about an earlier addition would seem to be about this one.
  if (additions_++ == 0 && session_.error == lastError_) session_.error.clear();
  // Queued even when empty, so that the first entry belongs to the next addition to end.
  claims_.push_back(claims);
  scanner_.add(tabId, paths);
}

void Intake::scanWatchFolders() {
  // The preset's folder is listed by itself because there may be no watch tab that carries it.
  QStringList outputFolders = {session_.settings().watchPreset.destination};
  for (const TabRecord& tab : session_.data.tabs) outputFolders << tab.destination;
  scanner_.scanWatchFolders(session_.settings().watches, outputFolders, session_.options().now());
}

void Intake::takeResult(const ScanResult& result) {
  const Telling about(session_, result.tabId);
  if (!result.error.isEmpty()) session_.error = lastError_ = result.error;
  if (result.automatic()) {
    if (!result.clips.isEmpty()) deliver(result, session_.watchTab());
    emit watchFoldersScanned(result);
  } else {
    // Counted down even after a failed scan or when the tab has gone, or adding() would stay true.
    --additions_;
    const QStringList claims = claims_.isEmpty() ? QStringList() : claims_.takeFirst();
    if (TabRecord* tab = session_.tab(result.tabId)) {
      recordRoots(result, *tab);
      deliver(result, *tab);
    }
    if (!claims.isEmpty() && session_.persistAtOnce()) emit kept(claims);
  }
  emit session_.changed();
}

// Before its clips come in, so that whatever batch takes them knows the folders that they were found in.
void Intake::recordRoots(const ScanResult& result, TabRecord& tab) {
  const QStringList before = tab.roots;
  tab.roots += result.roots;
  tab.roots.removeDuplicates();
  // Saved here because deliver returns before its own save when the scan brought no new clip.
  if (tab.roots != before) session_.persist();
}

void Intake::deliver(const ScanResult& result, TabRecord& tab) {
  const Telling about(session_, tab.id);
  const ClipList added = newClips(result, tab, session_.store().history());
  // A watch scan that finds nothing new stays silent, or it would replace the current message for
  // no reason. An addition by the user gets an answer either way.
  if (!added.isEmpty() || !result.automatic()) session_.message = addedMessage(added, result);
  if (added.isEmpty()) return;

  tab.items += added;
  // A running tab is left to the scheduler, which plans it before each of its clips.
  if (!scheduler_.isRunning(tab.id)) session_.planAndTell(tab);
  session_.persist();
  emit clipsAdded();
}

}  // namespace velmora
