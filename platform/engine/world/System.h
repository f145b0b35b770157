#pragma once
// Extension point of the frame loop: physics, tweens, network polling, rendering and audio plug
// in as systems added with World::AddSystem<T>().
//
// One frame, in order (World::Step):
//   1. time advances; OnPollInput (a window pumps its events into the input queue here)
//   2. the input queue is latched into this frame's input state; OnFrameStart; actions posted
//      from other threads (World::Post) run
//   3. scene loads/unloads make progress (activated scenes build and awake here)
//   4. for each fixed step (0..cap): pending Starts, FixedUpdate of every behaviour,
//      then OnFixedStep (physics simulation and its contact/trigger reports)
//   5. pending Starts, Update of every behaviour; OnAfterUpdate
//   6. sequence waits are tested and resumed
//   7. OnTweens (tween engines advance here)
//   8. OnBeforeLateUpdate, LateUpdate of every behaviour, OnAfterLateUpdate
//   9. deferred destruction (OnObjectDestroyed / OnComponentDestroyed before memory is freed)
//  10. OnRender; EndOfFrame sequences resume; destruction again for what they destroyed
//  11. OnFrameEnd
// Within one hook, systems are called by ascending Order(), then in the order they were added.
// A system added or removed during a hook takes part from the next hook on.
#include <cstdint>

namespace engine {

class World;
class GameObject;
class Component;

class System {
 public:
  virtual ~System() = default;

  // Lower runs first within each hook.
  virtual int Order() const { return 0; }

  virtual void OnAttach(World& /*world*/) {}
  virtual void OnDetach(World& /*world*/) {}
  virtual void OnPollInput(World& /*world*/) {}
  virtual void OnFrameStart(World& /*world*/) {}
  virtual void OnFixedStep(World& /*world*/, float /*fixedDeltaTime*/) {}
  virtual void OnAfterUpdate(World& /*world*/) {}
  virtual void OnTweens(World& /*world*/, float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  virtual void OnBeforeLateUpdate(World& /*world*/) {}
  virtual void OnAfterLateUpdate(World& /*world*/) {}
  virtual void OnRender(World& /*world*/) {}
  virtual void OnFrameEnd(World& /*world*/) {}
  // The object or component is still intact; called before its memory is freed, after OnDestroy.
  virtual void OnObjectDestroyed(World& /*world*/, GameObject& /*object*/) {}
  virtual void OnComponentDestroyed(World& /*world*/, Component& /*component*/) {}
  virtual void OnApplicationPause(World& /*world*/, bool /*paused*/) {}
  virtual void OnApplicationFocus(World& /*world*/, bool /*focused*/) {}

  // For a world that paces its virtual clock (World::SetRealTimePacing): while the system waits on
  // something that answers in real time (a network request in flight), the SystemClock seconds
  // since it began waiting; otherwise a negative value.
  virtual double OutsideWaitSince() { return -1.0; }
  // Blocks at most maxSeconds, returning sooner when the outside world may have answered.
  virtual void WaitForOutside(double /*maxSeconds*/) {}
};

}  // namespace engine
