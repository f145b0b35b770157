#pragma once
// The world: every live GameObject, the frame loop, time, input, scenes, sequences and the
// systems plugged into the loop (System.h lists the order of one frame).
//
// One world is "current" at a time (World::Current()); the static facades Time, Input,
// SceneManager and GameObject::Create read it. A world makes itself current when constructed
// and while it steps; destroying the current world leaves none current.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/System.h"

namespace engine {

class Behaviour;
class Object;
class GameObject;
class SceneState;
class SequenceScheduler;
class Transform;
struct WorldInternals;

class World {
 public:
  // Takes the clock; null means a SystemClock.
  explicit World(std::unique_ptr<Clock> clock = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  void MakeCurrent();

  // One frame whose length is measured on the clock (a window run).
  void Step();
  // One frame of the given length; a virtual clock is advanced by it first (headless runs).
  void Step(double frameSeconds);

  // Real-time pacing of a virtual clock (the headless game; off by default, so stepped tests keep
  // their speed). When a frame starts while a system waits on the outside world
  // (System::OutsideWaitSince, a network request in flight), Step(frameSeconds) first waits until
  // the virtual time since that wait began, this frame included, is no more than the real time
  // since then, so waits on the network and loading times stay honest. Waits less than
  // PACE_GAP_SECONDS of game time apart count as one, so the free frames of a retry pause are paid
  // in real time by the next request. With nothing outstanding, frames run free. Frame lengths
  // never change: pacing only delays frames.
  static constexpr double PACE_GAP_SECONDS = 2.0;
  void SetRealTimePacing(bool on) { realTimePacing_ = on; }
  bool realTimePacing() const { return realTimePacing_; }

  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Every live object in creation order (destroyed slots are skipped; may be null mid-frame).
  const std::vector<GameObject*>& objects() const;
  std::size_t objectCount() const;

  // Template and scene builds: Awake/OnEnable of everything created inside are held back until
  // the outermost build ends, then run object by object in creation order.
  void BeginBuild();
  void EndBuild();

  // Immediate destruction (scene unload, world teardown): OnDisable/OnDestroy run now.
  void DestroyImmediate(GameObject* object);

  // Thread-safe: runs the action on the main thread at the start of the next frame (after input,
  // before the scene step), in the order posted. The only way other threads reach the world.
  void Post(std::function<void()> action);

  // Pause and focus changes reach every awoken component of every live object, then systems.
  // Each call is delivered (Application::SetPaused/SetFocused skip a repeat); the last one sent
  // is the world's state.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  bool applicationPaused() const { return applicationPaused_; }
  bool applicationFocused() const { return applicationFocused_; }

  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    T* s = new T(static_cast<Args&&>(args)...);
    AttachSystem(std::unique_ptr<System>(s));
    return s;
  }
  // First attached system of type T (in the order added, also one added during a hook), or null.
  template <class T>
  T* GetSystem() const {
    for (System* s : systemList())
      if (T* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }
  void RemoveSystem(System* system);

  Clock& clock() { return *clock_; }
  // Seconds on the clock since the world was made, read now (not at the frame start).
  double realtimeSinceStartup() const { return clock_->MonotonicSeconds() - startMonotonic_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  InputQueue& inputQueue() { return inputQueue_; }
  const InputState& input() const { return input_; }
  SceneState& scenes() { return *scenes_; }
  SequenceScheduler& sequences() { return *sequences_; }

  // Set by Application::Quit; the run loop in main stops after the frame.
  bool quitRequested = false;

 private:
  bool applicationPaused_ = false;
  bool applicationFocused_ = true;
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend class Object;
  friend class SceneState;
  friend class SequenceScheduler;

  void AttachSystem(std::unique_ptr<System> system);
  const std::vector<System*>& systemList() const;
  void RunFrame(double unscaledDelta);
  void PaceToRealTime(double frameSeconds);

  // Object bookkeeping used by GameObject/Behaviour.
  void RegisterObject(GameObject* object);
  void AwakeComponent(Component* component);
  void RefreshBehaviour(Behaviour* behaviour);
  void RefreshActive(GameObject* object, bool parentActive);
  void RequestDestroy(Object* object, float delay);
  void FlushDestruction();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void RunStarts();
  void RunPhase(int phase);
  void RemoveFromPhases(Behaviour* behaviour);
  void CompactPhase(int phase);

  std::unique_ptr<Clock> clock_;
  TimeState time_;
  InputQueue inputQueue_;
  InputState input_;
  std::unique_ptr<WorldInternals> in_;
  std::unique_ptr<SceneState> scenes_;
  std::unique_ptr<SequenceScheduler> sequences_;
  double lastMonotonic_ = 0.0;
  double startMonotonic_ = 0.0;

  struct Pace {
    bool active = false;
    double realStart = 0.0;     // SystemClock seconds at which the first wait began
    double virtualStart = 0.0;  // the virtual clock then
    double lastWaitVirtual = 0.0;
  };
  bool realTimePacing_ = false;
  Pace pace_;
};

}  // namespace engine
