#pragma once
// Writes the preference store when the application pauses, loses focus or asks to quit, so
// values set through OfflineData reach the disk without explicit flushes. OfflineData installs
// one in the current world on its first write.
#include "platform/engine/world/System.h"

namespace Brivolt {

class PreferenceSaver final : public engine::System {
 public:
  void OnApplicationPause(engine::World& world, bool paused) override;
  void OnApplicationFocus(engine::World& world, bool focused) override;
  void OnFrameEnd(engine::World& world) override;

  // Adds one to the current world unless it has one already.
  static void EnsureInstalled();
};

}  // namespace Brivolt
