/*
 * Keeps the list's rows in step with the queue, clips to come first and finished ones after.
 * update() filters and groups the wanted clips, then has editTowards() turn the old rows into them
 * by removals and insertions, which spare the view a reset. Where that does not work out, the
 * model is reset. data() builds a row's content only when asked.
 */
#include "queue/clip_list_model.h"

#include <QSet>

#include "queue/content/clip_row.h"

namespace velmora {
namespace {

// Each edit costs the view a pass over the list.
constexpr int MOST_EDITS = 64;

// The groups, as the rows name them.
const QString UP_NEXT = QStringLiteral("upNext"), FINISHED = QStringLiteral("finished");

// A clip that changes its group leaves one row and gets another.
using RowKey = std::pair<QString, bool>;

RowKey keyOf(const Clip& clip) { return {clip->id, clip->previous()}; }

bool sameRows(const ClipList& one, const ClipList& other) {
  return std::ranges::equal(one, other,
                            [](const Clip& a, const Clip& b) { return a == b || keyOf(a) == keyOf(b); });
}

struct Run {
  int first, count;
};

// The stretches of `rows` that `others` lacks, in order.
QList<Run> runsMissingFrom(const ClipList& others, const ClipList& rows) {
  QSet<RowKey> present;
  present.reserve(others.size());
  for (const Clip& clip : others) present << keyOf(clip);

  QList<Run> runs;
  for (int row = 0; row < rows.size(); ++row) {
    if (present.contains(keyOf(rows[row]))) continue;
    // Starts a run unless this row continues the last one: missing rows 2, 3 and 5 give {2, 2} and
    // {5, 1}.
    if (runs.isEmpty() || runs.last().first + runs.last().count < row) runs << Run{row, 0};
    ++runs.last().count;
  }
  return runs;
}

}  // namespace

void ClipListModel::update(const QueueViewState& view) {
  ClipList wanted = view.matching(facts_.state.items);
  // Stable, so each group keeps the order of the queue. What it returns is the second group, the
  // finished clips.
  const auto finished =
      std::ranges::stable_partition(wanted, [](const Clip& clip) { return !clip->previous(); });
  upNextCount_ = wanted.size() - finished.size();

  if (sameRows(rows_, wanted) || editTowards(wanted)) {
    // The keys match by now, but the clips behind them may be newer.
    rows_ = wanted;
    // Estimates and locks depend on the other clips too, and only the visible rows answer this.
    if (!rows_.isEmpty()) emit dataChanged(index(0), index(rows_.size() - 1), {ContentRole});
  } else {
    beginResetModel();
    rows_ = wanted;
    endResetModel();
  }
  emit countsChanged();
}

// On false, rows_ may already be partly edited, with the view told of each step; the caller must
// then reset.
bool ClipListModel::editTowards(const ClipList& wanted) {
  const QList<Run> gone = runsMissingFrom(wanted, rows_), added = runsMissingFrom(rows_, wanted);
  const bool allGone = !gone.isEmpty() && gone.first().count == rows_.size();
  if (allGone || gone.size() + added.size() > MOST_EDITS) return false;

  // From the end, so that a removal does not shift the runs still to be removed.
  for (auto run = gone.rbegin(); run != gone.rend(); ++run) {
    beginRemoveRows({}, run->first, run->first + run->count - 1);
    rows_.remove(run->first, run->count);
    endRemoveRows();
  }
  // From the start, as these positions count in `wanted`: the rows before each run must already be
  // in place.
  for (const Run& run : added) {
    beginInsertRows({}, run.first, run.first + run.count - 1);
    rows_ = rows_.first(run.first) + wanted.sliced(run.first, run.count) + rows_.sliced(run.first);
    endInsertRows();
  }
  // A clip that only moved is in neither list of runs, so a changed order shows up here.
  return sameRows(rows_, wanted);
}

QVariantMap ClipListModel::headings() const {
  return {{UP_NEXT, QVariant::fromValue(GroupHeadingContent{true, "Up next", upNextCount()})},
          {FINISHED, QVariant::fromValue(GroupHeadingContent{false, "Compressed", finishedCount()})}};
}

QVariant ClipListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const ClipItem& clip = *rows_[index.row()];
  if (role == GroupRole) return clip.previous() ? FINISHED : UP_NEXT;
  return role == ContentRole ? QVariant::fromValue(clipRow(facts_, clip)) : QVariant();
}

}  // namespace velmora
