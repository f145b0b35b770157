/*
 * Owns the objects, systems and clock of a world and drives its frames. Step measures or advances
 * the clock and hands the length to RunFrame, which runs input, fixed steps, updates, sequences,
 * tweens, late updates, destruction and rendering in a set order. Behaviours go from Awake through
 * the start queue into per-phase lists, and RefreshBehaviour moves them in and out. Because
 * callbacks can change these lists while they are being walked, removal leaves null slots that are
 * closed up later, and objects and behaviours remember their index so removal needs no search.
 */
#include "platform/engine/world/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/sequence/SequenceScheduler.h"
#include "platform/engine/world/WorldInternals.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

// A null clock means real time. The start time is taken here, so realtimeSinceStartup counts from
// construction.
World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      in_(std::make_unique<WorldInternals>()),
      scenes_(std::make_unique<SceneState>(*this)),
      sequences_(std::make_unique<SequenceScheduler>(*this)) {
  startMonotonic_ = lastMonotonic_ = clock_->MonotonicSeconds();
  gCurrent = this;
}

// Makes itself current for the teardown, so callbacks that ask for World::Current get the world
// being destroyed, and puts the former one back at the end.
World::~World() {
  World* previous = gCurrent;
  gCurrent = this;
  // Sequence frames go first: their locals may still look at the objects.
  sequences_->StopEverything();
  // Roots go first and take their children along. DestroyNow nulls slots without moving them, so
  // the index stays valid; the second loop takes whatever is still there.
  for (std::size_t i = 0; i < in_->objects.size(); ++i) {
    GameObject* o = in_->objects[i];
    if (o && !o->transform->parent()) DestroyNow(o);
  }
  for (std::size_t i = 0; i < in_->objects.size(); ++i)
    if (GameObject* o = in_->objects[i]) DestroyNow(o);
  // Systems detach after the objects are gone, so they still receive the destruction hooks, and in
  // the reverse of their calling order.
  for (auto it = in_->systems.rbegin(); it != in_->systems.rend(); ++it)
    if (*it) (*it)->OnDetach(*this);
  in_->systems.clear();
  in_->attached.clear();
  in_->owned.clear();
  sequences_.reset();
  scenes_.reset();
  gCurrent = previous == this ? nullptr : previous;
}

World* World::Current() { return gCurrent; }
void World::MakeCurrent() { gCurrent = this; }

// ---- systems ----

namespace {
// Calls one hook on the systems present when it begins. Hooks can nest, for instance when an
// object is destroyed inside one, so the list is closed up, extended and sorted only when the
// outermost call ends; until then removed systems are null slots.
template <class F>
void CallSystems(WorldInternals& in, F&& call) {
  ++in.hookDepth;
  for (std::size_t i = 0, n = in.systems.size(); i < n; ++i)
    if (System* s = in.systems[i]) call(*s);
  if (--in.hookDepth == 0) {
    if (in.systemsHaveHoles) {
      in.systems.erase(std::remove(in.systems.begin(), in.systems.end(), nullptr), in.systems.end());
      in.systemsHaveHoles = false;
    }
    if (!in.systemsToAdd.empty()) {
      for (System* s : in.systemsToAdd) in.systems.push_back(s);
      in.systemsToAdd.clear();
      std::stable_sort(in.systems.begin(), in.systems.end(),
                       [](System* a, System* b) { return a->Order() < b->Order(); });
    }
  }
}
}  // namespace

// Takes ownership. systemList shows the system at once, but during a hook it waits in
// systemsToAdd, so that the list being walked neither grows nor gets reordered.
void World::AttachSystem(std::unique_ptr<System> system) {
  System* s = system.get();
  in_->owned.push_back(std::move(system));
  in_->attached.push_back(s);
  if (in_->hookDepth > 0) {
    in_->systemsToAdd.push_back(s);
  } else {
    in_->systems.push_back(s);
    std::stable_sort(in_->systems.begin(), in_->systems.end(),
                     [](System* a, System* b) { return a->Order() < b->Order(); });
  }
  // Called last, when the world already owns and lists the system.
  s->OnAttach(*this);
}

