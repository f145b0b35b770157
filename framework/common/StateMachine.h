#pragma once
// A stack of screen states. Each state shows its root interface object while it is on top and
// hides it when suspended or left. Calls per operation:
//   PushState    top.onSuspend (when asked), then new.onEnter
//   PopState     top.onExit, then the new top's onResume
//   SwitchState  every state: onSuspend, onExit (top first); then new.onEnter
//   ReplaceState top: onSuspend, onExit; then new.onEnter
//   RefreshWithState every state: onExit (top first); then new.onEnter
// A state whose object was destroyed drops out of the stack when it is reached.
#include <vector>

#include "framework/common/Singleton.h"
#include "platform/engine/object/Ref.h"

namespace Brivolt {

class IState : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> guiMain;

  virtual void onSuspend() { Show(false); }
  virtual void onResume() { Show(true); }
  virtual void onEnter() { Show(true); }
  virtual void onExit() { Show(false); }

 private:
  void Show(bool visible);
};

// A state that is also the one instance of T on its object while it lives.
template <class T>
class IStateSingleton : public IState {
 public:
  static T* Instance() { return instance.Get(); }

 protected:
  void Awake() override { instance = gameObject->GetComponent<T>(); }
  void OnDestroy() override {
    if (static_cast<IState*>(instance.Get()) == this) instance.Reset();
  }

 private:
  static inline engine::Ref<T> instance;
};

class StateMachine : public Utilities::SingletonMonoBehavior<StateMachine> {
 public:
  int Count() const;
  IState* CurrentState() const;

  void PushState(IState* state, bool suspendCurrState = true);
  void PopState();
  // useLoading has no effect; kept for the callers' sake.
  void SwitchState(IState* state, bool useLoading = true);
  void ReplaceState(IState* state);
  void RefreshWithState(IState* state);

 private:
  IState* PopTop();
  void DropDead() const;

  mutable std::vector<engine::Ref<IState>> states;
};

}  // namespace Brivolt
