// The seven repair levels' controllers: each starts its own win or lose sequence (only once an
// item was chosen) and calls the shared step at its set moment.
#pragma once

#include "games/FixItGame/Game.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Material.h"

namespace engine {
class Renderer;
class Rigidbody;
}  // namespace engine

namespace FixItGame {

// Winning cleans the unit and lets Bob dance; losing lets the drop fall.
class AirConditionerGame : public Game {
 public:
  // Kinematic from the start; Lose makes it dynamic so that it falls.
  engine::Ref<engine::Rigidbody> _dropAir;
  // _animBobWin starts disabled and plays when Win enables it; the other two are driven by
  // triggers.
  engine::Ref<engine::Animator> _animBobWin, _animDrop, _animBob;
  engine::TexturePtr correctTexture;
  engine::Ref<engine::Renderer> _airRender;
  // Not owned: it comes from _airRender, in Awake or else in Win, and stays null until one of them
  // finds the renderer.
  engine::Material* _airMat = nullptr;  // the unit's own material copy
  // Called from Game::OnClickButton; it only starts the sequence, and the shared step follows
  // later from inside it.
  void OnWillWin() override;
  void OnWillLose() override;

 protected:
  void Awake() override;

 private:
  // Each sequence ends the level itself, through SetWin or SetLose as its last step.
  engine::Coroutine Win();
  engine::Coroutine Lose();
};

class ElectricGame : public Game {
 public:
  // Triggered in Lose when the chosen item arrives.
  engine::Ref<engine::Animator> _loseAnim;
  void OnWillWin() override;
  void OnWillLose() override;

 private:
  engine::Coroutine Win();
  engine::Coroutine Lose();
};

class FireGame : public Game {
 public:
  // Outlasts the shared winning step; Win hides it separately.
  engine::Ref<engine::GameObject> objFire;
  void OnWillWin() override;
  void OnWillLose() override;

 private:
  engine::Coroutine Win();
  engine::Coroutine Lose();
};

class OvenGame : public Game {
 public:
  // BuildOven creates all three disabled, so each has to be enabled before it can play.
  engine::Ref<engine::Animator> _winloseAnim, _OvenOpen, _duckAnim;
  void OnWillWin() override;
  void OnWillLose() override;

 private:
  engine::Coroutine Win();
  engine::Coroutine Lose();
};

class ScreenGame : public Game {
 public:
  engine::Ref<engine::Renderer> screenRenderer;
  // Both are made while the level is built, so showing a result only swaps the screen's texture.
  engine::TexturePtr winTexture, loseTexture;
  engine::Ref<engine::Animator> _animScreen, _winAnimFace;
  engine::Ref<engine::GameObject> objPC;
  engine::Material* material = nullptr;  // the screen's own material copy
  void OnWillWin() override;
  void OnWillLose() override;

 protected:
  void Awake() override;

 private:
  engine::Coroutine Win();
  engine::Coroutine Lose();
};

class ToiletGame : public Game {
 public:
  // Empty marker objects in the scene; only their positions matter.
  engine::Ref<engine::Transform> tfDuckPosition, tfBobPosition;
  engine::Ref<engine::Animator> _winloseAnim;
  engine::Ref<engine::GameObject> objBrown, EndItem, objWater;
  void OnWillWin() override;
  void OnWillLose() override;

 private:
  engine::Coroutine Win();
  engine::Coroutine Lose();
};

class VacuumGame : public Game {
 public:
  // The first three start inactive; objDuck is visible from the start.
  engine::Ref<engine::GameObject> objSmoke, objEplode, objFire, objDuck;
  void OnWillWin() override;
  void OnWillLose() override;

 private:
  engine::Coroutine Win();
  engine::Coroutine Lose();
};

}  // namespace FixItGame