void World::RemoveSystem(System* system) {
  auto it = std::find_if(in_->owned.begin(), in_->owned.end(), [&](auto& p) { return p.get() == system; });
  if (it == in_->owned.end()) return;
  // Detached while still owned and listed; the pointer is then taken out of the lists before the
  // last line frees the system. A system this world does not own is ignored.
  system->OnDetach(*this);
  in_->attached.erase(std::remove(in_->attached.begin(), in_->attached.end(), system), in_->attached.end());
  for (System*& s : in_->systems)
    if (s == system) {
      s = nullptr;
      in_->systemsHaveHoles = true;
    }
  in_->systemsToAdd.erase(std::remove(in_->systemsToAdd.begin(), in_->systemsToAdd.end(), system),
                          in_->systemsToAdd.end());
  if (in_->hookDepth == 0) {
    in_->systems.erase(std::remove(in_->systems.begin(), in_->systems.end(), nullptr), in_->systems.end());
    in_->systemsHaveHoles = false;
  }
  in_->owned.erase(it);
}

const std::vector<System*>& World::systemList() const { return in_->attached; }

// ---- objects ----

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  // The object is registered before it gets its parent, so it already has its index and scene when
  // SetParent runs.
  auto* o = new GameObject(this, std::move(name));
  RegisterObject(o);
  if (parent) o->transform->SetParent(parent, false);
  return o;
}

// Gives the object its slot and scene. Inside a BeginBuild/EndBuild pair its Awake is held back
// until the outermost EndBuild, so the objects built together exist before the first of them
// awakes.
void World::RegisterObject(GameObject* o) {
  o->worldIndex_ = static_cast<std::int32_t>(in_->objects.size());
  in_->objects.push_back(o);
  ++in_->liveObjects;
  o->sceneHandle_ = scenes_->TargetForNewObjects();
  if (in_->buildDepth > 0) {
    o->pendingAwake_ = true;
    in_->pendingAwake.push_back(o);
  }
}

const std::vector<GameObject*>& World::objects() const { return in_->objects; }
std::size_t World::objectCount() const { return in_->liveObjects; }

void World::BeginBuild() { ++in_->buildDepth; }

void World::EndBuild() {
  if (in_->buildDepth == 0) {
    Log::Error("World::EndBuild without BeginBuild");
    return;
  }
  if (--in_->buildDepth > 0) return;
  // A build started by an Awake below collects its own objects and awakes them itself.
  std::vector<GameObject*> pending;
  pending.swap(in_->pendingAwake);
  std::vector<GameObject*>* outerBatch = in_->awakeBatch;
  // Lets DestroyNow find the batch being awoken and null the entry of an object destroyed by an
  // Awake.
  in_->awakeBatch = &pending;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    GameObject* o = pending[i];
    if (!o) continue;
    // Cleared even if the object is inactive and gets no Awake now: from here on RefreshActive
    // awakes its components when it becomes active.
    o->pendingAwake_ = false;
    if (o->activeInHierarchy_ && !o->destroying_) {
      // The size is read again on each pass because an Awake may add components, and the loop ends
      // if one deactivates the object.
      for (std::size_t k = 0; k < o->components_.size() && o->activeInHierarchy_; ++k) {
        Component* c = o->components_[k];
        if (!c->awoken_) AwakeComponent(c);
      }
    }
  }
  in_->awakeBatch = outerBatch;
}

void World::AwakeComponent(Component* c) {
  if (c->awoken_) return;
  // Set before the call, so that an Awake which toggles its own object cannot be entered twice.
  c->awoken_ = true;
  c->Awake();
  if (c->isBehaviour_) RefreshBehaviour(static_cast<Behaviour*>(c));
}

