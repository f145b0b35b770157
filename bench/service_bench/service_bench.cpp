// service_bench: simulated players on loopback, each sending event batches to a freshly started
// loolevels-service, first on SQLite and then on a throwaway PostgreSQL. Prints events stored per
// second, request latency (p50, p99) and whether every acknowledged event was stored.
//   service_bench [--players N] [--seconds S] [--batch B] [--pause-ms P] [--engines sqlite,postgres]
// Defaults: 1000 players, 60 s, batches of 5, 1000 ms between a reply and the next batch (the
// game's own pace); --pause-ms 0 sends as fast as the service answers.
#include <httplib.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, which RunEngine takes as "not
// started". Trailing line ends are cut because the text is used as an address or a database
// argument.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

// Starts a program with its stdout and stderr both going to the log, which is emptied first.
// argv[0] must be a path, since posix_spawn does not search PATH. Returns -1 when the start fails,
// a value Wait accepts.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer.
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Gives the exit code, or -1 if the child never started or was ended by a signal. The pid > 0 test
// matters: waitpid(-1) would wait for any child instead.
int Wait(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binding with port 0 makes the kernel pick an unused port, which getsockname then reads back.
// Returns 0 if either call fails. The socket is closed before the return, so the port is not held
// for the caller.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

struct Options {
  int players = 1000;
  double seconds = 60;
  int batch = 5;
  int pauseMs = 1000;
  std::vector<std::string> engines = {"sqlite", "postgres"};
};

// The units differ: sent and failed count batches, acked and stored count events. A stored of -1
// means the service gave no count; lost then comes to acked + 1, so the run cannot pass as
// complete.
struct Result {
  long long sent = 0, acked = 0, failed = 0, stored = -1;
  double seconds = 0;
  std::vector<double> latencies;  // ms
};

// Sorts the caller's vector in place and takes the nearest index: for 101 values, p 0.99 gives
// 0.99 * 100 + 0.5 = 99.5, so index 99.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

// Runs one thread per player, each with its own connection and its own Result. The totals are
// merged under the mutex only when a player is done, so players do not wait for each other's
// bookkeeping while they send.
Result Drive(const std::string& base, const std::string& token, const Options& o) {
  Result total;
  std::mutex mutex;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  std::vector<std::thread> players;
  players.reserve(o.players);
  for (int p = 0; p < o.players; ++p)
    players.emplace_back([&, p] {
      // Drops the last character of base, taken to be a slash, since the request paths begin with
      // one. base must not be empty; RunEngine checks that first.
      httplib::Client client(base.substr(0, base.size() - 1));
      client.set_connection_timeout(10, 0);
      client.set_read_timeout(30, 0);
      httplib::Headers headers = {{"Brivolt-Token", token}};
      Result mine;
      const std::string player = "bench-player-" + std::to_string(p);
      long long seq = 0;
      // Spread the first batches over the first pause, as players who started at different times.
      if (o.pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(p * o.pauseMs / o.players));
      // The deadline is tested only between batches, so a request or pause already begun runs to
      // its end.
      while (Clock::now() < deadline) {
        nlohmann::json events = nlohmann::json::array();
        // seq goes up after each event and is not reset per batch, so a player's values never
        // repeat. The names cycle through 20: seq 0 and seq 20 both give level_attempts_1.
        for (int e = 0; e < o.batch; ++e)
          events.push_back({{"eventName", "level_attempts_" + std::to_string(1 + (seq % 20))},
                            {"value", player + "-" + std::to_string(seq)},
                            {"timeInMs", 1700000000000LL + seq},
                            {"id", player},
                            {"cfgId", "bench"},
                            {"appVersion", "0.1.0-1"}}),
              ++seq;
        const std::string body = nlohmann::json{{"bundleId", "com.brivolt.loolevels"}, {"country", "FR"},
                                                {"device", "bench"}, {"platform", "Android"}, {"bvUid", player},
                                                {"osVersion", "14"}, {"bvSdkVersion", "0.1.4"}, {"subMessages", events}}
                                     .dump();
        // The body is built before the clock starts, so the latency covers the request alone.
        // Failed and timed-out requests are recorded too.
        const auto t0 = Clock::now();
        auto reply = client.Post("/tracking/event", headers, body, "application/json");
        mine.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ++mine.sent;
        // A 200 reply acknowledges the whole batch. A failed batch is not sent again; the next one
        // carries new events.
        if (reply && reply->status == 200)
          mine.acked += o.batch;
        else
          ++mine.failed;
        if (o.pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.pauseMs));
      }
      std::lock_guard lock(mutex);
      total.sent += mine.sent;
      total.acked += mine.acked;
      total.failed += mine.failed;
      total.latencies.insert(total.latencies.end(), mine.latencies.begin(), mine.latencies.end());
    });
  // The threads refer to locals of this function, so all must be joined before it returns.
  for (auto& t : players) t.join();
  // Real elapsed time, which can exceed the requested seconds by the last replies and pauses. The
  // stored/s column divides by it.
  total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return total;
}

