/*
 * Runs SQL against one SQLite connection and keeps each prepared statement for reuse, keyed by its
 * SQL text. Query and Run both get a bound statement from Bind, step it, and reset it so the next
 * call with the same text can bind again. SQLite errors surface as DbError, except in OpenSqlite,
 * which turns them into an error text and a null result.
 */
#include <sqlite3.h>

#include <map>

#include "server/Database.h"

namespace LooService {
namespace {

class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(sqlite3* db) : db(db) {}
  ~SqliteDatabase() override {
    // Statements go before the connection: sqlite3_close refuses to close while prepared
    // statements are still open.
    for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  void Exec(const char* sql) override {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : "unknown error";
      sqlite3_free(message);
      throw DbError(text);
    }
  }

  std::vector<DbRow> Query(const char* sql, const std::vector<DbParam>& params) override {
    sqlite3_stmt* statement = Bind(sql, params);
    std::vector<DbRow> rows;
    for (;;) {
      const int rc = sqlite3_step(statement);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) Fail(statement);
      DbRow row;
      const int columns = sqlite3_column_count(statement);
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
          row.emplace_back(std::nullopt);
        } else {
          // Each non-null value is read as text, so an integer 42 arrives as "42". The text call
          // comes first because it may convert the value, and the byte count must describe the
          // converted form.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          row.emplace_back(std::string(text, sqlite3_column_bytes(statement, c)));
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
  }

  std::int64_t Run(const char* sql, const std::vector<DbParam>& params) override {
    sqlite3_stmt* statement = Bind(sql, params);
    const int rc = sqlite3_step(statement);
    // A returned row also counts as success; the reset drops it along with any rows not yet
    // stepped.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(statement);
    sqlite3_reset(statement);
    return sqlite3_changes(db);
  }

  const char* SerialKey() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
  const char* Name() const override { return "SQLite"; }
  bool Healthy() override { return true; }
  bool Reconnect() override { return true; }

 private:
  sqlite3_stmt* Bind(const char* sql, const std::vector<DbParam>& params) {
    // A reference into the map, so preparing fills the cache entry directly. When preparing fails,
    // the null entry is erased again.
    sqlite3_stmt*& statement = statements[sql];
    if (!statement && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      statements.erase(sql);
      throw DbError(sqlite3_errmsg(db));
    }
    // A reset keeps old bindings, so without this a shorter parameter list would inherit values
    // from the previous call.
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < params.size(); ++i) {
      // SQLite numbers parameters from 1, so params[0] binds at 1.
      const int at = static_cast<int>(i) + 1;
      if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
        sqlite3_bind_int64(statement, at, *n);
      } else if (const auto* s = std::get_if<std::string>(&params[i])) {
        sqlite3_bind_text(statement, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_null(statement, at);
      }
    }
    return statement;
  }

  [[noreturn]] void Fail(sqlite3_stmt* statement) {
    // Copied before the reset, since the message buffer belongs to SQLite and later calls may
    // overwrite it.
    std::string text = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    throw DbError(text);
  }

  sqlite3* db;
  std::map<std::string, sqlite3_stmt*> statements;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  // NOMUTEX drops SQLite's own locking of the connection, so callers must never use it from two
  // threads at once.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "cannot open";
    // A failed open usually still yields a handle that has to be closed; closing null does
    // nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  auto database = std::make_unique<SqliteDatabase>(db);
  try {
    // A commit is on disk before its reply goes out; a kill mid-write leaves the last commit.
    database->Exec("PRAGMA journal_mode=WAL");
    database->Exec("PRAGMA synchronous=FULL");
    database->Exec("PRAGMA foreign_keys=ON");
  } catch (const DbError& e) {
    error = e.what();
    return nullptr;
  }
  return database;
}

}  // namespace LooService
