/*
 * Funnels database work from many threads through one worker. Do queues a pointer to a record on
 * its own stack and sleeps; Work takes a batch, runs it with the mutex released, then marks each
 * record done under the mutex and wakes the callers. Requests arriving during a transaction gather
 * in the queue and form the next batch. On shutdown new jobs are refused, while those already
 * queued are still run before the thread ends.
 */
#include "server/Store.h"

#include <cstdio>

namespace LooService {

// Lives on the stack of the thread inside Do. The worker fills in error before setting done under
// the mutex, so the caller reads a finished result.
struct Store::Pending {
  Job job;
  std::string error;
  bool done = false;
};

void CreateSchema(Database& db) {
  // The auto-numbering key clause differs between engines, so the database supplies it. IF NOT
  // EXISTS makes a repeat run harmless, but it also means that editing a column here does not
  // alter a table that already exists.
  const std::string serial = db.SerialKey();
  const std::string statements[] = {
      "CREATE TABLE IF NOT EXISTS players (bvuid TEXT PRIMARY KEY, bundle_id TEXT NOT NULL, platform TEXT NOT NULL,"
      " country TEXT NOT NULL, device TEXT NOT NULL, os_version TEXT NOT NULL, advertising_id TEXT NOT NULL,"
      " developer_device_id TEXT NOT NULL, facebook_id TEXT NOT NULL, created_ms BIGINT NOT NULL,"
      " last_seen_ms BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS events (id " + serial +
          ", channel TEXT NOT NULL, bvuid TEXT NOT NULL, bundle_id TEXT NOT NULL, country TEXT NOT NULL,"
          " device TEXT NOT NULL, platform TEXT NOT NULL, os_version TEXT NOT NULL, sdk_version TEXT NOT NULL,"
          " event_name TEXT NOT NULL, base_name TEXT NOT NULL, level BIGINT, value TEXT NOT NULL,"
          " time_ms BIGINT NOT NULL, session_id TEXT NOT NULL, cfg_id TEXT NOT NULL, app_version TEXT NOT NULL,"
          " received_ms BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS events_by_name ON events (base_name, level)",
      "CREATE INDEX IF NOT EXISTS events_by_time ON events (received_ms)",
      "CREATE TABLE IF NOT EXISTS messages (message_id TEXT PRIMARY KEY, bundle_id TEXT NOT NULL,"
      " from_facebook_id TEXT NOT NULL, to_facebook_id TEXT NOT NULL, message TEXT NOT NULL,"
      " message_type TEXT NOT NULL, text TEXT NOT NULL, state TEXT NOT NULL, created_ms BIGINT NOT NULL,"
      " expires_ms BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS messages_by_recipient ON messages (bundle_id, to_facebook_id, message_type)",
      "CREATE TABLE IF NOT EXISTS saves (bundle_id TEXT NOT NULL, facebook_id TEXT NOT NULL, bvuid TEXT NOT NULL,"
      " data TEXT NOT NULL, updated_ms BIGINT NOT NULL, PRIMARY KEY (bundle_id, facebook_id))",
      "CREATE TABLE IF NOT EXISTS push_registrations (bundle_id TEXT NOT NULL, token TEXT NOT NULL,"
      " platform TEXT NOT NULL, bvuid TEXT NOT NULL, country TEXT NOT NULL, updated_ms BIGINT NOT NULL,"
      " PRIMARY KEY (bundle_id, token))",
  };
  for (const auto& sql : statements) db.Exec(sql.c_str());
}

std::unique_ptr<Store> Store::Open(const std::string& sqlitePath, const std::string& postgresUrl,
                                   std::string& error) {
  std::unique_ptr<Database> db = postgresUrl.empty() ? OpenSqlite(sqlitePath, error) : OpenPostgres(postgresUrl, error);
  if (!db) return nullptr;
  try {
    // Done before the Store exists, so the opening thread is finished with the connection when the
    // worker starts using it.
    CreateSchema(*db);
  } catch (const DbError& e) {
    error = std::string("creating the tables: ") + e.what();
    return nullptr;
  }
  return std::unique_ptr<Store>(new Store(std::move(db)));
}

Store::Store(std::unique_ptr<Database> database) : db(std::move(database)), engineName(db->Name()) {
  worker = std::thread([this] { Work(); });
}

Store::~Store() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  worker.join();
}

std::string Store::Do(Job job) {
  Pending pending;
  pending.job = std::move(job);
  std::unique_lock lock(mutex);
  if (stopping) return "the service is stopping";
  queue.push_back(&pending);
  // Callers and worker sleep on the same condition variable; notify_one could wake another caller
  // and leave the worker asleep.
  wake.notify_all();
  wake.wait(lock, [&] { return pending.done; });
  return pending.error;
}

// Returns false when any job, or the commit itself, throws. Work then runs the same jobs again, so
// a job can execute twice and must reset whatever results it writes outside the database.
bool Store::RunTogether(std::vector<Pending*>& group) {
  try {
    db->Exec("BEGIN");
    for (Pending* p : group) p->job(*db);
    db->Exec("COMMIT");
    return true;
  } catch (const std::exception& e) {
    try {
      db->Exec("ROLLBACK");
    } catch (const DbError&) {
    }
    return false;
  }
}

void Store::RunAlone(Pending& p) {
  try {
    db->Exec("BEGIN");
    p.job(*db);
    db->Exec("COMMIT");
  } catch (const std::exception& e) {
    p.error = e.what();
    // Do reports success as an empty string, so a failure without a message needs some text.
    if (p.error.empty()) p.error = "storage error";
    try {
      db->Exec("ROLLBACK");
    } catch (const DbError&) {
    }
    std::fprintf(stderr, "loolevels-service: a transaction failed: %s\n", p.error.c_str());
  }
}

void Store::Work() {
  constexpr std::size_t MAX_GROUP = 512;
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [&] { return stopping || !queue.empty(); });
    if (queue.empty()) return;  // stopping with nothing left to do
    std::vector<Pending*> group;
    // With 600 jobs waiting, the first 512 are taken in order and 88 stay for the next round.
    if (queue.size() <= MAX_GROUP) {
      group.swap(queue);
    } else {
      group.assign(queue.begin(), queue.begin() + MAX_GROUP);
      queue.erase(queue.begin(), queue.begin() + MAX_GROUP);
    }
    lock.unlock();
    if (!db->Healthy() && !db->Reconnect()) {
      for (Pending* p : group) p->error = "the database is unreachable";
    } else if (!RunTogether(group)) {
      // One job failed and took the shared transaction with it: each again on its own, so the
      // others still commit (a rolled-back attempt left nothing behind).
      for (Pending* p : group) RunAlone(*p);
    }
    lock.lock();
    // Once the lock is released after this, the callers may return and their records vanish, so
    // the group's pointers must not be used again.
    for (Pending* p : group) p->done = true;
    wake.notify_all();
  }
}

}  // namespace LooService