// Compares whether a behaviour should run with whether it does, and makes the change with OnEnable
// or OnDisable. If nothing changed it does nothing, so it can be called after any change to the
// conditions in shouldRun.
void World::RefreshBehaviour(Behaviour* b) {
  GameObject* o = b->gameObject;
  bool shouldRun = b->enabled_ && b->awoken_ && o->activeInHierarchy_ && !b->destroying_ && !o->destroying_;
  if (shouldRun && !b->running_) {
    // Set before OnEnable, so a nested call sees the new state and does not enable it twice.
    b->running_ = true;
    b->OnEnable();
    if (!b->running_) return;  // OnEnable turned it off again
    // The first time, the behaviour joins the start queue and no phase list: RunStarts adds it
    // after Start, so no Update comes before Start. Later enables go straight to the lists. A
    // negative index means not listed, which prevents double entries.
    if (!b->started_) {
      if (b->startIndex_ < 0) {
        b->startIndex_ = static_cast<std::int32_t>(in_->startQueue.size());
        in_->startQueue.push_back(b);
      }
    } else {
      for (int p = 0; p < PHASE_COUNT; ++p)
        if ((b->phaseMask_ & (1u << p)) && b->listIndex_[p] < 0) {
          b->listIndex_[p] = static_cast<std::int32_t>(in_->phases[p].size());
          in_->phases[p].push_back(b);
        }
    }
  } else if (!shouldRun && b->running_) {
    b->running_ = false;
    // Taken off the lists before OnDisable, so it is no longer due for a call while that runs. If
    // it was still waiting for Start, it leaves that queue and joins again on the next enable.
    RemoveFromPhases(b);
    b->OnDisable();
  }
}

void World::RemoveFromPhases(Behaviour* b) {
  for (int p = 0; p < PHASE_COUNT; ++p)
    if (b->listIndex_[p] >= 0) {
      // The slot is nulled and not erased, since erasing would shift the stored indices of the
      // entries behind it and upset a pass in progress.
      in_->phases[p][b->listIndex_[p]] = nullptr;
      in_->phaseHoles[p] = true;
      b->listIndex_[p] = -1;
    }
  if (b->startIndex_ >= 0) {
    in_->startQueue[b->startIndex_] = nullptr;
    b->startIndex_ = -1;
  }
}

void World::RefreshActive(GameObject* o, bool parentActive) {
  bool active = parentActive && o->activeSelf_;
  // An unchanged state ends the walk here, so an object that is off by its own flag shields its
  // subtree from changes above it.
  if (active == o->activeInHierarchy_) return;
  o->activeInHierarchy_ = active;
  if (active) {
    // Objects of an unfinished build are skipped; EndBuild awakes them.
    if (!o->pendingAwake_) {
      for (std::size_t k = 0; k < o->components_.size() && o->activeInHierarchy_; ++k) {
        Component* c = o->components_[k];
        if (!c->awoken_)
          AwakeComponent(c);
        else if (c->isBehaviour_)
          RefreshBehaviour(static_cast<Behaviour*>(c));
      }
    }
  } else {
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k];
      if (!c->isBehaviour_) continue;
      auto* b = static_cast<Behaviour*>(c);
      RefreshBehaviour(b);
      // Disabling does not stop sequences by itself; deactivating the object does.
      if (b->sequenceCount_) sequences_->StopAll(b);
    }
  }
  Transform* t = o->transform;
  for (std::size_t i = 0; i < t->children_.size(); ++i) {
    GameObject* child = t->children_[i]->gameObject;
    // Passes on the state as it is now and not the local value, because a callback above may have
    // switched the object again.
    RefreshActive(child, o->activeInHierarchy_);
  }
}

// ---- passes ----

void World::RunStarts() {
  auto& q = in_->startQueue;
  if (q.empty()) return;
  // Starts queued by a Start run in this same loop (same frame).
  for (std::size_t i = 0; i < q.size(); ++i) {
    Behaviour* b = q[i];
    if (!b) continue;
    // The slot and index are cleared before Start, so a behaviour that disables itself there does
    // not write to a stale queue position.
    q[i] = nullptr;
    b->startIndex_ = -1;
    b->started_ = true;
    b->Start();
    // Start may have disabled it, and a disable and enable inside Start may have listed it
    // already; both cases are tested before it is added.
    if (b->running_) {
      for (int p = 0; p < PHASE_COUNT; ++p)
        if ((b->phaseMask_ & (1u << p)) && b->listIndex_[p] < 0) {
          b->listIndex_[p] = static_cast<std::int32_t>(in_->phases[p].size());
          in_->phases[p].push_back(b);
        }
    }
  }
  q.clear();
}

