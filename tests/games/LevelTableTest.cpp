// Every registered level scene, one row each: its tunables file exists and parses, its content
// is accepted, it has a bot, the bot wins it headless (or, for a level with no end of its own,
// leaves it by the skip), and it is in the packaged configuration's list (the sample excepted).
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "GamesFixture.h"
#include "games/common/BotRunner.h"
#include "games/common/LevelBot.h"
#include "games/common/LevelTunables.h"
#include "platform/store/Files.h"

namespace {

constexpr int FRAME_LIMIT = 20000;  // 333 s at 60 frames a second

std::vector<std::string> RegisteredScenes() {
  LooGames::RegisterLevels();
  return LooGames::LevelSceneNames();
}

std::vector<std::string> PackagedLevelList() {
  const auto text = engine::store::ReadFileText(std::string(LOOLEVELS_CONTENT_DIR) + "/Config/data.json");
  const nlohmann::json doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
  std::vector<std::string> names;
  if (doc.is_object() && doc.contains("levelsData") && doc["levelsData"].is_array())
    for (const auto& n : doc["levelsData"])
      if (n.is_string()) names.push_back(n.get<std::string>());
  return names;
}

// The keys of the English language file (the language file test holds the others to it).
std::set<std::string> EnglishKeys() {
  const auto text = engine::store::ReadFileText(std::string(LOOLEVELS_CONTENT_DIR) + "/Localizations/EN.txt");
  std::set<std::string> keys;
  std::istringstream lines(text.value_or(""));
  for (std::string line; std::getline(lines, line);)
    if (auto bar = line.find('|'); bar != std::string::npos) keys.insert(line.substr(0, bar));
  return keys;
}

class LevelTable : public games_test::GamesTest, public testing::WithParamInterface<std::string> {};

TEST_P(LevelTable, TunablesBotAndPlayOrder) {
  const std::string scene = GetParam();
  const LooGames::MiniGame* game = LooGames::MiniGameOfScene(scene);
  ASSERT_NE(game, nullptr);

  std::string error;
  EXPECT_TRUE(LooGames::LevelTunables::Read(scene, error).has_value()) << error;

  EXPECT_NE(LooGames::MakeBot(scene), nullptr) << "no bot plays " << scene;

  const std::vector<std::string> order = PackagedLevelList();
  const bool listed = std::find(order.begin(), order.end(), scene) != order.end();
  if (!game->sample) {
    std::string upper = scene;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::set<std::string> keys = EnglishKeys();
    // The scene's own key is the game view's opening line: without it the bubble shows the bare key.
    for (const std::string& key : {upper, "HINT_" + upper, "END_" + upper})
      EXPECT_TRUE(keys.count(key)) << "no " << key << " in content/Localizations/EN.txt";
  }
  EXPECT_EQ(listed, !game->sample) << (game->sample ? "the sample is never in the play order"
                                                    : "not in content/Config/data.json's levelsData");

  LooGames::LevelTunables::ClearRejections();
  const LooGames::BotRunResult run = LooGames::RunLevelWithBot(*tw, scene, FRAME_LIMIT);
  EXPECT_TRUE(LooGames::LevelTunables::Rejections().empty()) << LooGames::LevelTunables::Rejections().front();
  if (game->leftBySkip) {
    EXPECT_TRUE(run.skipped) << scene << ": the bot never asked for the skip within " << run.frames << " frames";
    EXPECT_FALSE(run.ended && run.won) << scene << " has no end of its own, yet it was won";
  } else {
    EXPECT_TRUE(run.ended) << scene << " did not end within " << FRAME_LIMIT << " frames";
    EXPECT_TRUE(run.won) << scene << " was lost by its bot after " << run.frames << " frames";
  }
}

INSTANTIATE_TEST_SUITE_P(Registered, LevelTable, testing::ValuesIn(RegisteredScenes()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
