#pragma once
// Private bookkeeping of World, shared by the engine's object code only.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/object/Object.h"
#include "platform/engine/world/System.h"

namespace engine {

class Behaviour;
class GameObject;

enum Phase { PHASE_FIXED = 0, PHASE_UPDATE = 1, PHASE_LATE = 2, PHASE_COUNT = 3 };

struct WorldInternals {
  std::vector<GameObject*> objects;  // creation order; null where destroyed until compaction
  bool objectsHaveHoles = false;
  std::size_t liveObjects = 0;

  std::vector<Behaviour*> phases[PHASE_COUNT];
  bool phaseHoles[PHASE_COUNT] = {false, false, false};
  std::vector<Behaviour*> startQueue;

  std::vector<ObjectId> destroyQueue;
  std::vector<ObjectId> destroyBatch;
  struct Delayed {
    ObjectId id;
    double due;
  };
  std::vector<Delayed> delayed;

  int buildDepth = 0;
  std::vector<GameObject*> pendingAwake;
  std::vector<GameObject*>* awakeBatch = nullptr;  // being awoken by EndBuild now

  std::vector<std::unique_ptr<System>> owned;
  std::vector<System*> attached;      // every attached system, in the order added
  std::vector<System*> systems;       // sorted by Order, then insertion
  std::vector<System*> systemsToAdd;  // added during a hook
  int hookDepth = 0;

  std::mutex postedMutex;
  std::vector<std::function<void()>> posted;
  std::vector<std::function<void()>> running;
  bool systemsHaveHoles = false;
};

}  // namespace engine
