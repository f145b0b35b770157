/*
 * Finds what lies under each pointer and turns the pointer's state into enter, exit, down, up,
 * click and drag calls on components. At frame start the root canvases are laid out first, then
 * ProcessPointer runs for each of the ten pointers, using RaycastAt for the hit and Execute to
 * deliver the calls. What has to last from one frame to the next, such as the pressed object, the
 * click target and the dragging flag, is kept in that pointer's PointerState. The selected object
 * is shared by all pointers.
 */
#include "platform/render/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Graphic.h"

// The 3D ray caster comes from the physics layer when it is part of the build.
#if __has_include("platform/physics/Physics.h")
#include "platform/physics/Physics.h"
#define LOOLEVELS_HAS_PHYSICS 1
#endif

namespace engine {

namespace {
EventSystem* currentSystem = nullptr;

// Components that are not Behaviours have no enabled state to check, so they count as usable.
bool Usable(Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

// Climbs from target to the nearest object that handles T and calls each usable T component on it,
// not just the first. Returns that object, or null when none is found or target is null.
template <class T, class F>
GameObject* Execute(GameObject* target, F&& call) {
  GameObject* handler = FindEventHandler<T>(target);
  if (!handler) return nullptr;
  std::vector<Component*> list = handler->components();  // a handler may add or remove components
  for (Component* c : list)
    if (T* t = dynamic_cast<T*>(c); t && Usable(c)) call(*t);
  return handler;
}

bool Contains(const UiNode& n, Vector2 p) {
  if (n.clipped && !n.clip.Contains(p)) return false;
  // The point is taken into the element's own space, so rotated and scaled elements are tested by
  // their true shape. The clip is compared before that, as it is in screen pixels.
  Vector3 l = n.toScreen.inverse().MultiplyPoint3x4({p.x, p.y, 0});
  return l.x >= n.rect.xMin() && l.x <= n.rect.xMax() && l.y >= n.rect.yMin() && l.y <= n.rect.yMax();
}
}  // namespace

template <class T>
GameObject* FindEventHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->transform->parent() ? o->transform->parent()->gameObject : nullptr) {
    for (Component* c : o->components())
      if (dynamic_cast<T*>(c) && Usable(c)) return o;
  }
  return nullptr;
}

// The template body lives in this source file, so a handler type used from elsewhere needs its own
// instantiation here or the program will not link.
template GameObject* FindEventHandler<IPointerDownHandler>(GameObject*);
template GameObject* FindEventHandler<IPointerUpHandler>(GameObject*);
template GameObject* FindEventHandler<IPointerClickHandler>(GameObject*);
template GameObject* FindEventHandler<IPointerEnterHandler>(GameObject*);
template GameObject* FindEventHandler<IPointerExitHandler>(GameObject*);
template GameObject* FindEventHandler<IBeginDragHandler>(GameObject*);
template GameObject* FindEventHandler<IDragHandler>(GameObject*);
template GameObject* FindEventHandler<IEndDragHandler>(GameObject*);

EventSystem::EventSystem() {
#ifdef LOOLEVELS_HAS_PHYSICS
  AddRaycaster([](const Ray& ray, uint32_t mask, WorldHit& out) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, Physics::INFINITE_DISTANCE, mask)) return false;
    out = {hit.gameObject(), hit.point, hit.normal, hit.distance};
    return out.object != nullptr;
  });
#endif
}

EventSystem* EventSystem::current() {
  World* w = World::Current();
  return w ? w->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::OnAttach(World& w) {
  world = &w;
  currentSystem = this;
}

void EventSystem::OnDetach(World&) {
  if (currentSystem == this) currentSystem = nullptr;
  world = nullptr;
}

int EventSystem::AddRaycaster(WorldRaycaster raycaster) {
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer ray caster.
  raycasters.emplace_back(nextRaycaster, std::move(raycaster));
  return nextRaycaster++;
}

void EventSystem::RemoveRaycaster(int id) {
  std::erase_if(raycasters, [id](const auto& r) { return r.first == id; });
}

EventSystem::Hit EventSystem::RaycastAt(Vector2 p) const {
  Hit hit;
  std::vector<Canvas*> canvases = Canvas::RootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const std::vector<UiNode>& nodes = (*it)->nodes();
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      // Neither alpha nor the interactable flag is looked at: a transparent or non-interactable
      // graphic still takes the hit and shields what lies behind it. To let pointers through,
      // clear raycastTarget or a group's blocksRaycasts.
      if (!n->graphic || !n->graphic->raycastTarget || !n->blocksRaycasts) continue;
      if (!Contains(*n, p)) continue;
      hit.object = n->object;
      hit.screenElement = true;
      // For screen elements the point is in screen pixels, and the distance stays 0.
      hit.world.point = {p.x, p.y, 0};
      return hit;
    }
  }
  Camera* cam = Camera::main();
  if (!cam) return hit;
  Ray ray = cam->ScreenPointToRay(p);
  for (const auto& [id, cast] : raycasters) {
    WorldHit w;
    // A layer must be in both masks to be hit. The strict comparison means that at equal distance
    // the ray caster added first wins.
    if (cast(ray, eventMask & cam->cullingMask, w) && w.object && (!hit.object || w.distance < hit.world.distance)) {
      hit.object = w.object;
      hit.world = w;
    }
  }
  return hit;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // Ids outside 0 to 9, such as -1, are answered for pointer 0.
  if (pointerId < 0 || pointerId >= 10) pointerId = 0;
  const PointerState& s = pointers[pointerId];
  return s.data.overScreenElement && s.data.pointerEnter;
}

