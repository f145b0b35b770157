/*
 * Keeps one scrolling offset and one on/off state for the stream. CacheStream has to run before
 * StretchTo, which otherwise only turns the body.
 */
#include "games/common/HoseStream.h"

#include "platform/engine/math/Vector4.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Renderer.h"

namespace LooGames {

using engine::Vector3;

void HoseStream::CacheStream() {
  if (stream) {
    tfStream = stream->transform;
    if (auto* r = stream->GetComponentInChildren<engine::Renderer>(true)) streamMaterial = r->material();
  }
  if (splash) tfSplash = splash->transform;
}

void HoseStream::ResetStream() {
  curWaterVOffset = 0.0f;
  isActive = false;
}

void HoseStream::ScrollWater(float dt) {
  // An offset of 0.01 less 0.03 becomes -0.02 and wraps to 0.98. The loop also covers a long frame
  // that takes off more than one whole unit.
  curWaterVOffset -= waterSpeed * dt;
  while (curWaterVOffset < 0.0f) curWaterVOffset += 1.0f;
}

bool HoseStream::SwitchStream(bool on) {
  if (isActive == on) return false;
  isActive = on;
  if (stream) stream->SetActive(on);
  if (splash) splash->SetActive(on);
  return true;
}

void HoseStream::TurnTowards(engine::Transform& body, Vector3 p) {
  Vector3 dir = (p - body.position()).normalized();
  // When p lies on the body there is no direction to look in, so the old rotation stays.
  if (dir.sqrMagnitude() > 0) body.SetRotation(engine::Quaternion::LookRotation(dir, Vector3::up()));
}

void HoseStream::StretchTo(engine::Transform& body, Vector3 p) {
  TurnTowards(body, p);
  float d = Vector3::Distance(p, hole ? hole->position() : body.position());
  if (tfStream) tfStream->SetLocalScale({1, 1, d});
  if (tfSplash) tfSplash->SetPosition(p);
  // The repeats grow with the length, so the texture is not stretched: 3 units at a scale of 1
  // give 3 repeats.
  if (streamMaterial)
    streamMaterial->SetVector("_MainTex_ST", engine::Vector4(1, d * waterUVScale, 0, curWaterVOffset));
}

}  // namespace LooGames
