// The stack the character rides: toilets bottom first under tfToilet, the character on top.
// Its colliders belong to the rig's body, so every contact of the stack reaches it here.
#pragma once

#include <vector>

#include "games/SurfGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace SurfGame {

class Character : public GameItem, public engine::CollisionReceiver {
 public:
  static constexpr float SLIDE_SECONDS = 0.5f;
  static constexpr float DROP_INTERVAL = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> _listToilet;  // the stack, bottom first
  engine::Ref<engine::Transform> tfToilet;                   // the stack's parent
  engine::Ref<engine::Transform> objBob;                     // the character on top
  float toiletHeight = 3.2f;
  bool isWillWin = false;  // the end zone was reached

  void BeginGame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Stacks one toilet on top: named "Toilet_<index>", placed at its height.
  void AddBlock(engine::GameObject* toilet);
  // Stacks the toilets in order, keeping their names.
  void AddBlocks(const std::vector<engine::GameObject*>& toilets);
  // Takes the first toilet of that name off the stack (left behind on the course); the rest
  // close up over 0.5 s.
  void RemoveBlock(engine::GameObject* toilet);
  void RemoveBlockAtIndex(int index);
  void UpdateCharacterHeight();
  int Count() const { return static_cast<int>(_listToilet.size()); }

 private:
  void Stack(engine::GameObject* toilet);
  void CloseUp();
  engine::Coroutine DropAll();
};

}  // namespace SurfGame
