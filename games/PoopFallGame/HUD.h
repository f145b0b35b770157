// The heads-up view of the catch game ("UI/HUD/PoopPull"): a tutorial hint hidden at the first
// press. The view stack pushes it on the foreground layer; until that exists the level's
// ViewHooks make it directly.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace PoopFallGame {

class HUD : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Tuto;

  void HideTutorial();
};

// Registers the "UI/HUD/PoopPull" template.
void RegisterHudTemplate();

}  // namespace PoopFallGame
