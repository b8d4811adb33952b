/*
 * Keeps texts by key in one table and the finished clips in another. Opening and saving turn
 * database errors into BackendError, while the two reads return what they have. The revision ties
 * writing to reading: record() stores the one in force, and history() passes over rows that carry
 * another.
 */
#include "store/store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QDateTime>

#include "model/catalogues.h"
#include "platform/backend_error.h"

namespace velmora {
namespace {

// Runs at every opening, so the tables are created only if missing. With FULL, each commit in WAL
// mode syncs the log, and so outlasts a loss of power.
constexpr const char* SET_UP = R"(
  PRAGMA journal_mode=WAL;
  PRAGMA synchronous=FULL;
  CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS history(identity TEXT, profile TEXT, revision TEXT, output TEXT, bytes INTEGER,
                                     finished REAL, PRIMARY KEY(identity,profile,revision));
)";

// The value is bound without a copy, so it must stay alive and unchanged until exec() is done.
void saveValue(SQLite::Database& database, const std::string& key, const std::string& value) {
  SQLite::Statement insert(database, "INSERT OR REPLACE INTO kv VALUES (?,?)");
  insert.bind(1, key);
  insert.bindNoCopy(2, value);
  insert.exec();
}

// Values follow the column order of the table. Writing the same identity, key and revision again
// replaces the row, so a repeated save adds no duplicate. The time is that of the write, in
// seconds: 1500 ms is stored as 1.5.
void record(SQLite::Database& database, const HistoryRow& row) {
  SQLite::Statement insert(database, "INSERT OR REPLACE INTO history VALUES (?,?,?,?,?,?)");
  insert.bind(1, row.identity.toStdString());
  insert.bind(2, row.key.toStdString());
  insert.bind(3, profileRevision(row.key).toStdString());
  insert.bind(4, row.output.toStdString());
  insert.bind(5, std::int64_t{row.bytes});
  insert.bind(6, double(QDateTime::currentMSecsSinceEpoch()) / 1000);
  insert.exec();
}

}  // namespace

Store::Store(const QString& path) {
  try {
    database_ =
        std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // SQLite reads the file only when first used, so a file that is no database fails here and not
    // at the opening above.
    database_->exec(SET_UP);
  } catch (const SQLite::Exception&) {
    throw BackendError("Could not open the session database", 0, path);
  }
}

// Defined here because the header only declares SQLite::Database, and deleting it needs the whole
// type.
Store::~Store() = default;

std::string Store::load(const std::string& key) const {
  try {
    SQLite::Statement query(*database_, "SELECT value FROM kv WHERE key=?");
    query.bind(1, key);
    return query.executeStep() ? query.getColumn(0).getString() : std::string();
  } catch (const SQLite::Exception&) {
    return {};
  }
}

std::vector<HistoryRow> Store::history() const {
  std::vector<HistoryRow> rows;
  try {
    SQLite::Statement query(*database_, "SELECT identity,profile,output,bytes,revision FROM history");
    // Columns count in the order of the SELECT, not of the table: the revision is 4 here.
    const auto text = [&](int column) { return QString::fromUtf8(query.getColumn(column).getText()); };
    while (query.executeStep()) {
      HistoryRow row{text(0), text(1), text(2), query.getColumn(3).getInt64()};
      if (text(4) == profileRevision(row.key)) rows.push_back(std::move(row));
    }
  } catch (const SQLite::Exception&) {
    // A clip whose row cannot be read is only offered for compression again.
  }
  return rows;
}

void Store::save(const Values& values, const std::vector<HistoryRow>& finished) {
  try {
    // Rolls back when destroyed without a commit, so an exception from any statement below undoes
    // the earlier ones too.
    SQLite::Transaction transaction(*database_);
    for (const auto& [key, value] : values) saveValue(*database_, key, value);
    for (const HistoryRow& row : finished) record(*database_, row);
    transaction.commit();
  } catch (const SQLite::Exception& failure) {
    throw BackendError(QString("Velmora couldn’t save the session (%1). The queue and the history may be "
                               "lost when it closes; your files are untouched.")
                           .arg(failure.what()));
  }
}

}  // namespace velmora
