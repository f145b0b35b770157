// The germ finder's items: germs that die after their lethal time inside the glass, the machine
// whose bar shows the progress of the germ being examined, and a warning sign with no rules.
#pragma once

#include <vector>

#include "games/FindGermGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class Transform;
}

namespace FindGermGame {

struct VirusData {
  float timeDeath = 1.0f;  // seconds inside the glass that kill the germ
};

class GermItem : public GameItem, public engine::CollisionReceiver {
 public:
  VirusData _virus;
  engine::Ref<engine::GameObject> objExplode;
  engine::Ref<engine::Transform> display;  // the germ's picture, magnified while inside the glass
  bool isDeath = false;
  float currentTime = 0.0f;  // seconds inside so far; kept while outside

  bool GetIsCheck() const { return isCheck; }
  // Share of the lethal time spent inside, while inside; 0 outside.
  float OnGetPercent() const;

  void UpdateGame(float dt) override;
  void OnTriggerEnter(engine::Collider& other) override { Contact(other, true); }
  void OnTriggerExit(engine::Collider& other) override { Contact(other, false); }

 private:
  void Contact(engine::Collider& other, bool entering);
  bool isCheck = false;
};

class Machine : public GameItem {
 public:
  static constexpr float START_X = -2.55f;

  engine::Ref<engine::GameObject> objLoading;
  engine::Ref<engine::Transform> tfMoving;
  float startX = START_X;
  std::vector<engine::Ref<GermItem>> _germItems;

  void OnZoneEnter(engine::Collider& other);
  void OnZoneExit(engine::Collider& other);
  void UpdateGame(float dt) override;
};

// The machine's sensing zone (it rides on the rig under the glass): passes its contacts on.
class MachineZone : public engine::Behaviour, public engine::CollisionReceiver {
 public:
  engine::Ref<Machine> machine;
  void OnTriggerEnter(engine::Collider& other) override {
    if (Machine* m = machine.Get()) m->OnZoneEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    if (Machine* m = machine.Get()) m->OnZoneExit(other);
  }
};

class WarningItem : public GameItem {};

}  // namespace FindGermGame
