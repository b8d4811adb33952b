// The session database: JSON texts by key, and the history of compressed clips. One thread at a time.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace velmora {

// One content, compressed with one set of settings.
struct HistoryRow {
  QString identity;
  QString key;  // see historyKey()
  QString output;
  qint64 bytes = 0;
};

class Store {
 public:
  using Values = std::map<std::string, std::string>;

  // Creates the file when it is missing. Throws BackendError, and leaves a file that it cannot use as it is.
  explicit Store(const QString& path);
  ~Store();

  // Empty when the key is missing or cannot be read.
  std::string load(const std::string& key) const;
  // The rows that count for the present engine.
  std::vector<HistoryRow> history() const;

  // Puts all of it on disk, or throws BackendError and changes nothing.
  void save(const Values& values, const std::vector<HistoryRow>& finished);

 private:
  std::unique_ptr<SQLite::Database> database_;
};

}  // namespace velmora
