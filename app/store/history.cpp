/*
 * Looks up earlier outputs in memory by content identity and key, checking the file on disk at
 * each hit.
 */
#include "store/history.h"

#include "platform/file.h"

namespace velmora {

History::History(const std::vector<HistoryRow>& rows) {
  for (const HistoryRow& row : rows) add(row);
}

// For a pair already present, the later row replaces the earlier one.
void History::add(const HistoryRow& row) { rows_.insert({row.identity, row.key}, row); }

std::optional<HistoryRow> History::find(const QString& identity, const QString& key) const {
  const auto row = rows_.constFind({identity, key});
  if (row == rows_.cend()) return std::nullopt;
  const std::optional<FileKey> output = fileKey(row->output);
  return output && output->size == row->bytes ? std::optional(*row) : std::nullopt;
}

}  // namespace velmora