// Benchmarks one storage from a fresh directory: write settings, start the database if needed,
// start the service, drive it, compare counts. The do/while (false) lets a failing step break
// straight to the clean-up below, which looks at pid and database to see what has to be stopped.
bool RunEngine(const std::string& engine, const Options& o) {
  char pattern[] = "/tmp/loolevels-service-bench-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const std::string service = LOOLEVELS_SERVICE_BINARY;
  const std::string script = std::string(LOOLEVELS_SOURCE_DIR) + "/tools/service/throwaway-postgres.sh";
  bool ok = false;
  std::string database;
  pid_t pid = -1;
  do {
    if (Wait(Spawn({service, "--init", (dir / "svc").string()}, dir / "init.log")) != 0) {
      std::fprintf(stderr, "service_bench: --init failed: %s\n", ReadText(dir / "init.log").c_str());
      break;
    }
    nlohmann::json settings = nlohmann::json::parse(ReadText(dir / "svc/service.json"));
    settings["threads"] = 64;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // service starts and reads it.
    std::ofstream(dir / "svc/service.json", std::ios::trunc) << settings.dump(2);
    if (engine == "postgres") {
      // mkdtemp gives access to the owner alone. The execute bits let other accounts pass through
      // to the pg directory without being able to list this one.
      fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
      // The script's output lands in pg.url: the database address on success, the error text on
      // failure.
      if (Wait(Spawn({"/bin/bash", script, "start", (dir / "pg").string(), std::to_string(FreePort())}, dir / "pg.url")) != 0) {
        std::fprintf(stderr, "service_bench: PostgreSQL did not start: %s\n", ReadText(dir / "pg.url").c_str());
        break;
      }
      database = ReadText(dir / "pg.url");
    }
    std::vector<std::string> argv = {service, "--settings", (dir / "svc/service.json").string(), "--port", "0",
                                     "--ready-file", (dir / "ready").string()};
    if (!database.empty()) argv.insert(argv.end(), {"--database", database});
    pid = Spawn(argv, dir / "service.log");
    // Waits at most 1000 * 10 ms, about 10 s, for the service to write its ready file.
    for (int i = 0; i < 1000 && !fs::exists(dir / "ready"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string base = ReadText(dir / "ready");
    if (base.empty()) {
      std::fprintf(stderr, "service_bench: the service did not start: %s\n", ReadText(dir / "service.log").c_str());
      break;
    }
    Result r = Drive(base, settings["tokens"]["brivoltToken"], o);
    httplib::Client client(base.substr(0, base.size() - 1));
    client.set_read_timeout(60, 0);
    auto figures = client.Get(("/dashboard/api?key=" + settings["dashboardKey"].get<std::string>()).c_str());
    // The service's data is new, so its event total can be compared directly with what this run
    // had acknowledged.
    if (figures && figures->status == 200) r.stored = nlohmann::json::parse(figures->body)["events"];
    const long long lost = r.acked - r.stored;
    std::printf("%-10s %7d %7.1f %9lld %9lld %7lld %10lld %10lld %6lld %10.0f %8.2f %8.2f %s\n",
                engine == "sqlite" ? "SQLite" : "PostgreSQL", o.players, r.seconds, r.sent, r.acked / o.batch, r.failed,
                r.acked, r.stored, lost, r.stored / r.seconds, Percentile(r.latencies, 0.5),
                Percentile(r.latencies, 0.99), lost == 0 && r.failed == 0 ? "ok" : "LOST OR FAILED");
    std::fflush(stdout);
    // The result depends on lost events alone; failed batches only change the word at the end of
    // the row.
    ok = lost == 0;
  } while (false);
  // The service is stopped and waited for before its database goes down, and the directory is
  // removed last, when neither should still be using it.
  if (pid > 0) {
    kill(pid, SIGTERM);
    Wait(pid);
  }
  if (!database.empty()) Wait(Spawn({"/bin/bash", script, "stop", (dir / "pg").string()}, dir / "pg-stop.log"));
  // With an error code, a failed removal does not throw and the result is still returned.
  std::error_code ec;
  fs::remove_all(dir, ec);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // v is null for the last argument, so an option without its value falls through to the usage
    // message.
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--players" && v) o.players = std::max(1, std::atoi(argv[++i]));
    else if (a == "--seconds" && v) o.seconds = std::max(0.1, std::atof(argv[++i]));
    else if (a == "--batch" && v) o.batch = std::clamp(std::atoi(argv[++i]), 1, 100);
    else if (a == "--pause-ms" && v) o.pauseMs = std::max(0, std::atoi(argv[++i]));
    else if (a == "--engines" && v) {
      o.engines.clear();
      std::stringstream list(argv[++i]);
      for (std::string e; std::getline(list, e, ',');) o.engines.push_back(e);
    } else {
      std::fprintf(stderr, "usage: service_bench [--players N] [--seconds S] [--batch B] [--pause-ms P] [--engines sqlite,postgres]\n");
      return 2;
    }
  }
  // Without this, writing to a connection the service has closed could end the whole benchmark
  // instead of failing one request.
  signal(SIGPIPE, SIG_IGN);
  std::printf("%d players, batches of %d, %d ms between a reply and the next batch, %.0f s\n", o.players, o.batch,
              o.pauseMs, o.seconds);
  std::printf("%-10s %7s %7s %9s %9s %7s %10s %10s %6s %10s %8s %8s\n", "storage", "players", "s", "batches",
              "acked", "failed", "events", "stored", "lost", "stored/s", "p50 ms", "p99 ms");
  bool ok = true;
  for (const auto& e : o.engines) {
    if (e != "sqlite" && e != "postgres") {
      std::fprintf(stderr, "service_bench: unknown storage %s\n", e.c_str());
      return 2;
    }
    // RunEngine stands first so that a failure on one storage does not skip the next.
    ok = RunEngine(e, o) && ok;
  }
  return ok ? 0 : 1;
}
