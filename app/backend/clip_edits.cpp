/*
 * Edits clips in place or copies them as new jobs, for loading stored queues, adding proxies and
 * applying the watch preset. Clips are shared, so changes go through editClip, or through
 * editClips for a filtered list. New settings must be in the clip before checkAgainstHistory runs,
 * because its lookup key is made from the clip.
 */
#include "backend/clip_edits.h"

#include <QHash>
#include <QSet>

#include "model/ids.h"
#include "model/job_rules.h"

namespace velmora {

void checkAgainstHistory(ClipItem& clip, const History& history) {
  const std::optional<HistoryRow> earlier = history.find(clip.identity, historyKey(clip));
  clip.progress = 0;
  clip.status = earlier ? ClipStatus::Previous : ClipStatus::Ready;
  clip.selected = !earlier;
  clip.output = earlier ? earlier->output : QString();
  clip.outputBytes = earlier ? earlier->bytes : 0;
}

void markInterrupted(ClipItem& clip) {
  clip.status = ClipStatus::Interrupted;
  clip.selected = false;
  clip.note = "Previous run was interrupted. Select to retry; existing files stay intact.";
}

ClipItem freshCopy(const ClipItem& clip) {
  ClipItem copy = clip;
  copy.id = newId();
  copy.status = ClipStatus::Ready;
  copy.selected = true;
  copy.progress = copy.elapsed = 0;
  copy.output.clear();
  copy.outputBytes = 0;
  copy.saving.reset();
  copy.report.reset();
  copy.test = {};
  return copy;
}

void giveNewIds(ClipList& clips) {
  QHash<QString, QString> newIds;
  for (Clip& renamed : clips) {
    editClip(renamed, [&](ClipItem& clip) {
      newIds.insert(clip.id, newId());
      clip.id = newIds.value(clip.id);
      // A proxy job always comes after its clip.
      if (clip.proxyOf) clip.proxyOf = newIds.value(*clip.proxyOf, *clip.proxyOf);
    });
  }
}

ClipList loadedCopies(const ClipList& stored) {
  ClipList clips = stored;
  giveNewIds(clips);
  for (Clip& loaded : clips) {
    editClip(loaded, [&](ClipItem& clip) {
      if (isEncoding(clip)) markInterrupted(clip);
      clip.selected = false;
      clip.test = {};
    });
  }
  return clips;
}

void addProxyJobs(ClipList& clips, bool keepFolders) {
  QSet<QString> withProxy;
  for (const Clip& clip : std::as_const(clips)) {
    if (clip->proxyOf) withProxy << *clip->proxyOf;
  }
  ClipList proxies;
  for (const Clip& clip : std::as_const(clips)) {
    // Proxy jobs are passed over too, so no proxy gets a proxy of its own, and a second call on
    // the same list adds nothing.
    if (!clip->stillToDo() || clip->proxyOf || withProxy.contains(clip->id)) continue;
    ClipItem proxy = freshCopy(*clip);
    proxy.proxyOf = clip->id;
    proxy.profile = PROXY_LEVEL;
    proxy.resolution = PROXY_RESOLUTION;
    proxy.subdir = keepFolders && !clip->subdir.isEmpty() ? clip->subdir + "/Proxy" : "Proxy";
    proxy.note = "HD proxy";
    proxies << makeClip(std::move(proxy));
  }
  // Appended only now, because growing the list inside the loop would invalidate its iterators.
  clips += proxies;
}

void applyWatchPreset(TabRecord& tab, const WatchPreset& preset, const History& history) {
  tab.destination = preset.destination;
  // The destination is already equal by now, so only the other settings can differ. A mere change
  // of folder therefore leaves the status and selection of the clips alone.
  if (presetOf(tab) == preset) return;

  const auto take = [&](auto& record) {
    record.profile = preset.profile;
    record.resolution = preset.resolution;
    record.format = preset.format;
  };
  take(tab);
  // A clip that is being encoded keeps the settings its job was started with, and a proxy keeps
  // its own level and resolution.
  const auto followsTab = [](const ClipItem& clip) { return !isEncoding(clip) && !clip.proxyOf; };
  editClips(tab.items, followsTab, [&](ClipItem& clip) {
    take(clip);
    checkAgainstHistory(clip, history);
  });
}

}  // namespace velmora
