// The whole game headless as `loolevels --headless --autoplay` runs it: the real start-up, the
// autoplay driver and the bots over every level of the packaged play order, offline and against
// the local publisher service; a second run continues; a replay reproduces an offline run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/autoplay/AutoplayDriver.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/boot/GameSetup.h"
#include "app/progression/GameApplication.h"
#include "app/progression/LevelHash.h"
#include "framework/common/UtilsObjectFile.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Options.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/device/DevicePlatform.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"
#include "services/config/RemoteConfig.h"
#include "services/device/DeviceInfo.h"
#include "tests/support/PublisherService.h"
#include "ui/views/ViewServices.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so a run that wrote nothing
// shows up as empty progress or tracking. Binary mode keeps the bytes as they are on every
// platform.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// An exit code still at -1 marks a run that returned before FinishRun was reached.
struct GameRun {
  std::vector<std::string> lines;
  std::vector<std::string> levelList;
  std::string progress, tracking;
  int exitCode = -1;
};

class WholeGameTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("loolevels-wholegame-" + std::to_string(::getpid()) + "-" +
                                                    testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an earlier process with the same id may have left; saved progress found here
    // would change where a run starts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
    // Setting AUTOPLAY_LOG to anything, even an empty value, lets the log through to stderr.
    engine::Log::SetStderrEnabled(std::getenv("AUTOPLAY_LOG") != nullptr);
  }
  void TearDown() override {
    ViewServices::Reset();
    engine::store::SetAsyncReadsImmediate(false);
    // Same order as in Run: the data directory is changed first and the shared store reopened
    // after it, so the store does not stay tied to the directory that is deleted last.
    engine::store::SetDataDirectory({});
    engine::store::PreferenceStore::ReopenShared();
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(dir);
  }

  // One process: options as on the command line, the start-up, the driver, frames until it quits
  // (with a moment of real time per frame when a service answers over a socket).
  GameRun Run(std::vector<std::string> args, const std::string& data, bool served = false, int maxFrames = 200000) {
    GameRun out;
    // The data name picks the player. A second Run with the same name finds the files of the first
    // and carries on from them, while a new name starts with nothing saved.
    std::filesystem::create_directories(dir / data);
    // The fixed options go in front, so those of the caller come after them on the command line.
    // PrepareRun gets this complete list too.
    args.insert(args.begin(), {"--headless", "--autoplay", "--data-dir", (dir / data).string()});
    engine::ParseResult parsed = engine::ParseOptions(args);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    engine::Options options = parsed.options;
    options.ResolveDefaults(false, 1);
    engine::Application::SetRunMode(options.mode);
    engine::store::SetDataDirectory(options.dataDir);
    // The store, the two singletons and the view services outlive a Run, as they belong to the
    // process and not to the world. Resetting them before anything is registered is what makes
    // each call behave like a freshly started program.
    engine::store::PreferenceStore::ReopenShared();
    Brivolt::RemoteConfig::Instance()->Reset();
    Brivolt::DeviceInfo::Instance()->Reset();
    ViewServices::Reset();
    // Has to come before options.seed is copied into the world's configuration below, so that a
    // seed settled during preparation is the one the world gets.
    EXPECT_TRUE(Autoplay::PrepareRun(options, args));
    engine::TestWorld::Config config;
    config.seed = options.seed;
    engine::TestWorld tw(config);
    tw.world().SetRealTimePacing(paced);                 // as the executable runs headless
    engine::InstallRenderSystems(tw.world(), options);  // headless: the pointer routing, no GL
    EXPECT_TRUE(Brivolt::RegisterGame(tw.world(), options));
    Autoplay::InstallRun(tw.world(), options);
    auto* driver = tw.world().GetSystem<Autoplay::AutoplayDriver>();
    // The return value of InstallRun is not looked at, so a refused run is noticed here by its
    // missing driver. ADD_FAILURE with a return stands in for ASSERT, which cannot be used in a
    // function that returns a value.
    if (!driver) {
      ADD_FAILURE() << "no driver";
      return out;
    }
    // Loaded after the game and the driver are installed, so both are present from the first scene
    // on.
    engine::SceneManager::LoadScene(Brivolt::FIRST_SCENE);
    for (int f = 0; f < maxFrames && !tw.world().quitRequested; ++f) {
      tw.Step();
      // Headless frames otherwise pass much faster than a socket can answer. At 200 microseconds
      // each, the full 200000 frames give a service at least 40 seconds of real time.
      if (served) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A run with the default limit is expected to end by itself. A test that passes a smaller
    // limit means to cut the run short, so a missing quit is no failure there.
    if (maxFrames == 200000) {
      EXPECT_TRUE(tw.world().quitRequested) << "the autoplay did not finish";
    }
    // Called while the world still exists and before the two files are read below, so their
    // contents include whatever finishing the run writes.
    out.exitCode = Autoplay::FinishRun(tw.world(), options, 0);
    for (const auto& l : driver->lines()) out.lines.push_back(Autoplay::FormatLevelLine(l));
    // The list is copied because the result outlives this world. With no application or no list it
    // stays empty, so a test that relies on its size should check for that first.
    if (auto* app = Brivolt::GameApplication::Instance(); app && app->levelList) out.levelList = *app->levelList;
    out.progress = ReadBytes(dir / data / "game.bin");
    out.tracking = ReadBytes(dir / data / "tracking.bin");
    return out;
  }

  // The progress file's records (16 digest bytes each) as a set of hex strings.
  static std::set<std::string> Records(const std::string& bytes) {
    std::set<std::string> out;
    // Skips the first 4 bytes and takes whole records only: 36 bytes give records at 4 and 20, and
    // a shorter rest at the end is dropped. The keys are raw bytes, the same form Digest builds,
    // so the two can be compared. Being a set, it counts a repeated record once.
    for (std::size_t at = 4; at + 16 <= bytes.size(); at += 16) out.insert(bytes.substr(at, 16));
    return out;
  }
  // Builds the 16 bytes of a level's record: low fills bytes 0 to 7 and high bytes 8 to 15, each
  // with its least significant byte first. A low of 0x0102 starts with the bytes 02 01. Shifting
  // gives this order whatever the byte order of the machine.
  static std::string Digest(const std::string& name) {
    Brivolt::LevelHash h = Brivolt::LevelHash::FromName(name);
    std::string d(16, '\0');
    for (int i = 0; i < 8; ++i) {
      d[i] = static_cast<char>((h.low >> (8 * i)) & 0xFF);
      d[8 + i] = static_cast<char>((h.high >> (8 * i)) & 0xFF);
    }
    return d;
  }

  std::filesystem::path dir;
  engine::CaptureLogSink log;
  // Read inside Run when the world is set up, so a test has to set it before calling Run.
  bool paced = false;
};

