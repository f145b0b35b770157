/*
 * Turns physics hits into pointer results, for direct callers and for the callback that OnEnable
 * registers with the event system. Both paths end in the ray overload, which uses m_Hits as its
 * working list and copies it to m_cacheHits only after a hit. GetHitTexCoord reads that copy, so
 * it does not depend on the latest cast having met something.
 */
#include "framework/behaviours/MyPhysicsRaycaster.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/EventSystem.h"

namespace Brivolt {

engine::Camera* MyPhysicsRaycaster::eventCamera() const {
  if (engine::Camera* own = GetComponent<engine::Camera>()) return own;
  return engine::Camera::main();
}

void MyPhysicsRaycaster::Raycast(engine::Vector2 screenPosition, std::vector<RaycastResult>& resultAppendList) {
  engine::Camera* cam = eventCamera();
  if (!cam) return;
  engine::Ray ray = cam->ScreenPointToRay(screenPosition);
  Raycast(ray, cam->farClipPlane - cam->nearClipPlane, screenPosition, resultAppendList);
}

void MyPhysicsRaycaster::Raycast(const engine::Ray& ray, float maxDistance, engine::Vector2 screenPosition,
                                 std::vector<RaycastResult>& resultAppendList) {
  int count;
  if (maxRayIntersections > 0) {
    m_Hits.resize(static_cast<size_t>(maxRayIntersections));
    count = engine::Physics::RaycastNonAlloc(ray, m_Hits, maxDistance, eventMask);
    // Shrinks the buffer to the hits found, so the sort, the loop and the cached copy see no
    // unused slots: with a limit of 8 and 3 hits the size goes from 8 to 3.
    m_Hits.resize(static_cast<size_t>(count));
  } else {
    m_Hits = engine::Physics::RaycastAll(ray, maxDistance, eventMask);
    count = static_cast<int>(m_Hits.size());
  }
  // Leaving before the copy at the end is what keeps the earlier hits in m_cacheHits.
  if (count == 0) return;
  if (count > 1)
    std::stable_sort(m_Hits.begin(), m_Hits.end(),
                     [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
  for (const engine::RaycastHit& hit : m_Hits) {
    RaycastResult r;
    r.gameObject = hit.gameObject();
    r.module = this;
    r.distance = hit.distance;
    // Counts on from entries already in the caller's list: with two present, the first hit here
    // gets index 2.
    r.index = static_cast<int>(resultAppendList.size());
    r.worldPosition = hit.point;
    r.worldNormal = hit.normal;
    r.screenPosition = screenPosition;
    resultAppendList.push_back(r);
  }
  m_cacheHits = m_Hits;
}

engine::Vector2 MyPhysicsRaycaster::GetHitTexCoord() const {
  return m_cacheHits.empty() ? engine::Vector2() : m_cacheHits.front().textureCoord;
}

void MyPhysicsRaycaster::OnEnable() {
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) return;
  // The callback holds a Ref rather than the raw pointer, so it can test for a missing raycaster
  // before using it.
  engine::Ref<MyPhysicsRaycaster> self = this;
  raycasterId = es->AddRaycaster([self](const engine::Ray& ray, uint32_t layerMask, engine::WorldHit& out) {
    MyPhysicsRaycaster* caster = self.Get();
    if (!caster) return false;
    engine::Camera* cam = caster->eventCamera();
    float maxDistance = cam ? cam->farClipPlane - cam->nearClipPlane : engine::Physics::INFINITE_DISTANCE;
    std::vector<RaycastResult> results;
    const uint32_t mask = caster->eventMask;
    // Raycast reads the member mask, so it is narrowed for this one cast and put back straight
    // after; an exit between the two would leave layers switched off.
    caster->eventMask &= layerMask;
    caster->Raycast(ray, maxDistance, {}, results);
    caster->eventMask = mask;
    if (results.empty() || !results.front().gameObject) return false;
    out.object = results.front().gameObject.Get();
    out.point = results.front().worldPosition;
    out.normal = results.front().worldNormal;
    out.distance = results.front().distance;
    return true;
  });
}

void MyPhysicsRaycaster::OnDisable() {
  // An id of 0 means nothing is registered, as when OnEnable found no event system.
  if (raycasterId == 0) return;
  if (engine::EventSystem* es = engine::EventSystem::current()) es->RemoveRaycaster(raycasterId);
  raycasterId = 0;
}

}  // namespace Brivolt
