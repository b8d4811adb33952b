/*
 * Works out once what several content builders ask of a snapshot: whether a batch runs, which
 * clips are selected for work and which ones the estimates cover. The constructor copies the
 * snapshot and fills the rest from it; the free functions pick and sum clips for the callers.
 */
#include "queue/queue_facts.h"

namespace velmora {
namespace {

bool isEncoding(const ClipItem& clip) { return clip.status == ClipStatus::Encoding; }

}  // namespace

// Members are initialised in the order in which the header declares them, so selectedWork must
// stay declared before planClips, which reads it. A clip still encoding keeps running true even
// when the snapshot's own flag is off.
QueueFacts::QueueFacts(const TamberState& snapshot)
    : state(snapshot),
      sizes(snapshot),
      running(snapshot.running || !clipsWhere(snapshot.items, isEncoding).isEmpty()),
      selectedWork(clipsWhere(snapshot.items,
                              [](const ClipItem& clip) { return clip.selected && !isEncoding(clip); })),
      planClips(clipsWhere(selectedWork, std::not_fn(&ClipItem::previous))) {
  // With nothing new selected, the estimates cover the uncompressed clips of the whole queue,
  // proxies aside.
  if (planClips.isEmpty()) {
    planClips =
        clipsWhere(state.items, [](const ClipItem& clip) { return !clip.previous() && !clip.proxyOf; });
  }
}

QString QueueFacts::qualityName(const QString& id) const {
  if (const QualityChoice* level = findById(state.profiles, id)) return level->title;
  // An id such as "SUPER fine" becomes "Super Fine".
  QStringList words = id.toLower().split(' ');
  for (QString& word : words) word = word.left(1).toUpper() + word.mid(1);
  return words.join(' ');
}

QString QueueFacts::preflightProblem() const {
  const Preflight& checks = state.preflight;
  if (state.destination.isEmpty()) return {};  // no snapshot yet, so nothing has been checked
  // The first failure wins, so a missing drive is reported ahead of a folder that can't be written
  // to.
  if (!checks.driveMounted) {
    return "The output folder’s drive isn’t connected. Connect it or choose another folder.";
  }
  if (!checks.destinationWritable) return "This folder can’t be written to. Choose another.";
  if (!checks.engineReady) return "The compression engine is missing from this build.";
  return {};
}

ClipList clipsWith(const ClipList& clips, ClipStatus status) {
  return clipsWhere(clips, [status](const ClipItem& clip) { return clip.status == status; });
}

qint64 totalOf(const ClipList& clips, qint64 ClipItem::*amount) {
  qint64 total = 0;
  for (const Clip& clip : clips) total += (*clip).*amount;
  return total;
}

bool recordedAtNormal(const ClipItem& clip) { return clip.probe.normalSource == true && !clip.proxyOf; }

bool isHeavyLevel(const QString& level) { return level == u"compact" || level == u"max"; }

}  // namespace velmora
