// What a mini-game tells the level registry about itself: its namespace, its level scenes,
// how to build one, and the bot that plays them. Each mini-game's Levels.cpp returns one of
// these from `Describe()`; games/common/LevelRegistry.cpp lists every mini-game on one line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LooGames {

class LevelBot;

struct MiniGame {
  // The mini-game's namespace, e.g. "CleanToiletGame".
  std::string name;
  // Its level scenes. Each reads its tunables from content/levels/<scene>.json, its hint from
  // "HINT_<SCENE>" and its end text from "END_<SCENE>" (scene name in upper case).
  std::vector<std::string> scenes;
  // Builds the named scene into the current world (controller, items, camera, light).
  std::function<void(const std::string& scene)> build;
  // The bot that wins these scenes through injected input.
  std::function<std::unique_ptr<LevelBot>()> bot;
  // Optional: item and heads-up templates, registered once before any scene is built.
  std::function<void()> registerTemplates;
  // A level with no end of its own is left by the skip button (its bot skips it through the
  // rewarded video); autoplay, the benchmarks and the level table count a skip as passed.
  bool leftBySkip = false;
  // The sample mini-game: registered and tested like any other, never in the play order.
  bool sample = false;
  // Its levels walk characters on a navigation mesh: a build without navigation leaves them out.
  bool needsNavigation = false;
};

// "Prefix_1" ... "Prefix_count": the usual scene names of a mini-game.
std::vector<std::string> NumberedScenes(const std::string& prefix, int count);

}  // namespace LooGames
