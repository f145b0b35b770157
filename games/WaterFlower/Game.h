// The sand-and-water controller: the player drags through the sand to dig channels and the drops
// flow down them. Water at the goal wins; fire at the goal loses; fire meeting water puts that
// water out; water caught by an obstacle costs a chance. The level is lost when the chances or
// the water run out (counted the moment it happens, unless the ending has already begun: the
// first outcome stands).
//
// Begin -> set-up (count the drops, dig the pre-dug holes, show the water; about 1 s) -> play
// (dig in the physics step) -> ending (first drop at the goal, 1 s) -> won or lost.
#pragma once

#include <memory>
#include <vector>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/WaterFlower/GameItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/sequence/Coroutine.h"
#include "platform/render/scene/Material.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace WaterFlower {

class SandItem;
class WinPos;

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;

  static constexpr float SET_UP_WAIT = 0.5f;
  static constexpr float END_WAIT = 1.0f;

  engine::MaterialPtr waterMaterial;
  engine::Ref<engine::Transform> tfWater;  // parent of the drops
  engine::Ref<engine::GameObject> objTut;
  engine::Ref<engine::Camera> _cam;
  std::vector<engine::Ref<SandItem>> Sands;
  engine::Ref<engine::GameObject> objWaters;  // the visible water, shown after set-up
  engine::Ref<WinPos> winPos;
  engine::Ref<engine::Transform> tfIttems;  // parent of the pre-dug holes
  engine::Ref<engine::ParticleSystem> PS_sand;
  engine::Ref<engine::GameObject> S_dig_sand, objCameras;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;

  float R = 0.2f;  // dig radius
  int waterNumber = 0, fireNumber = 0;
  int winChange = 0;  // chances left
  bool isWillWin = false;
  bool isHold = false;
  bool isMouseStart = false;
  engine::Vector3 oldXY;

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;
  void FixedUpdateGame(float dt) override;
  // The level's input surface: finger down on the play area, and up.
  void OnClick();
  void OnClickDone();
  void OnWaterStuck();
  // A fire drop put out a water drop.
  void OnWaterDestroy();
  // A water drop left play without reaching the goal: lost when none is left.
  void OnWaterGone();
  void OnWillWin();
  void OnWillLose();
  engine::MaterialPtr GetMaterialSelectBall() const { return waterMaterial; }

  bool IsSetUp() const { return setUp; }
  int LiveWaterCount() const;
  // Where a screen point meets the digging plane, snapped to the 0.001 grid; false when the
  // camera looks along the plane.
  bool DigPoint(engine::Vector2 screen, engine::Vector3& out) const;

 private:
  engine::Coroutine SetUp();
  engine::Coroutine Ending(bool win);
  void CheckWaterLeft();
  void Dig(engine::Vector3 p);

  bool setUp = false;
  bool strokeSounded = false;
};

}  // namespace WaterFlower
