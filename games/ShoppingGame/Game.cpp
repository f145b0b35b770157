/*
 * Runs the game from three sides: touches start it and swing the cart, the frame update carries
 * the rig and the aisle forward, and the cart reports points and shakes. Two running counters,
 * total and totalObstacle, hold the next depth slot for rolls and obstacles, so a recycled object
 * takes the slot after the last one given out. tfTP and the spacing fields must be set before
 * anything is placed.
 */
#include "games/ShoppingGame/Game.h"

#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/Emoji.h"
#include "framework/game/HapticFeedback.h"
#include "games/ShoppingGame/ToiletPaperItem.h"
#include "platform/engine/Random.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/sound/SoundSystem.h"

namespace ShoppingGame {

using engine::GameObject;
using engine::Vector3;

namespace {
// Both placing paths call this, so nothing goes back on the shelf with a Rigidbody that could move
// it.
void RemoveBody(GameObject* go) {
  if (auto* body = go->GetComponent<engine::Rigidbody>()) engine::Object::Destroy(body);
}
}  // namespace

void Game::CreateRolls() {
  for (int i = 0; i < maxNumber; ++i) {
    GameObject* go = engine::Templates::Instantiate(rollTemplate, tfTP.Get());
    auto* roll = go ? go->GetComponent<ToiletPaperItem>() : nullptr;
    // Stops at the first bad copy, since the others would come from the same template.
    if (!roll) {
      engine::Log::Error("ShoppingGame: roll template '" + rollTemplate + "' has no ToiletPaperItem");
      if (go) engine::Object::Destroy(go);
      return;
    }
    roll->_game = this;
    roll->currentTag = go->tag();
    PlaceRoll(go, dtalZ / 3.0f);
  }
}

void Game::BeginGame(bool isRefresh) {
  Base::BeginGame(isRefresh);
  // The rig stands still until the first press sets this.
  isStart = false;
  _isHold = false;
}

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  if (!isStart) return;
  engine::Transform* rig = objMoving.Get();
  if (!rig) return;
  rig->Translate(Vector3(0, 0, speed * dt), engine::Space::WORLD);
  engine::Transform* a = objEnv1.Get();
  engine::Transform* b = objEnv2.Get();
  if (!a || !b) return;
  const float z = rig->position().z;
  if (z > a->localPosition().z + SEGMENT_SWAP_AHEAD || z > b->localPosition().z + SEGMENT_SWAP_AHEAD) {
    // The segment behind goes to the far end of the other one.
    engine::Transform* behind = a->localPosition().z < b->localPosition().z ? a : b;
    engine::Transform* ahead = behind == a ? b : a;
    behind->SetLocalPosition({0, 0, ahead->localPosition().z + SEGMENT_LENGTH});
  }
}

void Game::SetIsHold(bool hold) {
  if (hold == _isHold) return;
  _isHold = hold;
  engine::Transform* cart = objShopping.Get();
  if (!cart) return;
  // Without this, a quick press and release would leave two tweens pulling x in opposite
  // directions.
  engine::Tweens::Kill(cart);
  engine::Tweens::LocalMoveX(cart, hold ? -1.0f : 1.0f, SWING_SECONDS);
}

void Game::OnTouchDown() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  if (!isStart) {
    isStart = true;
    if (GameObject* tut = objTut.Get()) tut->SetActive(false);
  }
  SetIsHold(true);
  IsWillHaptic = true;
}

void Game::OnTouchUp() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  SetIsHold(false);
  IsWillHaptic = false;
}

void Game::OnScore(int points) {
  // A roll's flight can end after the level did.
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  _score += points;
  // Listeners get the raw points, before the clamp: at a score of 3 a miss raises -5 and leaves 0.
  if (ScoreEvent) ScoreEvent->Raise(points);
  if (_score < 0) _score = 0;
  // Strictly above, so a goal of 20 is won by the 21st point. The win skips the sound and the
  // speed-up below.
  if (_score > CompleteScore) {
    SetWin();
    return;
  }
  SoundSystem* sound = SoundSystem::Instance();
  if (points <= 0) {
    if (sound) sound->PlayRandomSFX(SoundIDs::SFX_DUCK_HIT_2, SoundIDs::SFX_DUCK_HIT_3);
  } else {
    if (sound) sound->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
    // The test comes before the step, so with a limit of 16 the speed climbs from 10 to 16.5.
    if (speed <= maxSpeed) speed += 0.5f;
  }
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactMedium);
}

void Game::OnShake() {
  if (Brivolt::CameraShake* shake = _shake.Get()) shake->Shake(0.5f);
  if (SoundSystem* sound = SoundSystem::Instance())
    sound->PlayRandomSFX(SoundIDs::SFX_IMPACT_HARD_1, SoundIDs::SFX_IMPACT_HARD_3);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactHeavy);
  if (Brivolt::Emoji* e = _emoji.Get()) e->OnRandomAngry();
}

void Game::PlaceRoll(GameObject* roll, float spread) {
  if (!roll) return;
  roll->transform->SetParent(tfTP.Get(), false);
  roll->transform->SetLocalEulerAngles({0, 0, 0});
  RemoveBody(roll);
  // Shelf height and depth go together: higher rolls sit further left.
  const int a = engine::Random::Range(0, 3);
  const float r = engine::Random::Range(-spread, spread);
  // With total 3, dtalZ 2, startZ 5 and a = 1 the roll stands at (-4, 1, 11 + r).
  roll->transform->SetLocalPosition({-3.0f - a, static_cast<float>(a), total * dtalZ + r + startZ});
  total += 1;
}

void Game::AddBackItem(GameObject* roll) {
  // Half a spacing where CreateRolls uses a third: the first rolls keep at least dtalZ / 3 of
  // depth between neighbours, recycled ones may end up side by side.
  PlaceRoll(roll, dtalZ / 2.0f);
  if (auto* item = roll ? roll->GetComponent<ToiletPaperItem>() : nullptr) item->OnShelf();
}

void Game::AddBackObstacle(GameObject* obstacle) {
  if (!obstacle) return;
  obstacle->transform->SetParent(tfTP.Get(), false);
  // Undoes the "Bob" tag left by a hit, so the cart can hit it again.
  obstacle->SetTag("Obstacle");
  RemoveBody(obstacle);
  Vector3 p = obstacle->transform->localPosition();
  // x and y are kept, so the obstacle stays on its tier. The count starts at 1, so by default the
  // first one stands at 10 * 1 + 26 = 36, give or take 2.
  p.z = dtalZObjstacle * totalObstacle + engine::Random::Range(-2.0f, 2.0f) + startZObstacle;
  obstacle->transform->SetLocalPosition(p);
  totalObstacle += 1;
}

}  // namespace ShoppingGame
