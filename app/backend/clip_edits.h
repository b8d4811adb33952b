// Changes to clips that several parts of the back end make alike.
#pragma once

#include "model/tab_record.h"
#include "store/history.h"

namespace velmora {

// Applies `change` to the clips that `wanted` picks, and leaves the others shared as they are.
template <typename Wanted, typename Change>
void editClips(ClipList& clips, Wanted wanted, Change change) {
  for (qsizetype row = 0; row < clips.size(); ++row) {
    if (wanted(*clips.at(row))) editClip(clips[row], change);
  }
}

inline bool isEncoding(const ClipItem& clip) { return clip.status == ClipStatus::Encoding; }

// After a change of its settings, a clip is either known from the history or selected as ready.
void checkAgainstHistory(ClipItem& clip, const History& history);

// For a clip that was being compressed when the application closed or the queue was stored.
void markInterrupted(ClipItem& clip);

// The same source as a new job: its own id, selected, and with nothing of the original's runs or tests.
ClipItem freshCopy(const ClipItem& clip);

// Proxy jobs follow their clips.
void giveNewIds(ClipList& clips);

// A stored queue as a tab takes it: unselected, and under new ids so that it can be loaded more than once.
ClipList loadedCopies(const ClipList& stored);

// Appends an HD proxy job for each clip that is still to do and has none yet.
void addProxyJobs(ClipList& clips, bool keepFolders);

// Gives the watch tab the preset's settings, and its clips too when those settings are new to it.
void applyWatchPreset(TabRecord& tab, const WatchPreset& preset, const History& history);

}  // namespace velmora