void World::RunPhase(int phase) {
  auto& list = in_->phases[phase];
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << phase);
  // The count is taken once, so behaviours added during the pass get their first call in the next
  // one.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!b) continue;
    switch (phase) {
      case PHASE_FIXED:
        b->FixedUpdate();
        break;
      case PHASE_UPDATE:
        b->Update();
        break;
      default:
        b->LateUpdate();
        break;
    }
    // Re-read the slot: the call may have removed (or immediately destroyed) the behaviour.
    if (list[i] != b) continue;
    // A call that clears its bit in phaseMask_ takes the behaviour off this phase, which spares
    // later frames the call.
    if (!(b->phaseMask_ & bit)) {
      list[i] = nullptr;
      b->listIndex_[phase] = -1;
      in_->phaseHoles[phase] = true;
    }
  }
  if (in_->phaseHoles[phase]) CompactPhase(phase);
}

// Closes the gaps in order and renumbers. In A, null, C, the last moves from index 2 to 1; with
// the old index kept, a later removal would null the wrong slot.
void World::CompactPhase(int phase) {
  auto& list = in_->phases[phase];
  std::size_t w = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Behaviour* b = list[i]) {
      list[w] = b;
      b->listIndex_[phase] = static_cast<std::int32_t>(w);
      ++w;
    }
  list.resize(w);
  in_->phaseHoles[phase] = false;
}

// ---- destruction ----

void World::RequestDestroy(Object* object, float delay) {
  // Delayed requests keep the id and not the pointer, so an object destroyed earlier by other
  // means simply no longer resolves. The due time is in scaled game time.
  if (delay > 0.0f) {
    in_->delayed.push_back({object->Id(), time_.time + delay});
    return;
  }
  if (auto* o = dynamic_cast<GameObject*>(object)) {
    if (o->destroying_) return;
    // Marks the whole subtree at once and stops its sequences, while the objects stay in memory
    // until FlushDestruction. The vector grows as it is walked, parents before children.
    std::vector<GameObject*> tree{o};  // own vector: stopping a sequence may destroy more
    for (std::size_t i = 0; i < tree.size(); ++i) {
      GameObject* g = tree[i];
      g->destroying_ = true;
      for (Component* c : g->components_)
        if (c->isBehaviour_ && static_cast<Behaviour*>(c)->sequenceCount_)
          sequences_->StopAll(static_cast<Behaviour*>(c));
      for (Transform* child : g->transform->children_) tree.push_back(child->gameObject);
    }
    // The root's id is enough, because DestroyNow gathers the children itself.
    in_->destroyQueue.push_back(o->Id());
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c == c->transform) {
      Log::Error("Destroy: a transform cannot be destroyed; destroy its GameObject instead");
      return;
    }
    // A second request for the same component is dropped, so it is queued once.
    if (c->destroying_) return;
    c->destroying_ = true;
    if (c->isBehaviour_ && static_cast<Behaviour*>(c)->sequenceCount_) sequences_->StopAll(static_cast<Behaviour*>(c));
    in_->destroyQueue.push_back(c->Id());
  }
}