TEST_F(WholeGameTest, OfflineEveryLevelIsWonAndRecordedButTheLast) {
  GameRun r = Run({"--offline"}, "offline");
  // Stops here on an empty list, because size() - 1 further down is unsigned and would wrap to a
  // huge number.
  ASSERT_FALSE(r.levelList.empty());
  ASSERT_EQ(r.lines.size(), r.levelList.size()) << testing::PrintToString(r.lines);
  // A level with no end of its own is left by the skip, which passes it.
  for (const std::string& l : r.lines)
    EXPECT_TRUE(l.find(" won ") != std::string::npos || l.find(" skip ") != std::string::npos) << l;
  EXPECT_EQ(r.exitCode, 0);
  // The last level of the order stays current; every other one is in the file.
  std::set<std::string> records = Records(r.progress);
  // This counts what the file holds, and the loop below counts how many names of the order are
  // found in it. Both are needed: for ten levels, nine records of which nine match leave no room
  // for a foreign one.
  EXPECT_EQ(records.size(), r.levelList.size() - 1);
  std::size_t recorded = 0;
  for (const std::string& name : r.levelList) recorded += records.count(Digest(name));
  EXPECT_EQ(recorded, r.levelList.size() - 1);
  EXPECT_FALSE(r.tracking.empty()) << "the queue was saved when the run went to the background";
}

