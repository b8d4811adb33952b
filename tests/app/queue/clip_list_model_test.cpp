/*
 * Feeds hand-made clips through QueueFacts into a ClipListModel and checks the rows, headings and
 * persistent indexes that come out. The model takes its facts at construction and reads them again
 * at each update, so a test can assign new facts and then call update to see them. The facts must
 * therefore outlive the model. idsOf and idAt turn rows back into clip ids, which lets a whole
 * list be compared as one string.
 */
#include "queue/clip_list_model.h"

#include <QAbstractItemModelTester>
#include <random>

#include "app/support/states.h"
#include "app/support/window.h"
#include "queue/content/clip_row.h"

namespace velmora {
namespace {

QString idAt(const QModelIndex& index) {
  return index.data(ClipListModel::ContentRole).value<ClipRowContent>().id;
}

QStringList idsOf(const ClipListModel& list) {
  QStringList ids;
  for (int row = 0; row < list.rowCount(); ++row) ids << idAt(list.index(row));
  return ids;
}

Clip clipIn(const QString& id, ClipStatus status) {
  return support::clip(id, [status](ClipItem& item) { item.status = status; });
}

TEST(ClipListModel, GroupsFiltersAndSearches) {
  const QueueFacts facts(
      {.items = {clipIn("dawn", ClipStatus::Done), clipIn("noon", ClipStatus::Ready),
                 clipIn("dusk", ClipStatus::Cancelled), clipIn("old", ClipStatus::Previous)}});
  // Blank search text counts as none, and text is trimmed and matched without regard to case. A
  // cancelled clip needs attention and is not pending.
  const std::pair<QueueViewState, const char*> cases[] = {{{" \t "}, "noon dusk dawn old"},
                                                          {{" DU"}, "dusk"},
                                                          {{"card"}, ""},
                                                          {{"", QueueFilter::Pending}, "noon"},
                                                          {{"", QueueFilter::Attention}, "dusk"},
                                                          {{"a", QueueFilter::Done}, "dawn"}};
  ClipListModel list(facts);
  for (const auto& [view, ids] : cases) {
    list.update(view);
    EXPECT_EQ(idsOf(list).join(' '), ids);
  }
}

TEST(ClipListModel, EachGroupHasAHeadingWithItsCount) {
  const QueueFacts facts({.items = {clipIn("dawn", ClipStatus::Done), clipIn("noon", ClipStatus::Ready),
                                    clipIn("dusk", ClipStatus::Cancelled)}});
  ClipListModel list(facts);
  list.update({});
  QStringList headings;
  for (int row = 0; row < list.rowCount(); ++row) {
    const auto heading = list.headings()
                             .value(list.index(row).data(ClipListModel::GroupRole).toString())
                             .value<GroupHeadingContent>();
    headings << heading.title + ' ' + QString::number(heading.count);
  }
  // The heading is read once per row, so noon and the cancelled dusk both report the same group of
  // two.
  EXPECT_EQ(headings.join(", "), "Up next 2, Up next 2, Compressed 1");
}

TEST(ClipListModel, RowsOutliveChangesToTheOtherClips) {
  const support::FailOnWarning warnings;
  QueueFacts facts({.items = {clipIn("kept", ClipStatus::Ready)}});
  ClipListModel list(facts);
  const QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Warning);
  list.update({});
  // A model reset would invalidate this index, and idAt would then return an empty id.
  const QPersistentModelIndex kept = list.index(0);

  std::mt19937 random(1);
  for (int round = 0; round < 50; ++round) {
    ClipList items;
    QStringList upNext, finished;
    for (const QString& id : QString("a b c d kept e f g").split(' ')) {
      // "kept" draws no number and stays Ready; for the others 0 is ready, 1 is done and 2 leaves
      // the clip out.
      const auto fate = id == u"kept" ? 0 : random() % 3;
      if (fate == 2) continue;
      items << clipIn(id, fate == 0 ? ClipStatus::Ready : ClipStatus::Done);
      (fate == 0 ? upNext : finished) << id;
    }
    facts = QueueFacts({.items = items});
    list.update({});
    ASSERT_EQ(idsOf(list), upNext + finished);
    ASSERT_EQ(list.upNextCount(), upNext.size());
    ASSERT_EQ(idAt(kept), "kept");
  }
}

}  // namespace
}  // namespace velmora
