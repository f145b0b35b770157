/*
 * Runs the Database interface over one libpq connection. Query and Run share Execute, which
 * prepares a statement text the first time it is seen and reuses it afterwards; Exec sends its SQL
 * straight through, without parameters. A failed statement ends in Fail, which frees the result
 * and throws DbError, so callers handle results only of statements that worked. The map of
 * prepared statements mirrors the current server session and has to be emptied when that session
 * is replaced.
 */
#include <libpq-fe.h>

#include <cstdio>
#include <map>

#include "server/Database.h"

namespace LooService {
namespace {

// "a = ? AND b = ?" -> "a = $1 AND b = $2" (our statements hold no "?" inside literals).
std::string Numbered(const char* sql) {
  // Numbers follow the order of appearance, so the first "?" takes params[0]; a value used twice
  // needs two "?" and two entries.
  std::string out;
  int n = 0;
  for (const char* p = sql; *p; ++p) {
    if (*p == '?') {
      char number[16];
      std::snprintf(number, sizeof number, "$%d", ++n);
      out += number;
    } else {
      out += *p;
    }
  }
  return out;
}

class PostgresDatabase : public Database {
 public:
  PostgresDatabase(PGconn* conn, std::string url) : conn(conn), url(std::move(url)) {}
  // The object owns the connection from construction on, so nobody else may finish it.
  ~PostgresDatabase() override { PQfinish(conn); }

  void Exec(const char* sql) override {
    PGresult* result = PQexec(conn, sql);
    const ExecStatusType status = PQresultStatus(result);
    // Both statuses count as success because the SQL may or may not return rows; any rows are
    // dropped.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result);
    PQclear(result);
  }

  // Copies each cell out, so the rows stay valid after the PGresult is cleared.
  std::vector<DbRow> Query(const char* sql, const std::vector<DbParam>& params) override {
    PGresult* result = Execute(sql, params);
    std::vector<DbRow> rows;
    const int n = PQntuples(result), columns = PQnfields(result);
    for (int r = 0; r < n; ++r) {
      DbRow row;
      for (int c = 0; c < columns; ++c) {
        // libpq returns an empty string for NULL as well, so only this test keeps NULL and empty
        // text apart.
        if (PQgetisnull(result, r, c))
          row.emplace_back(std::nullopt);
        else
          row.emplace_back(std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
      }
      rows.push_back(std::move(row));
    }
    PQclear(result);
    return rows;
  }

  std::int64_t Run(const char* sql, const std::vector<DbParam>& params) override {
    PGresult* result = Execute(sql, params);
    const char* changed = PQcmdTuples(result);
    // The count arrives as text: "3" after an UPDATE of three rows, but "" after a command without
    // a count, which std::stoll would reject with an exception.
    const std::int64_t n = changed && *changed ? std::stoll(changed) : 0;
    PQclear(result);
    return n;
  }

  const char* SerialKey() const override { return "BIGSERIAL PRIMARY KEY"; }
  const char* Name() const override { return "PostgreSQL"; }
  // Reads the state libpq last recorded, without asking the server; a dropped link shows only
  // after some call has run into it.
  bool Healthy() override { return PQstatus(conn) == CONNECTION_OK; }
  bool Reconnect() override {
    PQreset(conn);
    prepared.clear();  // prepared statements belong to the old session
    return Healthy();
  }

 private:
  // Returns a successful result that the caller must PQclear. The map is keyed by the SQL text, so
  // equal texts at different addresses share one prepared statement.
  PGresult* Execute(const char* sql, const std::vector<DbParam>& params) {
    auto it = prepared.find(sql);
    if (it == prepared.end()) {
      char name[32];
      // Entries are added only after a successful prepare and removed only all together, so names
      // (s1, s2, ...) do not collide within a session.
      std::snprintf(name, sizeof name, "s%zu", prepared.size() + 1);
      PGresult* made = PQprepare(conn, name, Numbered(sql).c_str(), 0, nullptr);
      if (PQresultStatus(made) != PGRES_COMMAND_OK) Fail(made);
      PQclear(made);
      it = prepared.emplace(sql, name).first;
    }
    // Holds the decimal text of integers while `values` points into it; sized once, because
    // growing it could move the strings. A parameter that is neither integer nor text keeps its
    // null pointer, which libpq sends as NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
        texts[i] = std::to_string(*n);
        values[i] = texts[i].c_str();
      } else if (const auto* s = std::get_if<std::string>(&params[i])) {
        values[i] = s->c_str();
      }
    }
    PGresult* result = PQexecPrepared(conn, it->second.c_str(), static_cast<int>(values.size()), values.data(),
                                      nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result);
    return result;
  }

  // A null result means libpq could not produce one, so the reason comes from the connection. The
  // text is copied before PQclear frees it.
  [[noreturn]] void Fail(PGresult* result) {
    std::string text = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    if (text.empty()) text = PQerrorMessage(conn);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    PQclear(result);
    throw DbError(text);
  }

  PGconn* conn;
  std::string url;
  std::map<std::string, std::string> prepared;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& url, std::string& error) {
  PGconn* conn = PQconnectdb(url.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    error = PQerrorMessage(conn);
    while (!error.empty() && error.back() == '\n') error.pop_back();
    // PQconnectdb hands back an object even when connecting fails, and it still has to be
    // finished.
    PQfinish(conn);
    return nullptr;
  }
  auto database = std::make_unique<PostgresDatabase>(conn, url);
  try {
    // Silences notices, such as the one for CREATE TABLE IF NOT EXISTS on an existing table, which
    // libpq prints to stderr by default. On failure the unique_ptr closes the connection.
    database->Exec("SET client_min_messages TO WARNING");
  } catch (const DbError& e) {
    error = e.what();
    return nullptr;
  }
  return database;
}

}  // namespace LooService
