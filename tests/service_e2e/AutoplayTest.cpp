// The game's own autoplay against the service, both started as programs: the service hands out
// the player id and the configuration, stores the level events, and its dashboard (in headless
// Chromium) draws the levels the run reached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/service_e2e/ServiceProcess.h"

namespace servicetest {
namespace {

using json = nlohmann::json;

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class LocalServiceAutoplay : public testing::TestWithParam<Engine> {};

TEST_P(LocalServiceAutoplay, TwoLevelsOfAutoplayFillTheFunnelAndTheDashboardDrawsThem) {
  TempDir dir("autoplay");
  ServiceProcess service(dir.path);
  std::string database;
  if (GetParam() == Engine::POSTGRES) {
    std::string why;
    const std::string url = PostgresUrl(why);
    if (url.empty()) GTEST_SKIP() << why;
    database = FreshPostgresDatabase(url);
  }
  ASSERT_TRUE(service.Start(database)) << service.Log();

  const auto data = dir.path / "game-data";
  // timeout(1) turns a hang into a failure of this test rather than of the whole run.
  const pid_t game = Spawn({"/usr/bin/timeout", "300", (BuildDir() / "loolevels").string(), "--headless",
                            "--autoplay", "--levels", "2", "--settings", service.GameSettings().string(),
                            "--data-dir", data.string()},
                           dir.path / "game.log");
  ASSERT_EQ(WaitExit(game), 0) << ReadBytes(dir.path / "game.log");

  const json order = json::parse(ReadBytes(SourceDir() / "content/Config/data.json"))["levelsData"];
  const json figures = service.Figures();
  EXPECT_EQ(figures["players"], 1) << figures.dump();
  EXPECT_GE(figures["sessions"], 1);
  ASSERT_GE(figures["funnel"].size(), 2u) << figures.dump();
  // What the game had not sent yet when it quit is still in its queue file.
  const std::string unsent = ReadBytes(data / "tracking.bin");
  for (int level = 1; level <= 2; ++level) {
    const json& row = figures["funnel"][level - 1];
    EXPECT_EQ(row["level"], level);
    EXPECT_EQ(row["name"], order[level - 1]);
    EXPECT_GE(row["attempts"], 1);
    if (row["completions"] == 0) {
      EXPECT_NE(unsent.find("completed_level_" + std::to_string(level)), std::string::npos) << "lost";
    }
  }
  EXPECT_GE(figures["funnel"][0]["completions"], 1);

  if (GetParam() != Engine::SQLITE) return;  // the page is the same over either storage
  const std::filesystem::path chromium = "/usr/bin/chromium";
  if (!std::filesystem::exists(chromium)) GTEST_SKIP() << "no chromium (Debian package chromium)";
  std::vector<std::string> argv = {"/usr/bin/timeout", "120", chromium.string(), "--headless"};
  if (::geteuid() == 0) argv.push_back("--no-sandbox");
  for (const char* flag : {"--disable-gpu", "--disable-background-networking", "--disable-component-update",
                           "--disable-sync", "--no-first-run", "--virtual-time-budget=20000", "--dump-dom"})
    argv.push_back(flag);
  argv.push_back("--user-data-dir=" + (dir.path / "chromium-profile").string());
  argv.push_back(service.BaseUrl() + "dashboard?key=" + service.DashboardKey());
  const pid_t browser = Spawn(argv, dir.path / "dom.html");
  ASSERT_EQ(WaitExit(browser), 0) << ReadBytes(dir.path / "dom.html");
  const std::string dom = ReadBytes(dir.path / "dom.html");
  EXPECT_NE(dom.find("data-loaded=\"yes\""), std::string::npos) << dom;
  for (int level = 1; level <= 2; ++level) {
    const std::string bar = "data-level=\"" + std::to_string(level) + "\" data-name=\"" +
                            order[level - 1].get<std::string>() + "\"";
    EXPECT_NE(dom.find(bar), std::string::npos) << bar << "\n" << dom;
  }
  EXPECT_NE(dom.find("class=\"attempts\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Storage, LocalServiceAutoplay, testing::Values(Engine::SQLITE, Engine::POSTGRES),
                         [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace servicetest
