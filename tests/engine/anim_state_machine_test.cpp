/*
 * Drives the state machine directly, with no world or objects, by calling Update with chosen time
 * steps. A recorder passed to Update notes each event with the state that was current when it
 * fired, so the tests can check both the order of events and their timing against transitions. The
 * fixture starts with a view-like controller, and tests that need other graphs swap it through
 * SetController. Several expectations depend on one rule: an update first looks at transitions
 * from the time it starts at, and then advances.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/anim/AnimatorStateMachine.h"
#include "platform/engine/log/Log.h"

namespace engine {
namespace {

// A power of two, so repeated sums are exact and frames land precisely on event and exit times.
constexpr float FRAME = 0.25f;

// Records every event as "name@state" and may react to one by name.
struct Recorder : AnimatorListener {
  // Not owned, and read on every event, so it must be set before the first Update that passes this
  // recorder.
  AnimatorStateMachine* machine = nullptr;
  std::vector<std::string> events;
  std::function<void(const AnimationEvent&)> react;
  void OnAnimationEvent(const AnimationEvent& e) override {
    events.push_back(e.functionName + "@" + machine->GetCurrentStateName());
    // Runs after the entry is stored, so a reaction that changes state can't alter the recorded
    // name.
    if (react) react(e);
  }
};

// The shape of a view's controller: idle until "Show", a half-second show, then shown.
std::shared_ptr<AnimatorController> ViewController() {
  auto c = std::make_shared<AnimatorController>();
  // Stage starts at 2, not 0, so that Reset can be seen to restore the declared default and not
  // merely clear the value.
  c->AddTrigger("Show").AddBool("Open").AddFloat("Speed").AddInt("Stage", 2);
  AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Idle", 1.0f, true);
  base.AddState("Show", 0.5f)
      .AddEvent(1.0f, "OnEndPlayingAnimShow")
      .AddEvent(0.0f, "OnStartPlayingAnimShow")
      .AddExitTransition("Shown");
  base.AddState("Shown", 1.0f, true);
  base.AddAnyStateTransition("Show").When("Show");
  return c;
}

struct StateMachineFixture : ::testing::Test {
  AnimatorStateMachine machine{ViewController()};
  Recorder recorder;
  StateMachineFixture() { recorder.machine = &machine; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) machine.Update(FRAME, &recorder);
  }
};

TEST_F(StateMachineFixture, TriggerEntersTheStateFiresItsEventsAndLeavesAtItsEnd) {
  EXPECT_EQ(machine.GetCurrentStateName(), "Idle");
  Frames(1);
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 0.25f);

  machine.SetTrigger("Show");
  // The trigger is taken and the whole frame is spent in the new state: 0.25 / 0.5 = 0.5. The
  // event at time 0 fires in the same update.
  Frames(1);
  EXPECT_EQ(machine.GetCurrentStateName(), "Show");
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 0.5f);
  EXPECT_FALSE(machine.GetBool("Show"));  // consumed by the transition
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnStartPlayingAnimShow@Show"}));

  Frames(1);
  EXPECT_EQ(machine.GetCurrentStateName(), "Show");
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 1.0f);
  EXPECT_EQ(recorder.events.back(), "OnEndPlayingAnimShow@Show");

  Frames(1);  // the exit time was reached last update: the transition fires now
  EXPECT_EQ(machine.GetCurrentStateName(), "Shown");
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 0.25f);
  EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(StateMachineFixture, ConditionsOnBoolsFloatsAndIntegersPickTheTransition) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Open").AddFloat("Speed").AddInt("Stage", 0);
  AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Idle", 1.0f, true).AddTransition("Walk").When("Speed", AnimatorConditionMode::GREATER, 0.1f);
  // States are indexed in the order they were added: 0 is Idle, 1 Walk, 2 Open. Chained When calls
  // must all hold, so setting "Open" alone isn't enough while Stage is 0.
  base.states[0].AddTransition("Open").When("Open").When("Stage", AnimatorConditionMode::EQUALS, 2);
  base.AddState("Walk", 1.0f, true).AddTransition("Idle").When("Speed", AnimatorConditionMode::LESS, 0.1f);
  base.AddState("Open", 1.0f, true).AddTransition("Idle").When("Open", AnimatorConditionMode::IF_NOT);
  base.states[2].AddTransition("Walk").When("Stage", AnimatorConditionMode::NOT_EQUAL, 2);
  machine.SetController(c);

  struct Step {
    std::function<void()> set;
    const char* expected;
  };
  const Step steps[] = {
      {[&] { machine.SetFloat("Speed", 0.1f); }, "Idle"},  // not above the threshold
      {[&] { machine.SetFloat("Speed", 0.5f); }, "Walk"},
      {[&] { machine.SetFloat("Speed", 0.0f); }, "Idle"},
      {[&] { machine.SetBool("Open", true); }, "Idle"},  // Stage is still 0
      {[&] { machine.SetInteger("Stage", 2); }, "Open"},
      {[&] {
         // Open stays true, so the way back to Idle is blocked and Stage != 2 leads to Walk. Speed
         // is still 0, which would send Walk on to Idle, but that has to wait for a later update.
         machine.SetInteger("Stage", 3);
         machine.SetBool("Open", true);
       },
       "Walk"},
  };
  // The rows share one machine, so each starts from the state and parameters the previous one
  // left.
  for (const Step& s : steps) {
    s.set();
    Frames(1);
    EXPECT_EQ(machine.GetCurrentStateName(), s.expected);
  }
  EXPECT_EQ(machine.GetInteger("Stage"), 3);
}

TEST_F(StateMachineFixture, LoopingStatesRepeatTheirEventsAndCountLoopsInTheNormalisedTime) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Leave");
  AnimatorLayer& base = c->AddLayer("Base");
  base.AddState("Spin", 1.0f, true).AddEvent(0.5f, "Half").AddTransition("Rest").When("Leave").ExitTime(0.75f);
  base.AddState("Rest");
  machine.SetController(c);

  Frames(8);  // two loops
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 2.0f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"Half@Spin", "Half@Spin"}));

  machine.SetBool("Leave", true);
  // Three frames do end at 2.75, but the third one checked its transitions at 2.5. The fourth is
  // the first to start from the exit point.
  Frames(3);  // 2.0, 2.25, 2.5: before the exit point of the third loop
  EXPECT_EQ(machine.GetCurrentStateName(), "Spin");
  Frames(1);  // 2.75
  EXPECT_EQ(machine.GetCurrentStateName(), "Rest");

  // One update that jumps over the exit point still counts it.
  machine.Play("Spin", 0, 0.5f);
  machine.Update(0.5f, &recorder);  // 0.5 -> 1.0, over 0.75
  // A zero-length update moves no time but still evaluates transitions. "Leave" is still true from
  // above.
  machine.Update(0.0f, &recorder);
  EXPECT_EQ(machine.GetCurrentStateName(), "Rest");
}

TEST_F(StateMachineFixture, PlayJumpsKeepsARunningStateAndSpeedZeroFreezes) {
  machine.Play("Show", 0, 0.5f);
  EXPECT_EQ(machine.GetCurrentStateName(), "Show");
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 1.0f);
  // Starting at 0.5 skips the event at 0, so only the end event is recorded.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnEndPlayingAnimShow@Show"}));

  machine.Play("Show");  // already playing: goes on
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 1.0f);
  machine.Play("Show", -1, 0.0f);  // an explicit time restarts it
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 0.0f);

  machine.speed = 0.0f;
  // Play still places the state while speed is zero; only the advance in Update is stopped.
  machine.Play("Idle", 0, 0.3f);
  Frames(5);
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 0.3f);
  EXPECT_EQ(machine.GetCurrentStateName(), "Idle");
}

TEST_F(StateMachineFixture, PlayFromAnEventStopsTheRestOfThatStatesEvents) {
  recorder.react = [&](const AnimationEvent& e) {
    if (e.functionName == "OnStartPlayingAnimShow") machine.Play("Idle", 0, 0.0f);
  };
  machine.Play("Show", 0, 0.0f);
  // One second spans the whole half-second state. After the jump made by the listener, the end
  // event is dropped and Idle stays at 0, receiving none of the leftover time.
  machine.Update(1.0f, &recorder);  // would pass both events
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnStartPlayingAnimShow@Show"}));
  EXPECT_EQ(machine.GetCurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(machine.GetCurrentNormalizedTime(), 0.0f);
}

TEST_F(StateMachineFixture, SixtyHertzFramesReachTheEndEventOnTheExpectedFrame) {
  machine.Play("Show", 0, 0.0f);  // 0.5 s long: its end is 30 frames away
  int frames = 0;
  // 1/60 has no exact float form, so thirty sums may miss 0.5 slightly; the end must still be
  // noticed on frame 30, not 31. The limit of 100 keeps a missed event from looping forever.
  while (recorder.events.size() < 2 && frames < 100) {
    machine.Update(1.0f / 60.0f, &recorder);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  machine.Update(1.0f / 60.0f, &recorder);
  EXPECT_EQ(machine.GetCurrentStateName(), "Shown");
  EXPECT_EQ(recorder.events.size(), 2u);  // the end event fired once
}

TEST_F(StateMachineFixture, ResetReturnsToDefaultsAndUnknownNamesAreLoggedNotFatal) {
  CaptureLogSink log;
  machine.SetFloat("Speed", 3.0f);
  machine.SetTrigger("Show");
  Frames(1);
  machine.Reset();
  EXPECT_EQ(machine.GetCurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 0.0f);
  EXPECT_EQ(machine.GetInteger("Stage"), 2);

  machine.SetTrigger("Missing");
  machine.Play("Nowhere");
  EXPECT_EQ(machine.GetCurrentStateName(), "Idle");
  EXPECT_TRUE(log.Contains("\"Missing\""));
  EXPECT_TRUE(log.Contains("\"Nowhere\""));
  EXPECT_FALSE(machine.HasParameter("Missing"));

  // Without a controller, Update must do nothing and the queries must still answer, even for an
  // index that doesn't exist.
  AnimatorStateMachine empty;
  empty.Update(FRAME);
  EXPECT_EQ(empty.GetCurrentStateName(), "");
  EXPECT_EQ(empty.GetCurrentState(3), nullptr);
}

}  // namespace
}  // namespace engine
