/*
 * Checks the order in which a stack of states is entered, suspended, resumed and exited. Each test
 * state appends its object's name and the event to one shared list, and the test drains that list
 * after a group of operations to compare it with the expected sequence. A second test shows that a
 * state singleton stops being reachable once its object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/StateMachine.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"

namespace {

using Brivolt::IState;
using Brivolt::StateMachine;

std::vector<std::string> calls;

struct Screen : IState {
  void onSuspend() override { Log("suspend"), IState::onSuspend(); }
  void onResume() override { Log("resume"), IState::onResume(); }
  void onEnter() override { Log("enter"), IState::onEnter(); }
  void onExit() override { Log("exit"), IState::onExit(); }
  void Log(const char* what) { calls.push_back(gameObject->name + "." + what); }
};

struct Menu : Brivolt::IStateSingleton<Menu> {};

class StateMachineTest : public testing::Test {
 protected:
  // The panel starts inactive, so a panel found active later was switched on by entering the
  // state.
  Screen* Make(const std::string& name) {
    auto* s = engine::GameObject::Create(name)->AddComponent<Screen>();
    s->guiMain = engine::GameObject::Create(name + "-gui");
    s->guiMain->SetActive(false);
    return s;
  }
  // Swapping empties the shared list, so the next comparison sees just the calls made since this
  // one.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
  engine::TestWorld world;
  StateMachine* machine = engine::GameObject::Create("StateMachine")->AddComponent<StateMachine>();
};

using Calls = std::vector<std::string>;

TEST_F(StateMachineTest, StackOperationsCallTheStatesInOrder) {
  Screen* a = Make("a");
  Screen* b = Make("b");
  Screen* c = Make("c");
  EXPECT_EQ(machine->CurrentState(), nullptr);
  machine->PopState();  // empty: nothing
  machine->PushState(a);
  machine->PushState(b);
  // With false the state underneath is not suspended, which is why no b.suspend stands before
  // c.enter.
  machine->PushState(c, false);
  EXPECT_EQ(Take(), (Calls{"a.enter", "a.suspend", "b.enter", "c.enter"}));
  EXPECT_EQ(machine->Count(), 3);
  EXPECT_TRUE(c->guiMain->activeSelf());
  EXPECT_FALSE(a->guiMain->activeSelf());

  machine->PopState();
  EXPECT_EQ(Take(), (Calls{"c.exit", "b.resume"}));
  EXPECT_FALSE(c->guiMain->activeSelf());
  machine->ReplaceState(c);
  EXPECT_EQ(Take(), (Calls{"b.suspend", "b.exit", "c.enter"}));
  machine->SwitchState(b);
  // The whole stack goes, top first, and a is suspended again although it was already suspended
  // under b.
  EXPECT_EQ(Take(), (Calls{"c.suspend", "c.exit", "a.suspend", "a.exit", "b.enter"}));
  machine->PushState(a);
  machine->RefreshWithState(c);
  // The first two calls come from the push of a. The refresh then exits a and b without suspending
  // them, and c is left alone on the stack.
  EXPECT_EQ(Take(), (Calls{"b.suspend", "a.enter", "a.exit", "b.exit", "c.enter"}));
  EXPECT_EQ(machine->Count(), 1);
  EXPECT_EQ(machine->CurrentState(), c);
  EXPECT_EQ(StateMachine::Instance(), machine);
}

TEST_F(StateMachineTest, StateSingletonLivesWithItsObject) {
  auto* menu = engine::GameObject::Create("menu")->AddComponent<Menu>();
  EXPECT_EQ(Menu::Instance(), menu);
  engine::Object::Destroy(menu->gameObject);
  world.Step();
  EXPECT_EQ(Menu::Instance(), nullptr);
}

}  // namespace
