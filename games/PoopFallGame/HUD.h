// The heads-up view of the catch game ("UI/HUD/PoopPull"): a tutorial hint hidden at the first
// press. The view stack pushes it on the foreground layer over the game view (the level's
// ViewHooks make it directly when no view stack is installed) and the level pops it at its end.
#pragma once

#include <functional>
#include <string>

#include "framework/views/UIView.h"
#include "platform/engine/object/Ref.h"

namespace PoopFallGame {

class HUD : public UIView {
 public:
  engine::Ref<engine::GameObject> Tuto;

  void HideTutorial();
};

// Registers the "UI/HUD/PoopPull" template.
void RegisterHudTemplate();

}  // namespace PoopFallGame
