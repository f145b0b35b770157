// The toilet-cleaning controller: the player drags anywhere, a virtual aiming point follows the
// drag's relative motion, the hose turns to the point under it and the stream paints the item's
// dirt away. Each newly cleaned cell of the item's 10x10 grid scores one point; at CompleteScore
// a short victory sequence plays and the level is won. There is no way to lose.
//
// States: IDLE until the first press, INTRO (0.15 s light dimming), RUN (aiming and painting),
// OUTRO (input ignored, victory sequence).
#pragma once

#include <memory>

#include "framework/events/Channels.h"
#include "framework/game/Game.h"
#include "games/CleanToiletGame/GameItem.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Light;
class Material;
class Renderer;
}  // namespace engine
namespace Brivolt {
class AutoRotate;
}

namespace CleanToiletGame {

class Hose;
class MousePainter;

class Game : public BaseGame::Game<Game, GameItem> {
 public:
  using Base = ::BaseGame::Game<Game, GameItem>;

  enum class State : int { IDLE = 0, INTRO = 1, RUN = 2, OUTRO = 3 };

  static constexpr float INTRO_TIME = 0.15f;
  static constexpr float OUTRO_TIME = 0.15f;
  static constexpr float HOSE_MAX_DIST = 50.0f;
  static constexpr float MIX_ALPHA_SPEED = 0.5f;

  // Designer values.
  engine::Color lightColorDark = engine::Color(0.7f, 0.72f, 0.8f);
  float lightIntensityDark = 0.6f;
  engine::Ref<engine::Light> mainLight;
  std::shared_ptr<Brivolt::IntEvent> ScoreEvent;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::Animator> EndGameWaitAnimation;
  engine::Ref<Brivolt::AutoRotate> autoRotate;
  engine::Vector3 cameraPos;
  std::string endGameTrigger = "active";
  engine::Ref<engine::GameObject> item;
  engine::Ref<Hose> hose;
  engine::Ref<engine::GameObject> objWin;
  float mixAlphaMin = 0.1f;
  float mixAlphaMax = 0.5f;

  // Run state.
  State state = State::IDLE;
  engine::Color lightColor;
  float lightIntensity = 1.0f;
  float timer = 0.0f;
  bool isDragging = false;
  engine::Vector2 dragLastScreenPos;
  float screenWidth = 720.0f, screenHeight = 1280.0f;
  engine::Vector2 screenPos;
  std::uint32_t hitLayerMask = 0;
  engine::Material* itemMaterial = nullptr;
  engine::Ref<engine::Renderer> itemRenderer;
  engine::Ref<MousePainter> mousePainter;
  engine::Color mixColor;
  float mixAlphaScale = 0.0f;
  float mixAlpha = 0.0f;
  int mixAlphaDir = 1;
  engine::Ref<engine::AudioSource> waterAudio;

  void BeginGame(bool isRefresh) override;
  void UpdateGame(float dt) override;
  void OnScore();
  void SetState(State next);
  // The reflected glow pulse step (exposed for its tests).
  void ProcessMixAlpha(float dt);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Run();
  void StopWater();
  void ApplyLight(float t);
  engine::Coroutine Victory();
};

}  // namespace CleanToiletGame