void World::FlushDestruction() {
  if (!in_->delayed.empty()) {
    auto& d = in_->delayed;
    // Due entries become ordinary requests, and the rest are moved forward to close the gaps.
    std::size_t w = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
      if (d[i].due <= time_.time + 1e-6) {
        if (Object* o = Object::Resolve(d[i].id)) RequestDestroy(o, 0.0f);
      } else {
        d[w++] = d[i];
      }
    }
    d.resize(w);
  }
  // OnDestroy may destroy more; those go in the same flush, a bounded number of rounds.
  for (int round = 0; round < 64 && !in_->destroyQueue.empty(); ++round) {
    // The swap leaves an empty queue for requests made during this round. What remains after 64
    // rounds waits for the next flush, so objects that keep creating and destroying others cannot
    // hang the frame.
    in_->destroyBatch.swap(in_->destroyQueue);
    for (ObjectId id : in_->destroyBatch) {
      Object* obj = Object::Resolve(id);
      // The id no longer resolves if the object went along with its parent or owner earlier, for
      // example when a component and then its GameObject were both requested.
      if (!obj) continue;
      if (auto* o = dynamic_cast<GameObject*>(obj))
        DestroyNow(o);
      else
        DestroyComponentNow(static_cast<Component*>(obj));
    }
    in_->destroyBatch.clear();
  }
  // Renumbers worldIndex_ while closing the gaps. Until then the object list can hold nulls, which
  // is why the loops over it test each slot.
  if (in_->objectsHaveHoles) {
    auto& objs = in_->objects;
    std::size_t w = 0;
    for (std::size_t i = 0; i < objs.size(); ++i)
      if (GameObject* o = objs[i]) {
        objs[w] = o;
        o->worldIndex_ = static_cast<std::int32_t>(w++);
      }
    objs.resize(w);
    in_->objectsHaveHoles = false;
  }
}

// Destroys the object before returning, without waiting for the flush.
void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  DestroyNow(object);
}

// Destroys a subtree in separate passes: unlink, mark, disable, OnDestroy, system hooks, delete.
// Nothing is freed before the last pass, so callbacks can still look at other objects of the same
// subtree.
void World::DestroyNow(GameObject* root) {
  std::vector<GameObject*> tree;  // own vector: OnDestroy may re-enter through scene unloads
  tree.push_back(root);
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform->children_) tree.push_back(child->gameObject);

  if (Transform* p = root->transform->parent_) {
    p->RemoveChild(root->transform);
    root->transform->parent_ = nullptr;
  }
  for (GameObject* o : tree) o->destroying_ = true;
  // Everything is disabled before anything is destroyed, parents first.
  for (GameObject* o : tree) {
    o->activeInHierarchy_ = false;
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k];
      if (!c->isBehaviour_) continue;
      auto* b = static_cast<Behaviour*>(c);
      if (b->sequenceCount_) sequences_->StopAll(b);
      RefreshBehaviour(b);
      // Also covers a behaviour that RefreshBehaviour left alone because it was not running.
      RemoveFromPhases(b);
    }
  }
  for (GameObject* o : tree)
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k];
      c->destroying_ = true;
      // A component that never awoke gets no OnDestroy, so the two calls stay paired.
      if (c->awoken_) c->OnDestroy();
    }
  for (GameObject* o : tree) {
    for (Component* c : o->components_) CallSystems(*in_, [&](System& s) { s.OnComponentDestroyed(*this, *c); });
    CallSystems(*in_, [&](System& s) { s.OnObjectDestroyed(*this, *o); });
  }
  for (GameObject* o : tree) {
    if (o->worldIndex_ >= 0) {
      in_->objects[o->worldIndex_] = nullptr;
      in_->objectsHaveHoles = true;
      --in_->liveObjects;
    }
    if (o->pendingAwake_) {
      // Nulls the entry in the waiting list and in the batch being awoken, so EndBuild does not
      // reach freed memory through them.
      std::replace(in_->pendingAwake.begin(), in_->pendingAwake.end(), o, static_cast<GameObject*>(nullptr));
      if (in_->awakeBatch)
        std::replace(in_->awakeBatch->begin(), in_->awakeBatch->end(), o, static_cast<GameObject*>(nullptr));
    }
    // Parents are freed first, so a child's parent pointer is stale by its turn. The links are cut
    // before each delete so that the destructor does not follow them.
    o->transform->children_.clear();
    o->transform->parent_ = nullptr;
    delete o;
  }
}

