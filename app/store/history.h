// Which contents have been compressed before, and where the outputs went. Kept in memory, because one change
// of level asks about every clip of a tab.
#pragma once

#include <QHash>
#include <optional>
#include <utility>
#include <vector>

#include "store/store.h"

namespace velmora {

class History {
 public:
  explicit History(const std::vector<HistoryRow>& rows);

  void add(const HistoryRow& row);
  // A row counts only while its output is still there with the recorded size.
  std::optional<HistoryRow> find(const QString& identity, const QString& key) const;

 private:
  QHash<std::pair<QString, QString>, HistoryRow> rows_;
};

}  // namespace velmora
