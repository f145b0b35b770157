// What falls from the chute: every thing carries a DropItem; dirty ones also a PoopItem, which
// splashes when the hand lets it go.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class GameObject;
}

namespace CatchThemGame {

class DropItem : public engine::Behaviour, public engine::CollisionReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

class PoopItem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> objSplash;
  engine::Ref<engine::GameObject> objDisplay;

  void OnStartColor();
};

// The templates "CatchThem/<name>" the levels drop ("Paper", "Soap", "Duck", "Roll", "Poop",
// "Germ") and the mess "CatchThem/Mess".
void RegisterDropTemplates();

}  // namespace CatchThemGame
