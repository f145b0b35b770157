// The water hose: turns towards the aiming point; while active its stream reaches the target,
// with the water texture repeating along the stream's length and scrolling.
#pragma once

#include "games/CleanToiletGame/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace CleanToiletGame {

class Hose : public GameItem {
 public:
  float waterSpeed = 2.0f;    // texture offset units per second
  float waterUVScale = 1.0f;  // texture repeats per world unit of stream
  float curWaterVOffset = 0.0f;
  engine::Ref<engine::Transform> hole;
  engine::Ref<engine::GameObject> stream;
  engine::Ref<engine::GameObject> splash;
  engine::Ref<engine::GameObject> objLine;  // optional: shown while no water flows
  bool isActive = false;

  void SetActive(bool value);
  void SetTarget(engine::Vector3 p);
  void SetDirection(engine::Vector3 p);

  void OnCreated() override;
  void BeginGame() override;
  void UpdateGame(float dt) override;

 private:
  engine::Transform* streamTransform() const;
  engine::Material* streamMaterial = nullptr;
  engine::Ref<engine::Transform> tfStream, tfSplash;
};

}  // namespace CleanToiletGame
