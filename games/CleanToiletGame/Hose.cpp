#include "games/CleanToiletGame/Hose.h"

#include "platform/engine/math/Vector4.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Renderer.h"

namespace CleanToiletGame {

using engine::Vector3;

engine::Transform* Hose::streamTransform() const { return tfStream.Get(); }

void Hose::OnCreated() {
  if (stream) {
    tfStream = stream->transform;
    if (auto* r = stream->GetComponentInChildren<engine::Renderer>(true)) streamMaterial = r->material();
  }
  if (splash) tfSplash = splash->transform;
}

void Hose::BeginGame() {
  GameItem::BeginGame();
  curWaterVOffset = 0.0f;
  isActive = false;
}

void Hose::UpdateGame(float dt) {
  curWaterVOffset -= waterSpeed * dt;
  while (curWaterVOffset < 0.0f) curWaterVOffset += 1.0f;
}

void Hose::SetActive(bool value) {
  if (isActive == value) return;
  isActive = value;
  if (stream) stream->SetActive(value);
  if (splash) splash->SetActive(value);
  if (objLine) objLine->SetActive(!value);
}

void Hose::SetDirection(Vector3 p) {
  Vector3 dir = (p - transform->position()).normalized();
  if (dir.sqrMagnitude() > 0) transform->SetRotation(engine::Quaternion::LookRotation(dir, Vector3::up()));
}

void Hose::SetTarget(Vector3 p) {
  SetDirection(p);
  float d = Vector3::Distance(p, hole ? hole->position() : transform->position());
  if (tfStream) tfStream->SetLocalScale({1, 1, d});
  if (tfSplash) tfSplash->SetPosition(p);
  if (streamMaterial)
    streamMaterial->SetVector("_MainTex_ST", engine::Vector4(1, d * waterUVScale, 0, curWaterVOffset));
}

}  // namespace CleanToiletGame
