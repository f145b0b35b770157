// The little toilet car: slides in a straight line to a destination with an ease-in-out curve
// (0.1 s per unit) and tells the game about every whole unit it crosses and where it stops.
#pragma once

#include "games/ToiletCarGame/GameItem.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Renderer;
}  // namespace engine

namespace ToiletCarGame {

class CharacterItem : public GameItem {
 public:
  static constexpr float MAX_RUN_TIME = 0.1f;

  engine::Ref<engine::Animator> animator;  // triggers "spawn", "start", "end", "finish"
  engine::Ref<engine::GameObject> display;
  engine::Ref<engine::Renderer> characterRenderer;
  engine::Vector3 lastPosition;
  engine::Vector3 destination;
  float RUN_TIME = MAX_RUN_TIME;
  float ticker = 0.1f;
  bool isRunning = false;
  bool isFinish = false;
  int jumpStep = 0;

  bool IsRunning() const { return isRunning; }
  bool IsFinish() const { return isFinish; }
  bool IsHidden() const;

  void SpawnAt(engine::Vector3 position);
  void MoveTo(engine::Vector3 target);
  void Finish();
  void SetColor(engine::Color) {}
  void UpdateGame(float dt) override;

 protected:
  void OnCreated() override { RUN_TIME = MAX_RUN_TIME; }

 private:
  void Fire(const char* trigger);
};

}  // namespace ToiletCarGame
