/*
 * Gives the maze pieces their behaviour: the car turns towards its target heading and spins its
 * wheels, a strip grows through its cell, and floor cells and items react once. Car::Update does
 * not move the car; its place changes through the position setters.
 */
#include "games/Amaze/Pieces.h"

#include <cmath>

#include "framework/game/HapticFeedback.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/Renderer.h"

namespace Amaze {

using engine::Vector3;

// Sets both angles, so the car faces dir at once instead of turning to it.
void Car::SetGridPosition(int x, int y, int dir) {
  SetPosition(x + 0.5f, y + 0.5f);
  angle = targetAngle = dir * 90.0f;
  ApplyHeading();
}

void Car::SetPosition(float x, float z) { transform->SetLocalPosition({x, transform->localPosition().y, z}); }

void Car::ApplyHeading() { transform->SetLocalEulerAngles({0, angle, 0}); }

void Car::Update() {
  const float dt = engine::Time::deltaTime();
  // Takes the shorter way round: from 270 to 0 the difference -270 becomes +90. The last step
  // lands exactly on targetAngle, which prevents overshoot.
  float delta = std::fmod(targetAngle - angle, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  const float step = dt * rotateSpeed;
  angle = std::fabs(delta) <= step ? targetAngle : angle + (delta > 0 ? step : -step);
  ApplyHeading();
  if (!isRunning) return;
  for (auto& w : wheels)
    if (engine::Transform* t = w.Get()) t->Rotate(Vector3::right(), dt * wheelRotateSpeed, engine::Space::SELF);
}

void FillBlock::SetDirection(int d) { transform->SetLocalEulerAngles({0, d * 90.0f, 0}); }

void FillBlock::SetPosition(int x, int y) { transform->SetLocalPosition({x + 0.5f, transform->localPosition().y, y + 0.5f}); }

// At v = 0.5 the strip is half a cell deep with its centre at -0.25, so it covers -0.5 to 0.
void FillBlock::SetFillProgress(float v) {
  progress = v;
  engine::Transform* t = fillDisplay.Get();
  if (!t) return;
  Vector3 s = t->localScale(), p = t->localPosition();
  // Grows from the cell's rear edge forward; a zero depth is kept just above nothing to stay a valid scale.
  t->SetLocalScale({s.x, s.y, engine::Mathf::Max(v, 0.001f)});
  t->SetLocalPosition({p.x, p.y, v * 0.5f - 0.5f});
}

void FillBlock::SetColor(engine::Color c) {
  if (engine::Renderer* r = fillRenderer.Get())
    if (engine::Material* m = r->material()) m->SetColor(c);
}

// Repeated calls do nothing, so a cell gives one haptic pulse.
void FloorBlock::OnColorMe() {
  if (isColor) return;
  isColor = true;
  if (engine::GameObject* dirt = objPoop.Get()) dirt->SetActive(false);
  ::BaseGame::HapticFeedback::Generate(::BaseGame::UIFeedbackType::ImpactMedium);
}

// The flag is set before Destroy, so another contact has no effect.
void BlockItem::OnTriggerEnter(engine::Collider& other) {
  if (hasEnded || !other.gameObject->CompareTag("Player")) return;
  hasEnded = true;
  engine::Object::Destroy(gameObject);
}

}  // namespace Amaze
