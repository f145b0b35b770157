/*
 * Runs the stack of screen states, whose last element is the top. Operations reach a state through
 * CurrentState or PopTop, which first purge handles to destroyed objects, so callbacks go to live
 * states.
 */
#include "framework/common/StateMachine.h"

#include <algorithm>

namespace Brivolt {

void IState::Show(bool visible) {
  if (engine::GameObject* root = guiMain.Get()) root->SetActive(visible);
}

void StateMachine::DropDead() const {
  states.erase(std::remove_if(states.begin(), states.end(), [](const engine::Ref<IState>& s) { return !s; }),
               states.end());
}

int StateMachine::Count() const {
  DropDead();
  return static_cast<int>(states.size());
}

IState* StateMachine::CurrentState() const {
  DropDead();
  return states.empty() ? nullptr : states.back().Get();
}

// Takes the state off the stack before returning it, so its onSuspend and onExit already see a
// stack without it.
IState* StateMachine::PopTop() {
  DropDead();
  if (states.empty()) return nullptr;
  IState* top = states.back().Get();
  states.pop_back();
  return top;
}

void StateMachine::PushState(IState* state, bool suspendCurrState) {
  if (IState* top = CurrentState(); top && suspendCurrState) top->onSuspend();
  if (!state) return;
  // Pushed before onEnter, so CurrentState() called from there already returns the new state.
  states.push_back(state);
  state->onEnter();
}

void StateMachine::PopState() {
  if (IState* top = PopTop()) {
    top->onExit();
    if (IState* next = CurrentState()) next->onResume();
  }
}

void StateMachine::SwitchState(IState* state, bool) {
  while (IState* top = PopTop()) {
    top->onSuspend();
    top->onExit();
  }
  PushState(state, false);
}

void StateMachine::ReplaceState(IState* state) {
  if (IState* top = PopTop()) {
    top->onSuspend();
    top->onExit();
  }
  // The state uncovered by the pop gets neither onResume nor onSuspend; the new one simply goes
  // above it.
  PushState(state, false);
}

void StateMachine::RefreshWithState(IState* state) {
  while (IState* top = PopTop()) top->onExit();
  PushState(state, false);
}

}  // namespace Brivolt