void EventSystem::OnFrameStart(World& w) {
  // Layout first: hit tests read this frame's rectangles.
  for (Canvas* c : Canvas::RootCanvases()) c->Rebuild();
  for (int id = 0; id < 10; ++id) ProcessPointer(id, w);
}

void EventSystem::ProcessPointer(int id, World& w) {
  const InputState::Pointer& p = w.input().pointer(id);
  PointerState& s = pointers[id];
  PointerEventData& d = s.data;
  // An idle pointer is skipped, but one that still has an entered object goes on, so that the
  // empty hit below can send its exit.
  if (!p.active && !p.released && !s.down && !d.pointerEnter) return;
  d.pointerId = id;
  // The delta must be taken before the stored position is overwritten.
  d.delta = p.position - d.position;
  d.position = p.position;

  Hit hit = (p.active || p.pressed || p.released) ? RaycastAt(p.position) : Hit{};
  d.worldPosition = hit.world.point;
  d.worldNormal = hit.world.normal;
  d.distance = hit.world.distance;
  d.overScreenElement = hit.screenElement;

  GameObject* over = hit.object;
  // pointerEnter holds the object that was hit, not its handler. Moving between two children of
  // one button therefore sends that button an exit and then an enter.
  if (d.pointerEnter.Get() != over) {
    if (GameObject* old = d.pointerEnter.Get()) Execute<IPointerExitHandler>(old, [&](auto& h) { h.OnPointerExit(d); });
    d.pointerEnter = over;
    if (over) Execute<IPointerEnterHandler>(over, [&](auto& h) { h.OnPointerEnter(d); });
  }

  if (p.pressed) {
    s.down = true;
    d.pressPosition = p.position;
    d.dragging = false;
    d.eligibleForClick = true;
    GameObject* press = Execute<IPointerDownHandler>(over, [&](auto& h) { h.OnPointerDown(d); });
    s.clickTarget = FindEventHandler<IPointerClickHandler>(over);
    // When nothing handles the down, the click target stands in, so it can still become the
    // selected object.
    d.pointerPress = press ? press : s.clickTarget.Get();
    d.pointerDrag = FindEventHandler<IDragHandler>(over);
    // Pressing where there is no handler clears the selection, which is how a focused InputField
    // learns that it should stop editing.
    selected = d.pointerPress.Get();
  }

  if (s.down && p.held && !p.pressed && d.pointerDrag) {
    // With the default threshold of 10, moving from (100, 100) to (106, 108) is a distance of
    // exactly 10 and starts the drag. From then on this press can no longer click.
    if (!d.dragging && Vector2::Distance(d.pressPosition, p.position) >= dragThreshold) {
      d.dragging = true;
      d.eligibleForClick = false;
      Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnBeginDrag(d); });
    }
    if (d.dragging && d.delta.sqrMagnitude() > 0) {
      Execute<IDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnDrag(d); });
    }
  }

  if (p.released && s.down) {
    // The up goes to the object that was pressed even if the pointer has moved off it, so a Button
    // can leave its pressed state.
    if (GameObject* press = d.pointerPress.Get()) Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(d); });
    GameObject* clickNow = FindEventHandler<IPointerClickHandler>(over);
    // Handlers are compared, not hit objects: pressing a button's label and releasing on its icon
    // still clicks. The null test keeps two misses from matching.
    if (d.eligibleForClick && clickNow && clickNow == s.clickTarget.Get()) {
      Execute<IPointerClickHandler>(clickNow, [&](auto& h) { h.OnPointerClick(d); });
    }
    if (d.dragging && d.pointerDrag) {
      Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](auto& h) { h.OnEndDrag(d); });
    }
    s.down = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    s.clickTarget.Reset();
    // A finger that lifts leaves whatever it was over.
    if (id != 0 || !p.active) {
      // Pointer 0 does not get here while it is still active, so its hover outlives the release.
      if (GameObject* old = d.pointerEnter.Get())
        Execute<IPointerExitHandler>(old, [&](auto& h) { h.OnPointerExit(d); });
      d.pointerEnter.Reset();
    }
  }
}

}  // namespace engine
