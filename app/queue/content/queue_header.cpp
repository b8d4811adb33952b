/*
 * Builds the top of the queue from one snapshot and the user's view settings: a sentence on what
 * is left to do, the filter capsules, the clip for "Test all" and an offer to bring back the last
 * queue. queueHeader calls the helpers above it and gathers their results into one value. Nothing
 * here changes the snapshot or keeps state between calls.
 */
#include "queue/content/queue_header.h"

#include "model/formats.h"

namespace velmora {
namespace {

QString queueSummary(const QueueFacts& facts) {
  const ClipList& items = facts.state.items;
  if (items.isEmpty()) return "What you’re compressing, and exactly what each clip becomes";
  const QString clips = counted(items.size(), "clip");
  // A clip counts as done once previous() holds, so the source size and the estimate below both
  // leave such clips out.
  const ClipList toDo = clipsWhere(items, std::not_fn(&ClipItem::previous));
  if (toDo.isEmpty()) return clips + ", all compressed";

  const QString summary = QString("%1, %2 to do, %3 of RAW")
                              .arg(clips)
                              .arg(toDo.size())
                              .arg(size(totalOf(toDo, &ClipItem::bytes)));
  // At ORIGINAL_LEVEL the estimate equals the source size, so a queue of such clips would show the
  // same figure twice.
  if (std::ranges::all_of(toDo, [](const Clip& clip) { return clip->profile == ORIGINAL_LEVEL; }))
    return summary;
  return summary + "  →  about " + size(facts.sizes.estimate(toDo).bytes) + " after";
}

QVariantList filterCapsules(const ClipList& items, QueueFilter current) {
  static constexpr std::pair<QueueFilter, const char*> TITLES[] = {
      {QueueFilter::All, "All"},
      {QueueFilter::Pending, "To do"},
      {QueueFilter::Done, "Finished"},
      {QueueFilter::Attention, "Needs attention"}};
  QVariantList capsules;
  for (const auto& [filter, title] : TITLES) {
    const auto count =
        std::ranges::count_if(items, [rule = filter](const Clip& clip) { return passes(*clip, rule); });
    // With five clips, three pending and two done, this yields All 5, To do 3 and Finished 2, and
    // drops the empty Attention capsule. All stays even at zero.
    if (count == 0 && filter != QueueFilter::All) continue;
    capsules << QVariant::fromValue(FilterCapsule{.filter = int(filter),
                                                  .text = QString("%1 %2").arg(title).arg(count),
                                                  .current = filter == current,
                                                  .alarming = filter == QueueFilter::Attention});
  }
  return capsules;
}

// Takes the first clip in queue order that gets recompressed and is no proxy; an empty id means
// there is none.
QString testAllTarget(const ClipList& items) {
  const auto target = std::ranges::find_if(
      items, [](const Clip& clip) { return clip->profile != ORIGINAL_LEVEL && !clip->proxyOf; });
  return target == items.end() ? QString() : (*target)->id;
}

Choice savedQueueChoice(const SavedQueue& queue) {
  return {queue.name, queue.name + "  (" + QString::number(queue.count) + ')'};
}

}  // namespace

QueueHeaderContent queueHeader(const QueueFacts& facts, const QueueViewState& view) {
  const TamberState& state = facts.state;
  QueueHeaderContent header{
      .empty = state.items.isEmpty(),
      .summary = queueSummary(facts),
      .filters = filterCapsules(state.items, view.filter),
      .filtering = view != QueueViewState(),
      .testAllTarget = testAllTarget(state.items),
      .destination = state.destination,
      .hasReport = std::ranges::any_of(
          state.items, [](const Clip& clip) { return clip->previous() && clip->outputBytes > 0; }),
      .savedQueues = listOf(state.sessions, savedQueueChoice),
      .hasLastQueue = state.previousSessionCount > 0};
  // Unfinished clips win over the plain load offer: with 8 clips last time and 3 of them
  // unfinished, resumeOffer names 3 and loadOffer stays empty.
  if (state.previousUnfinished > 0) {
    header.resumeOffer = "Your last queue has " + counted(state.previousUnfinished, "unfinished clip") + '.';
  } else if (header.hasLastQueue) {
    header.loadOffer = "Load last queue (" + counted(state.previousSessionCount, "clip") + ')';
  }
  return header;
}

}  // namespace velmora
