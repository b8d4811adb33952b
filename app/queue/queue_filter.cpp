/*
 * Decides which clips the list shows, by state and by name; passes also serves the counts on the
 * filter capsules.
 */
#include "queue/queue_filter.h"

#include <QRegularExpression>

#include "queue/queue_facts.h"

namespace velmora {

bool passes(const ClipItem& clip, QueueFilter filter) {
  switch (filter) {
    case QueueFilter::All: break;
    case QueueFilter::Pending: return !clip.previous() && !clip.needsRetry();
    case QueueFilter::Done: return clip.previous();
    case QueueFilter::Attention: return clip.needsRetry();
  }
  return true;
}

ClipList QueueViewState::matching(const ClipList& clips) const {
  static const QRegularExpression OUTER_BLANKS(R"(\A\h+|\h+\z)");
  // Works on a copy, as remove edits in place. " day 1 " searches for "day 1", and blanks alone
  // leave the choice to the filter.
  const QString wanted = QString(query).remove(OUTER_BLANKS);
  return clipsWhere(clips, [&](const ClipItem& clip) {
    return passes(clip, filter) && (wanted.isEmpty() || clip.name().contains(wanted, Qt::CaseInsensitive));
  });
}

}  // namespace velmora