// Same order as DestroyNow for a single component, which stays in its object's list until
// OnDestroy and the hooks have run.
void World::DestroyComponentNow(Component* c) {
  GameObject* o = c->gameObject;
  c->destroying_ = true;
  if (c->isBehaviour_) {
    auto* b = static_cast<Behaviour*>(c);
    if (b->sequenceCount_) sequences_->StopAll(b);
    RefreshBehaviour(b);
    RemoveFromPhases(b);
  }
  if (c->awoken_) c->OnDestroy();
  CallSystems(*in_, [&](System& s) { s.OnComponentDestroyed(*this, *c); });
  auto& list = o->components_;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  delete c;
}

void World::Post(std::function<void()> action) {
  if (!action) return;
  // The lock lets other threads call this; RunFrame takes the actions over under the same mutex.
  std::lock_guard<std::mutex> lock(in_->postedMutex);
  in_->posted.push_back(std::move(action));
}

// ---- events ----

void World::SendApplicationPause(bool paused) {
  // May be called between frames, so the world makes itself current first. The new state is stored
  // before the callbacks, which can then read it.
  MakeCurrent();
  applicationPaused_ = paused;
  for (std::size_t i = 0; i < in_->objects.size(); ++i) {
    GameObject* o = in_->objects[i];
    if (!o || o->destroying_) continue;
    // Components that have not awoken are passed over, so Awake remains their first call.
    for (std::size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->awoken_) o->components_[k]->OnApplicationPause(paused);
  }
  CallSystems(*in_, [&](System& s) { s.OnApplicationPause(*this, paused); });
}

void World::SendApplicationFocus(bool focused) {
  MakeCurrent();
  applicationFocused_ = focused;
  for (std::size_t i = 0; i < in_->objects.size(); ++i) {
    GameObject* o = in_->objects[i];
    if (!o || o->destroying_) continue;
    for (std::size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->awoken_) o->components_[k]->OnApplicationFocus(focused);
  }
  CallSystems(*in_, [&](System& s) { s.OnApplicationFocus(*this, focused); });
}

// ---- the frame ----

void World::Step() {
  // Real frame length, measured from the previous step.
  double now = clock_->MonotonicSeconds();
  double dt = now - lastMonotonic_;
  lastMonotonic_ = now;
  // The first frame has no previous one: give it a nominal length, not the start-up time.
  if (time_.frameCount == 0) dt = 1.0 / 60.0;
  RunFrame(dt);
}

void World::Step(double frameSeconds) {
  // Pacing comes before the clock advances, so the wait is over before the frame's new time
  // becomes visible.
  if (realTimePacing_ && clock_->IsVirtual()) PaceToRealTime(frameSeconds);
  clock_->Advance(frameSeconds);
  lastMonotonic_ = clock_->MonotonicSeconds();
  RunFrame(frameSeconds);
}

