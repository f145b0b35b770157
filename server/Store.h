#pragma once
// The service's storage: one connection owned by one worker thread. Every request hands it a
// job; the worker runs all jobs waiting at that moment in one transaction (when one fails, each
// is run again in a transaction of its own, so it fails alone) and answers each job only after
// the commit, so a reply of 200 means the data is on disk.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Database.h"

namespace LooService {

class Store {
 public:
  using Job = std::function<void(Database&)>;

  // Opens PostgreSQL when `postgresUrl` is not empty, else the SQLite file; creates the tables.
  static std::unique_ptr<Store> Open(const std::string& sqlitePath, const std::string& postgresUrl,
                                     std::string& error);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Runs `job` in the next transaction and waits for its commit: "" on success, else the error.
  std::string Do(Job job);
  const char* Engine() const { return engineName; }

 private:
  struct Pending;
  explicit Store(std::unique_ptr<Database> db);
  void Work();
  bool RunTogether(std::vector<Pending*>& group);
  void RunAlone(Pending& pending);

  std::unique_ptr<Database> db;
  const char* engineName;
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<Pending*> queue;
  bool stopping = false;
  std::thread worker;
};

// The schema, created when missing (the same statements on both engines).
void CreateSchema(Database& db);

}  // namespace LooService
