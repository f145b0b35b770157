/*
 * Spawns crumbs on the mesh's vertices and takes them away again under the pointer. SpawnCrumbs
 * has to run first, since it fills TouchPoints and fixes maxTouchPoints, the count that
 * percentages are measured against. PickStep then casts a ray for a press, finds the crumb's owner
 * and has it drop the crumb from its list, which drives the OnRemaining and OnClean hooks of the
 * derived class.
 */
#include "games/CrumbPickGame/CrumbSurface.h"

#include <algorithm>

#include "games/CrumbPickGame/Spawner.h"
#include "games/CrumbPickGame/TouchPoint.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "presentation/sound/SoundSystem.h"

namespace CrumbPickGame {

using engine::Input;
using engine::Vector2;

CrumbSurface* CrumbSurface::OwnerOf(engine::GameObject* crumbObject) {
  if (!crumbObject) return nullptr;
  // The crumb's own link to its spawner wins; without one the search starts at the parent.
  if (auto* point = crumbObject->GetComponent<TouchPoint>(); point && point->spawner) return point->spawner.Get();
  engine::Transform* parent = crumbObject->transform->parent();
  return parent ? parent->gameObject->GetComponentInParent<CrumbSurface>() : nullptr;
}

void CrumbSurface::SpawnCrumbs() {
  auto* filter = gameObject->GetComponent<engine::MeshFilter>();
  if (filter && filter->mesh) {
    const engine::Quaternion rotation = transform->rotation();
    for (const engine::Vector3& v : filter->mesh->vertices()) {
      engine::GameObject* go = engine::Templates::Instantiate(crumb, transform->TransformPoint(v), rotation, transform);
      if (!go) break;  // an unknown template is logged once by the instantiation
      engine::Ref<engine::GameObject> ref(go);
      if (std::find(TouchPoints.begin(), TouchPoints.end(), ref) == TouchPoints.end()) TouchPoints.push_back(ref);
      OnCrumbSpawned(*go);
    }
  }
  // Fixes the 100 % mark; removals shrink only the list. Of 49 crumbs, 6 left are 12.2 % and 5
  // left are 10.2 %, the first value below the default limit of 11.
  maxTouchPoints = static_cast<float>(TouchPoints.size());
}

float CrumbSurface::RemainingPercent() const {
  // A surface that never had crumbs has none left.
  return maxTouchPoints > 0 ? static_cast<float>(TouchPoints.size()) * 100.0f / maxTouchPoints : 0.0f;
}

bool CrumbSurface::RemoveCrumb(engine::GameObject* crumbObject) {
  auto it = std::find(TouchPoints.begin(), TouchPoints.end(), engine::Ref<engine::GameObject>(crumbObject));
  const bool listed = it != TouchPoints.end();
  if (listed) TouchPoints.erase(it);
  const float remaining = RemainingPercent();
  OnRemaining(remaining);
  // Checked on each call, so OnClean can run again for crumbs removed after the limit is passed;
  // overrides must accept that.
  if (remaining < cleanPercentage) OnClean();
  return listed;
}

void CrumbSurface::PickAt(engine::Camera& camera, Vector2 screen) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera.ScreenPointToRay(screen), hit)) return;
  engine::Log::Info("Something Hit");
  engine::GameObject* go = hit.gameObject();
  // PickStep can cast twice in one frame, for the touch and for the button, so a crumb already
  // being destroyed is skipped.
  if (!go || go->IsDestroying() || !go->CompareTag(TOUCH_TAG)) return;
  if (CrumbSurface* owner = OwnerOf(go)) owner->RemoveCrumb(go);
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_POP_BUBBLE_1);
  engine::Object::Destroy(go);
}

void CrumbSurface::PickStep(engine::Camera* camera) {
  if (!camera) return;
  if (Input::touchCount() > 0) {
    engine::Touch touch = Input::GetTouch(0);
    // A touch picks only in the frame it begins; holding works through the button below.
    if (touch.phase == engine::TouchPhase::BEGAN && touch.fingerId <= 0) {
      engine::Log::Info(" clicked");
      PickAt(*camera, touch.position);
    }
  }
  if (Input::GetMouseButton(0)) {
    engine::Log::Info("pressing button");
    engine::Vector3 m = Input::mousePosition();
    PickAt(*camera, {m.x, m.y});
  }
}

}  // namespace CrumbPickGame