void World::PaceToRealTime(double frameSeconds) {
  const SystemClock real;
  const double virtualNow = clock_->MonotonicSeconds();
  // The system waiting longest on the outside world, and since when.
  auto longestWait = [this](double& since) -> System* {
    System* waiting = nullptr;
    since = -1.0;
    for (System* s : in_->systems) {
      const double t = s ? s->OutsideWaitSince() : -1.0;
      // The smallest start time is the longest wait. Null slots of removed systems and negative
      // answers are passed over.
      if (t >= 0.0 && (!waiting || t < since)) {
        waiting = s;
        since = t;
      }
    }
    return waiting;
  };
  double since = -1.0;
  System* waiting = longestWait(since);
  if (!waiting) {
    // With nobody waiting, frames run at full speed. The baseline outlives short gaps up to
    // PACE_GAP_SECONDS, so requests in close succession are paced as one stretch.
    if (pace_.active && virtualNow - pace_.lastWaitVirtual > PACE_GAP_SECONDS) pace_.active = false;
    return;
  }
  // The baseline ties the moment the wait began in real time to the present virtual time.
  if (!pace_.active) pace_ = Pace{true, since, virtualNow, virtualNow};
  pace_.lastWaitVirtual = virtualNow;
  // Held until real time catches up, also when the answer comes in meanwhile: the game sees it
  // no sooner than a player would.
  const double target = pace_.realStart + (virtualNow + frameSeconds - pace_.virtualStart);
  for (double left = target - real.MonotonicSeconds(); left > 0.0; left = target - real.MonotonicSeconds()) {
    if (waiting) {
      waiting->WaitForOutside(left);
      // Asked again because WaitForOutside may return early; once nobody waits, the rest of the
      // time is slept off.
      waiting = longestWait(since);
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
}

void World::RunFrame(double unscaledDelta) {
  MakeCurrent();
  TimeState& t = time_;
  // Negative lengths become 0 and long ones are cut to maximumDeltaTime, so a stall does not turn
  // into one huge step. realtimeSinceStartup comes from the clock and is not cut.
  float udt = static_cast<float>(std::clamp(unscaledDelta, 0.0, static_cast<double>(t.maximumDeltaTime)));
  ++t.frameCount;
  t.unscaledDeltaTime = udt;
  t.deltaTime = udt * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += udt;
  t.realtimeSinceStartup = clock_->MonotonicSeconds() - startMonotonic_;

  CallSystems(*in_, [&](System& s) { s.OnPollInput(*this); });
  input_.Latch(inputQueue_, udt);
  CallSystems(*in_, [&](System& s) { s.OnFrameStart(*this); });
  {
    std::lock_guard<std::mutex> lock(in_->postedMutex);
    // The swap keeps the lock short and runs the actions without it. An action that calls Post
    // therefore does not block itself, and what it posts runs in the next frame.
    in_->running.swap(in_->posted);
  }
  for (auto& action : in_->running) action();
  in_->running.clear();

  scenes_->Step();

  // Fixed steps: the accumulator carries the remainder; past the cap the backlog is dropped.
  const double fixedDt = t.fixedDeltaTime > 0.0f ? t.fixedDeltaTime : 0.02;
  t.fixedAccumulator += t.deltaTime;
  int steps = 0;
  // With steps of 0.02 and a frame of 0.05, two run and 0.01 is carried over. The tolerance lets a
  // step run that rounding left just short, which can take the remainder slightly below zero; that
  // is set back to 0 further down.
  while (t.fixedAccumulator + 1e-7 >= fixedDt && steps < t.maxFixedStepsPerFrame) {
    t.fixedAccumulator -= fixedDt;
    ++steps;
    t.fixedTime += fixedDt;
    t.inFixedStep = true;
    // Repeated in each step, so behaviours enabled in one fixed step have had Start before the
    // next one's FixedUpdate.
    RunStarts();
    RunPhase(PHASE_FIXED);
    CallSystems(*in_, [&](System& s) { s.OnFixedStep(*this, static_cast<float>(fixedDt)); });
    t.inFixedStep = false;
  }
  // With 0.13 left after the cap and steps of 0.02, 0.01 is kept, so a slow frame does not pile up
  // work for the following ones.
  if (t.fixedAccumulator >= fixedDt) t.fixedAccumulator = std::fmod(t.fixedAccumulator, fixedDt);
  if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;

  // Needed here as well, since a frame may run no fixed step and the last one may have queued
  // more.
  RunStarts();
  RunPhase(PHASE_UPDATE);
  CallSystems(*in_, [&](System& s) { s.OnAfterUpdate(*this); });

  // Runs before the tween hook, so a tween started by a sequence is stepped in this same frame.
  sequences_->Tick();
  CallSystems(*in_, [&](System& s) { s.OnTweens(*this, t.deltaTime, t.unscaledDeltaTime); });

  CallSystems(*in_, [&](System& s) { s.OnBeforeLateUpdate(*this); });
  RunPhase(PHASE_LATE);
  CallSystems(*in_, [&](System& s) { s.OnAfterLateUpdate(*this); });

  // Flushed before OnRender, so objects destroyed during the updates are gone from the picture,
  // and again after the end-of-frame sequences for what they destroyed.
  FlushDestruction();
  CallSystems(*in_, [&](System& s) { s.OnRender(*this); });
  sequences_->TickEndOfFrame();
  FlushDestruction();
  CallSystems(*in_, [&](System& s) { s.OnFrameEnd(*this); });
}

}  // namespace engine
