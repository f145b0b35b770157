#pragma once
// One database connection behind a small interface, so the store runs the same statements on
// SQLite and PostgreSQL. Statements are constant text written with "?" placeholders; values only
// ever travel as bound parameters. Not thread-safe: one connection belongs to one thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace LooService {

using DbParam = std::variant<std::nullptr_t, std::int64_t, std::string>;
using DbRow = std::vector<std::optional<std::string>>;

struct DbError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  virtual ~Database() = default;
  // Constant statements only (schema, transaction control); throws DbError.
  virtual void Exec(const char* sql) = 0;
  // A prepared statement, cached by its text; the rows in text form. Throws DbError.
  virtual std::vector<DbRow> Query(const char* sql, const std::vector<DbParam>& params) = 0;
  // A prepared statement that returns no rows; the number of rows it changed.
  virtual std::int64_t Run(const char* sql, const std::vector<DbParam>& params) = 0;
  // "INTEGER PRIMARY KEY AUTOINCREMENT" or "BIGSERIAL PRIMARY KEY".
  virtual const char* SerialKey() const = 0;
  virtual const char* Name() const = 0;
  // False once the connection is lost; Reconnect tries once.
  virtual bool Healthy() = 0;
  virtual bool Reconnect() = 0;
};

// The file is created when missing; write-ahead log, full sync at commit.
std::unique_ptr<Database> OpenSqlite(const std::string& path, std::string& error);
// A libpq connection URL ("postgresql://user:password@127.0.0.1:5432/db").
std::unique_ptr<Database> OpenPostgres(const std::string& url, std::string& error);

}  // namespace LooService
