/*
 * Runs the publisher service binary as a child process and talks to it over HTTP for end-to-end
 * tests. The constructor fills a folder through --init, Start launches the binary and waits for a
 * ready file whose text becomes the base URL, and the request methods build on that URL. Stop and
 * Kill end the process and reap it. Spawn and WaitExit carry the child processes, including the
 * script that starts one PostgreSQL server on first use and stops it at exit.
 */
#include "tests/service_e2e/ServiceProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "server/Database.h"

extern char** environ;

namespace servicetest {
namespace {

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// Spawn sends stdout and stderr to the same log, so the returned text holds both. A failed start,
// a signal or a non-zero exit gives an empty string.
std::string RunForOutput(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  const pid_t pid = Spawn(argv, log);
  if (WaitExit(pid) != 0) return {};
  std::string out = ReadText(log);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The throwaway server of this process, stopped when the process ends.
struct SharedPostgres {
  // Members are destroyed after the destructor's body has run, so the server is stopped while its
  // folder still exists.
  TempDir dir{"pg"};
  std::string url, why;
  SharedPostgres() {
    const auto script = SourceDir() / "tools/service/throwaway-postgres.sh";
    // The server's own folder sits inside ours, owned by its unprivileged user.
    const auto home = dir.path / "server";
    // mkdtemp makes the folder private to its owner. Execute without read lets the server's user
    // pass through to its own folder below.
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_exec);
    url = RunForOutput({"/bin/bash", script.string(), "start", home.string(), std::to_string(FreePort())},
                       dir.path / "start.log");
    // Anything other than a URL counts as a failed start. The empty url then also tells the
    // destructor that there is no server to stop.
    if (url.rfind("postgresql://", 0) != 0) {
      why = "the throwaway PostgreSQL did not start: " + ReadText(dir.path / "start.log");
      url.clear();
    }
  }
  ~SharedPostgres() {
    if (!url.empty())
      RunForOutput({"/bin/bash", (SourceDir() / "tools/service/throwaway-postgres.sh").string(), "stop",
                    (dir.path / "server").string()},
                   dir.path / "stop.log");
  }
};

}  // namespace

std::string EngineName(Engine engine) { return engine == Engine::SQLITE ? "SQLite" : "PostgreSQL"; }

std::filesystem::path BuildDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}
std::filesystem::path SourceDir() { return LOOLEVELS_SOURCE_DIR; }

