#pragma once
// The publisher service as a user runs it: `loolevels-service --init` makes its folder, the
// binary is started with --settings and stopped by a signal (or killed). Beside it a throwaway
// PostgreSQL server (tools/service/throwaway-postgres.sh) shared by the tests of one process,
// with a fresh database for every service started on it.
#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace servicetest {

enum class Engine { SQLITE, POSTGRES };
std::string EngineName(Engine engine);

// build/ (the test executable lives in build/tests/).
std::filesystem::path BuildDir();
std::filesystem::path SourceDir();
// A fresh folder of this process and test; removed by the destructor.
struct TempDir {
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  std::filesystem::path path;
};

// Starts a program with stdout and stderr into `log`; returns its pid (or -1).
pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log);
// Waits for it; its exit status (-1 when killed by a signal).
int WaitExit(pid_t pid);

struct Reply {
  int status = 0;  // 0: no connection
  std::string body;
  nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

// The shared PostgreSQL server; "" (and the reason in `why`) when it cannot run here.
std::string PostgresUrl(std::string& why);
// A new empty database on it; its URL.
std::string FreshPostgresDatabase(const std::string& url);

class ServiceProcess {
 public:
  // Makes the folder with `loolevels-service --init` (packaged configuration, default artwork).
  explicit ServiceProcess(const std::filesystem::path& dir);
  ~ServiceProcess();

  nlohmann::json Settings() const;
  void WriteSettings(const nlohmann::json& settings) const;
  // Starts on a free port; waits until it listens. `database` empty: SQLite.
  bool Start(const std::string& database = {});
  void Stop();  // SIGTERM
  void Kill();  // SIGKILL, no clean-up of any kind
  bool Running() const { return pid > 0; }

  std::string BaseUrl() const { return baseUrl; }
  std::string EventToken() const;
  std::string AppToken() const;
  std::string DashboardKey() const;
  const std::filesystem::path& Dir() const { return dir; }
  std::filesystem::path GameSettings() const { return dir / "game-settings.json"; }
  std::string Log() const;

  // A request to a path relative to the base URL; `token` null: no "Brivolt-Token" header.
  Reply Post(const std::string& path, const std::string& body, const std::string* token) const;
  Reply Get(const std::string& pathAndQuery) const;
  // The dashboard's figures.
  nlohmann::json Figures() const;

 private:
  std::filesystem::path dir;
  std::string database;
  pid_t pid = -1;
  std::string baseUrl;
  int starts = 0;
};

}  // namespace servicetest
