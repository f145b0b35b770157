// The falling-poop catch level scenes: "PoopFall_1..3", tunables from content/levels/<scene>.json.
#pragma once

#include <string>
#include <vector>

namespace PoopFallGame {

// Registers the scenes, the "UI/HUD/PoopPull" view template, the item templates and the bot;
// returns the scene names.
std::vector<std::string> RegisterLevels();
void BuildLevel(const std::string& sceneName);

}  // namespace PoopFallGame
