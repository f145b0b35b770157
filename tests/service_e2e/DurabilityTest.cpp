// A service killed in the middle of a stream of writes keeps every batch it acknowledged, and
// keeps batches whole.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/service_e2e/ServiceProcess.h"

namespace servicetest {
namespace {

using json = nlohmann::json;

class LocalServiceKill : public testing::TestWithParam<Engine> {};

TEST_P(LocalServiceKill, EveryAcknowledgedBatchSurvivesAKillDuringWrites) {
  TempDir dir("kill");
  ServiceProcess service(dir.path);
  std::string database;
  if (GetParam() == Engine::POSTGRES) {
    std::string why;
    const std::string url = PostgresUrl(why);
    if (url.empty()) GTEST_SKIP() << why;
    database = FreshPostgresDatabase(url);
  }
  ASSERT_TRUE(service.Start(database)) << service.Log();
  const std::string token = service.EventToken();
  // Five events make one batch, the unit behind the factor 5 in the checks at the end.
  json events = json::array();
  for (int i = 0; i < 5; ++i)
    events.push_back({{"eventName", "level_attempts_" + std::to_string(i + 1)}, {"value", "L"},
                      {"timeInMs", 1}, {"id", "s"}, {"cfgId", "c"}, {"appVersion", "v"}});
  const std::string body = json{{"bundleId", "b"}, {"country", ""}, {"device", ""}, {"platform", "Android"},
                                {"bvUid", "p"}, {"osVersion", ""}, {"bvSdkVersion", "0.1.4"}, {"subMessages", events}}
                               .dump();
  std::atomic<int> acked{0}, sent{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w)
    writers.emplace_back([&] {
      while (!stop) {
        // Counted before the request, so a batch that was stored but never answered is still
        // within the upper bound.
        ++sent;
        Reply r = service.Post("tracking/event", body, &token);
        // Only a 200 is a promise that the batch is kept.
        if (r.status == 200) ++acked;
        if (r.status == 0) return;  // the service is gone
      }
    });
  while (acked < 300) std::this_thread::yield();
  // Comes while the writers are still posting, so that requests are likely to be cut off midway.
  service.Kill();
  stop = true;
  // Both counters are final only once all writers have ended.
  for (auto& t : writers) t.join();
  // Must come back on the storage used before the kill, or the counts would mean nothing.
  ASSERT_TRUE(service.Start()) << service.Log();
  const long long stored = service.Figures()["events"];
  // 300 acknowledged batches need at least 1500 events. Unanswered batches may or may not be
  // there, hence a range and not an exact number.
  EXPECT_GE(stored, 5LL * acked);
  EXPECT_LE(stored, 5LL * sent);
  EXPECT_EQ(stored % 5, 0) << "a batch was stored in part";
}

INSTANTIATE_TEST_SUITE_P(Storage, LocalServiceKill, testing::Values(Engine::SQLITE, Engine::POSTGRES),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace servicetest
