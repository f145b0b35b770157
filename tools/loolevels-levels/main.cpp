// loolevels-levels OUT_DIR [SCENE[@FRAME] ...]: plays each level scene offscreen with its bot
// and writes OUT_DIR/<scene>.png at the given frame (mid-play; 150 by default). Without scene
// names every registered level is shot. Exit 1 when a picture could not be made.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "games/common/BotRunner.h"
#include "games/common/LevelRegistry.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/store/Paths.h"

// Shoots the listed scenes one after another, each in a fresh TestWorld that gets an event system
// and a render system before a bot plays the scene in it. The asset directory, the offscreen run
// mode and the level registry are set once, ahead of the first world. A picture that cannot be
// written is counted and the run goes on, while a missing GL context ends it at once.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: loolevels-levels OUT_DIR [SCENE[@FRAME] ...]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  if (std::getenv("LOOLEVELS_ASSETS"))
    engine::store::SetAssetDirectory(std::getenv("LOOLEVELS_ASSETS"));
  else
    engine::store::SetAssetDirectory(LOOLEVELS_SOURCE_CONTENT_DIR);
  engine::Application::SetRunMode(engine::RunMode::OFFSCREEN);
  LooGames::RegisterLevels();
  std::vector<std::pair<std::string, int>> shots;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    int frame = 150;
    // "Name@90" becomes scene "Name" at frame 90; a name without the sign keeps 150. Text after
    // the sign that is not a number gives 0.
    if (auto at = a.find('@'); at != std::string::npos) {
      frame = std::atoi(a.c_str() + at + 1);
      a = a.substr(0, at);
    }
    shots.push_back({a, frame});
  }
  if (shots.empty())
    for (const std::string& n : LooGames::LevelSceneNames()) shots.push_back({n, 150});
  int failures = 0;
  for (const auto& [scene, frame] : shots) {
    engine::TestWorld tw;
    tw.world().AddSystem<engine::EventSystem>();
    engine::RenderSettingsOptions settings;
    auto* render = tw.world().AddSystem<engine::RenderSystem>(settings);
    if (!render->ok()) {
      std::fprintf(stderr, "loolevels-levels: no GL context\n");
      return 1;
    }
    bool shot = false;
    const std::string path = (out / (scene + ".png")).string();
    const int at = frame;
    // The run may last one frame beyond the wanted one. For frame 150 the limit is 151 and the
    // callback shoots when f is 149.
    auto r = LooGames::RunLevelWithBot(tw, scene, at + 1, [&](int f) {
      if (f + 1 == at) shot = render->WriteScreenshot(path);
    });
    // This is also a second try when the write inside the callback failed.
    if (!shot) shot = render->WriteScreenshot(path);  // the level ended first: its last frame
    std::printf("%s: frame %d, score %d%s -> %s\n", scene.c_str(), r.frames, r.score, r.won ? " (won)" : "",
                shot ? path.c_str() : "FAILED");
    failures += !shot;
  }
  return failures ? 1 : 0;
}
