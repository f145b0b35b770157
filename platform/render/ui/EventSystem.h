// Routes the pointers of the current frame: to the topmost screen element under each pointer
// first (root canvases by descending sortingOrder, later-drawn elements first), and only when
// no element takes the hit, to the nearest 3D object along the main camera's ray.
//
// Runs at the start of every frame, after input is latched and before any Update, in every run
// mode (headless included): bots press buttons through the same input queue as players.
// Per pointer: down, up and click (up over the object that took the down, with no drag in
// between), enter and exit, begin-drag, drag and end-drag once it moved dragThreshold pixels.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/math/Geometry.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/world/System.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {

class GameObject;

struct WorldHit {
  GameObject* object = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
};

// Casts a ray into the world; true with the nearest hit.
using WorldRaycaster = std::function<bool(const Ray& ray, uint32_t layerMask, WorldHit& hit)>;

class EventSystem : public System {
 public:
  EventSystem();
  static EventSystem* current();

  int Order() const override { return -100; }
  void OnAttach(World& world) override;
  void OnDetach(World& world) override;
  void OnFrameStart(World& world) override;

  float dragThreshold = 10.0f;
  uint32_t eventMask = 0xFFFFFFFBu;  // every layer but "Ignore Raycast"

  // The 3D physics ray caster is present from the start; others (2D) may be added. The
  // nearest hit of all of them wins.
  int AddRaycaster(WorldRaycaster raycaster);
  void RemoveRaycaster(int id);

  struct Hit {
    GameObject* object = nullptr;
    bool screenElement = false;
    WorldHit world;
  };
  // What a pointer at this screen point would hit now.
  Hit RaycastAt(Vector2 screen) const;
  bool IsPointerOverGameObject(int pointerId = 0) const;

  GameObject* currentSelectedGameObject() const { return selected.Get(); }
  void SetSelectedGameObject(GameObject* object) { selected = object; }

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> clickTarget;
    bool down = false;
  };
  void ProcessPointer(int id, World& world);
  PointerState pointers[10];
  std::vector<std::pair<int, WorldRaycaster>> raycasters;
  int nextRaycaster = 1;
  Ref<GameObject> selected;
  World* world = nullptr;
};

// The nearest object (the hit one, then its ancestors) with a component implementing T.
template <class T>
GameObject* FindEventHandler(GameObject* object);

}  // namespace engine