TEST_F(WholeGameTest, NLevelsThenTheNextRunContinues) {
  GameRun first = Run({"--offline", "--levels", "2"}, "continue");
  ASSERT_EQ(first.lines.size(), 2u) << testing::PrintToString(first.lines);
  EXPECT_EQ(first.exitCode, 0);
  // The same data name as the first run, so this one starts with two levels recorded and its only
  // line has to be level 3. The file then holds three records.
  GameRun second = Run({"--offline", "--levels", "1"}, "continue");
  ASSERT_EQ(second.lines.size(), 1u);
  // The blanks are part of the match: the level number is padded to a fixed width in the line.
  EXPECT_NE(second.lines[0].find("level    3"), std::string::npos) << second.lines[0];
  EXPECT_EQ(Records(second.progress).size(), 3u);
}

TEST_F(WholeGameTest, NamedLevelsArePlayedExactlyInTheirOrder) {
  // A second run plays the same names again, completed or not.
  for (const char* data : {"named", "named"}) {
    GameRun r = Run({"--offline", "--levels", "PoopFall_2,CleanToilet_1,PoopFall_1"}, data);
    ASSERT_EQ(r.lines.size(), 3u) << testing::PrintToString(r.lines);
    // The names given replace the packaged order as a whole, in the order they were written,
    // rather than picking levels out of it.
    EXPECT_EQ(r.levelList, (std::vector<std::string>{"PoopFall_2", "CleanToilet_1", "PoopFall_1"}));
    const char* order[] = {"PoopFall_2", "CleanToilet_1", "PoopFall_1"};
    for (int i = 0; i < 3; ++i) EXPECT_NE(r.lines[i].find(order[i]), std::string::npos) << r.lines[i];
    EXPECT_EQ(r.exitCode, 0);
  }
}

TEST_F(WholeGameTest, RepeatPlaysTheOrderAgainInOneProcess) {
  GameRun r = Run({"--offline", "--levels", "PoopFall_2,CleanToilet_1", "--repeat", "3"}, "repeat");
  // Two names played three times make six lines, with the first name at the even indexes and the
  // second at the odd ones.
  ASSERT_EQ(r.lines.size(), 6u) << testing::PrintToString(r.lines);
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(r.lines[i].find(i % 2 == 0 ? "PoopFall_2" : "CleanToilet_1"), std::string::npos) << r.lines[i];
  EXPECT_EQ(r.exitCode, 0);
  // The counter is static, so a rest left in it would carry over into the next run of this
  // process.
  EXPECT_EQ(Brivolt::GameApplication::playOrderRepeats, 0);
}

TEST_F(WholeGameTest, AnUnknownNameInTheLevelsIsRefusedBeforeTheRun) {
  // In the first list a good name comes before the bad one, which shows that one bad name refuses
  // the whole list.
  for (const char* levels : {"CleanToilet_1,NoSuchLevel_9", "Boot"}) {
    engine::ParseResult parsed = engine::ParseOptions({"--headless", "--autoplay", "--offline", "--levels", levels});
    ASSERT_TRUE(parsed.ok);
    engine::Options options = parsed.options;
    options.ResolveDefaults(false, 1);
    engine::TestWorld tw;
    ASSERT_TRUE(Brivolt::RegisterGame(tw.world(), options));
    // The refusal is written to stderr and not to the log, so only the call to InstallRun is
    // captured.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Autoplay::InstallRun(tw.world(), options)) << levels;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(tw.world().GetSystem<Autoplay::AutoplayDriver>(), nullptr);
    // Takes the part after the last comma. Without a comma rfind gives npos, and npos + 1 wraps to
    // 0, so "Boot" is used whole.
    const std::string bad = std::string(levels).substr(std::string(levels).rfind(',') + 1);
    EXPECT_NE(said.find("loolevels: --levels: '" + bad + "' is not a level scene"), std::string::npos) << said;
  }
}

