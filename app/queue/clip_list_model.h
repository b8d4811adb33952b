// The rows of the clip list, "Up next" before "Compressed". A new snapshot changes them in place, so that
// the list keeps its scroll position and its open menus; a row's content is worked out only when it is shown.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>

#include "queue/queue_facts.h"
#include "queue/queue_filter.h"
#include "shell/field.h"

namespace velmora {

// What stands above one of the two groups.
struct GroupHeadingContent {
  Q_GADGET

 public:
  FIELD(bool, upNext);
  FIELD(QString, title);
  FIELD(int, count);
};

class ClipListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int upNextCount READ upNextCount NOTIFY countsChanged)
  Q_PROPERTY(int finishedCount READ finishedCount NOTIFY countsChanged)
  // Of GroupHeadingContent, by the group that the rows name.
  Q_PROPERTY(QVariantMap headings READ headings NOTIFY countsChanged)

 public:
  enum Role { ContentRole = Qt::UserRole, GroupRole };

  // Reads `facts` for as long as it lives; call update() whenever they have changed.
  explicit ClipListModel(const QueueFacts& facts) : facts_(facts) {}

  void update(const QueueViewState& view);

  int upNextCount() const { return upNextCount_; }
  int finishedCount() const { return rows_.size() - upNextCount_; }
  QVariantMap headings() const;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.size(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override {
    return {{ContentRole, "content"}, {GroupRole, "group"}};
  }

 signals:
  void countsChanged();

 private:
  // Removes and inserts rows until they stand for `wanted`; false when starting afresh is the better way.
  bool editTowards(const ClipList& wanted);

  const QueueFacts& facts_;
  ClipList rows_;
  int upNextCount_ = 0;
};

}  // namespace velmora
