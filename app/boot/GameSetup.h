#pragma once
// Everything the game registers and installs before its first scene loads: the settings, the
// view templates, the level scenes, the first scene "Boot" with the persistent services, and the
// stand-ins of the outside services. main calls RegisterGame once, before the run loop.
namespace engine {
struct Options;
class World;
}  // namespace engine

namespace Brivolt {

inline constexpr const char* FIRST_SCENE = "Boot";

// False (with the reason on stderr) when the settings could not be read: start-up must stop.
bool RegisterGame(engine::World& world, const engine::Options& options);

// Builds the first scene's objects (also used by tests that boot in a test world).
void BuildFirstScene();

}  // namespace Brivolt