TEST_F(WholeGameTest, ARunCutShortFailsButStillSavesTheQueue) {
  GameRun r = Run({"--offline"}, "short", false, 400);  // the splash alone lasts 180 frames
  EXPECT_EQ(r.exitCode, 1);
  // After the splash at most 220 of the 400 frames are left, so no more than one level is expected
  // to have ended.
  EXPECT_LE(r.lines.size(), 1u);
  EXPECT_FALSE(r.tracking.empty());
}

TEST_F(WholeGameTest, EachRunIsANewSessionUnlessItsSeedIsGiven) {
  // The session id of the first queued event of a short run.
  auto session = [&](std::vector<std::string> args, const std::string& data) {
    args.push_back("--offline");
    Run(args, data, false, 400);
    auto queue = Brivolt::Utils::LoadFileObjectFullPath((dir / data / "tracking.bin").string());
    EXPECT_TRUE(queue && queue->is_array() && !queue->empty()) << data;
    // Checks again because a failed EXPECT does not stop the function; the conditions are tested
    // left to right, so nothing is read through a null or an empty queue. An empty id returned
    // from here fails the length check below.
    return queue && queue->is_array() && !queue->empty() ? (*queue)[0].value("id", std::string()) : std::string();
  };
  const std::string a = session({}, "a"), b = session({}, "b");
  EXPECT_EQ(a.size(), 36u);
  EXPECT_NE(a, b);
  // Separate directories, so equal ids can come from the shared seed alone and not from something
  // the earlier run saved.
  EXPECT_EQ(session({"--seed", "5"}, "c"), session({"--seed", "5"}, "d"));
}

TEST_F(WholeGameTest, AReplayOfAnOfflineRunReproducesLinesProgressAndQueue) {
  const std::string recording = (dir / "run.rec").string();
  GameRun recorded = Run({"--offline", "--levels", "2", "--record", recording}, "recorded");
  ASSERT_EQ(recorded.exitCode, 0);
  // A data directory of its own lets the replay start without progress, as the recorded run did.
  // In the directory of the recorded run it would carry on after level 2 and not meet the same
  // levels.
  GameRun replayed = Run({"--offline", "--levels", "2", "--replay", recording}, "replayed");
  EXPECT_EQ(replayed.lines, recorded.lines);
  EXPECT_EQ(replayed.progress, recorded.progress);
  EXPECT_EQ(replayed.tracking, recorded.tracking);  // a recording keeps its seed, session ids included
  // Shows that the queue really holds level events, so the match above is not one between two
  // empty files.
  EXPECT_NE(recorded.tracking.find("completed_level_2"), std::string::npos);
  EXPECT_EQ(replayed.exitCode, 0);
}

TEST_F(WholeGameTest, OnlineTheServiceGetsTheLevelEventsOfEveryLevel) {
  testsupport::PublisherService service;
  ASSERT_TRUE(service.Start());
  service.SetPlayerId("AUTOPLAYER");
  service.SetDocument("doc/config.json",
                      R"({"cfgId":"cfg-auto","levelsData":["CleanToilet_1","CleanToilet_2","PoopFall_1"],)"
                      R"("adsFrequencyDef":{"Interstitial":90,"RetryTime":2,"WaitingTime":2,"NumOfRetry":2}})");
  // The game is led to its configuration in two steps: the locator message carries the address of
  // the document, and the document names the levels. Both are in place before the run starts, and
  // the three names there are why three lines are expected.
  service.SetLocatorMessage(service.DocumentUrl("doc/config.json"));
  std::string settings = (dir / "settings.json").string();
  // The temporary stream closes the file at the end of this statement, before Run passes its path
  // on.
  std::ofstream(settings) << service.SettingsMembers().dump();
  GameRun r = Run({"--settings", settings}, "online", true);
  ASSERT_EQ(r.lines.size(), 3u) << testing::PrintToString(r.lines);
  EXPECT_EQ(r.exitCode, 0);
  std::string sent;
  // All batches are joined into one text, so the checks below ask whether an event arrived, not in
  // which batch or order.
  for (const auto& batch : service.Batches()) sent += batch.dump();
  const char* names[] = {"CleanToilet_1", "CleanToilet_2", "PoopFall_1"};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NE(sent.find("level_attempts_" + std::to_string(k)), std::string::npos) << k << sent;
    EXPECT_NE(sent.find("completed_level_" + std::to_string(k)), std::string::npos) << k << sent;
    EXPECT_NE(sent.find(names[k - 1]), std::string::npos);
  }
  // Reachability is a static of the platform and outlives the world, so it is set to reachable for
  // the tests that follow.
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
}