TempDir::TempDir(const std::string& prefix) {
  std::string name = "loolevels-svc-" + prefix + "-" + std::to_string(::getpid()) + "-XXXXXX";
  std::string pattern = (std::filesystem::temp_directory_path() / name).string();
  path = ::mkdtemp(pattern.data());
}
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Comes after stdout is opened, so stderr shares that open file and its offset, and neither
  // overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitExit(pid_t pid) {
  // A pid of -1 would make waitpid take any child, so a failed Spawn must stop here.
  if (pid <= 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PostgresUrl(std::string& why) {
  // Built on the first call and kept until exit. A failed start is kept too, so later calls return
  // the same reason without another try.
  static SharedPostgres shared;
  why = shared.why;
  return shared.url;
}

std::string FreshPostgresDatabase(const std::string& url) {
  static std::mutex mutex;
  static int made = 0;
  std::lock_guard lock(mutex);
  const std::string name = "svc" + std::to_string(::getpid()) + "_" + std::to_string(++made);
  std::string error;
  auto db = LooService::OpenPostgres(url, error);
  if (!db) return {};
  // A database name cannot be a bound parameter; this one is made of digits and letters here.
  db->Exec(("CREATE DATABASE " + name).c_str());
  // Swaps the last path segment: ".../postgres" becomes ".../svc4321_1" for pid 4321 and its first
  // database.
  return url.substr(0, url.rfind('/') + 1) + name;
}

ServiceProcess::ServiceProcess(const std::filesystem::path& d) : dir(d / "service") {
  const auto log = d / "init.log";
  const pid_t p = Spawn({(BuildDir() / "loolevels-service").string(), "--init", dir.string(), "--config",
                         (SourceDir() / "content/Config/data.json").string(), "--artwork",
                         (SourceDir() / "content/cp_def_img.bin").string()},
                        log);
  EXPECT_EQ(WaitExit(p), 0) << ReadText(log);
}

ServiceProcess::~ServiceProcess() { Stop(); }

nlohmann::json ServiceProcess::Settings() const { return nlohmann::json::parse(ReadText(dir / "service.json")); }
void ServiceProcess::WriteSettings(const nlohmann::json& settings) const {
  std::ofstream(dir / "service.json", std::ios::trunc) << settings.dump(2);
}
std::string ServiceProcess::EventToken() const { return Settings()["tokens"]["brivoltToken"]; }
std::string ServiceProcess::AppToken() const { return Settings()["tokens"]["brivoltToken_android"]; }
std::string ServiceProcess::DashboardKey() const { return Settings()["dashboardKey"]; }
std::string ServiceProcess::Log() const { return ReadText(dir / ("service-" + std::to_string(starts) + ".log")); }

bool ServiceProcess::Start(const std::string& db) {
  // An empty argument keeps the database of an earlier Start, so a restart returns to the same
  // data.
  if (!db.empty()) database = db;
  const auto ready = dir / "ready";
  // A ready file left by the previous run would end the wait at once with an old address.
  std::filesystem::remove(ready);
  std::vector<std::string> argv = {(BuildDir() / "loolevels-service").string(), "--settings",
                                   (dir / "service.json").string(), "--port", "0", "--ready-file", ready.string(),
                                   "--game-settings", GameSettings().string()};
  if (!database.empty()) {
    argv.push_back("--database");
    argv.push_back(database);
  }
  ++starts;
  pid = Spawn(argv, dir / ("service-" + std::to_string(starts) + ".log"));
  if (pid <= 0) return false;
  // Waiting for another process to bind its port: polling is all there is.
  for (int i = 0; i < 1000 && !std::filesystem::exists(ready); ++i) {
    int status = 0;
    // A match means the child has ended and is reaped, so pid is cleared to keep Stop from
    // signalling a number that may belong to another process.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // After about ten seconds (1000 rounds of 10 ms) without a ready file this reads as empty text
  // and Start returns false. pid stays set, so Stop or the destructor still ends the process.
  std::string url = ReadText(ready);
  while (!url.empty() && url.back() == '\n') url.pop_back();
  baseUrl = url;
  return !baseUrl.empty();
}

void ServiceProcess::Stop() {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // Status 0 requires the service to handle SIGTERM itself; dying from the signal would come back
  // as -1 and fail the test.
  EXPECT_EQ(WaitExit(pid), 0) << Log();
  pid = -1;
}

void ServiceProcess::Kill() {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  // The status is ignored, as a killed child gives -1. The wait reaps it, so a following Start
  // does not overlap with it.
  WaitExit(pid);
  pid = -1;
}

namespace {
std::unique_ptr<httplib::Client> ClientFor(const std::string& base) {
  // Drops the trailing slash of the base URL, which the request methods put back before their
  // path.
  auto client = std::make_unique<httplib::Client>(base.substr(0, base.size() - 1));
  client->set_connection_timeout(5, 0);
  client->set_read_timeout(10, 0);
  return client;
}
}  // namespace

Reply ServiceProcess::Post(const std::string& path, const std::string& body, const std::string* token) const {
  auto client = ClientFor(baseUrl);
  httplib::Headers headers;
  if (token) headers.emplace("Brivolt-Token", *token);
  auto result = client->Post(("/" + path).c_str(), headers, body, "application/json");
  if (!result) return {};
  return {result->status, result->body};
}

Reply ServiceProcess::Get(const std::string& pathAndQuery) const {
  auto client = ClientFor(baseUrl);
  auto result = client->Get(("/" + pathAndQuery).c_str());
  if (!result) return {};
  return {result->status, result->body};
}

nlohmann::json ServiceProcess::Figures() const {
  return Get("dashboard/api?key=" + DashboardKey()).Json();
}

}  // namespace servicetest