TEST_F(WholeGameTest, ASlowPlayerIdKeepsTheGameClockHonest) {
  testsupport::PublisherService service;
  ASSERT_TRUE(service.Start());
  service.SetPlayerId("AUTOPLAYER");
  service.SetFault("POST", testsupport::PublisherService::PLAYER_AUTH,
                   {testsupport::RouteFault::STALL, 0, std::chrono::milliseconds(2000)});
  service.SetDocument("doc/config.json", R"({"cfgId":"cfg-auto","levelsData":["CleanToilet_1"]})");
  service.SetLocatorMessage(service.DocumentUrl("doc/config.json"));
  std::string settings = (dir / "settings.json").string();
  std::ofstream(settings) << service.SettingsMembers().dump();
  // Without pacing, each frame would add a full step to the game clock while just 200 microseconds
  // pass. A 2 s answer could then span up to 10000 frames, which at 1/60 s each is about 167 s.
  paced = true;
  GameRun r = Run({"--settings", settings}, "slowid", true);
  ASSERT_EQ(r.lines.size(), 1u) << testing::PrintToString(r.lines);
  EXPECT_EQ(r.exitCode, 0);
  // The loading time the service hears of is the one a player waited: the 2 s answer, not minutes.
  double loading = -1;
  // The value is sent as text, hence the stod. If no loading_end event arrives, loading stays at
  // -1 and the lower bound below fails.
  for (const auto& batch : service.Batches())
    for (const auto& event : batch["subMessages"])
      if (event["eventName"] == "loading_end") loading = std::stod(event["value"].get<std::string>());
  EXPECT_GE(loading, 2.0);
  EXPECT_LT(loading, 20.0);
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
}

TEST_F(WholeGameTest, TheUpdatePromptOverTheFirstLevelIsAnsweredLater) {
  testsupport::PublisherService service;
  ASSERT_TRUE(service.Start());
  service.SetPlayerId("AUTOPLAYER");
  service.SetDocument("doc/config.json", R"({"cfgId":"cfg-auto","levelsData":["CleanToilet_1","PoopFall_1"]})");
  service.SetLocatorMessage(service.DocumentUrl("doc/config.json"));
  // The store has a build above ours: the game view offers the update over the first level.
  service.AddRoute("POST", "rc/build",
                   [](const testsupport::RecordedRequest&) { return testsupport::HttpReply{200, R"({"message":"999"})"}; });
  std::string settings = (dir / "settings.json").string();
  std::ofstream(settings) << service.SettingsMembers().dump();
  GameRun r = Run({"--settings", settings}, "update", true);
  // One request for the whole run: the second level does not ask for the build again.
  EXPECT_EQ(service.Requests("rc/build").size(), 1u);
  ASSERT_EQ(r.lines.size(), 2u) << testing::PrintToString(r.lines);
  EXPECT_EQ(r.exitCode, 0);
  // Two finished levels alone would also fit a run in which no prompt came up, so the log has to
  // show the answer.
  EXPECT_TRUE(log.Contains("Autoplay: answered \"Later\" on Update")) << "the prompt was never shown";
  Brivolt::SDK::DevicePlatform::SetNetworkReachable(true);
}

}  // namespace
