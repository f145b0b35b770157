// The frame loop: systems at their hooks among the behaviour calls, the fixed-step accumulator,
// the clocks a headless run advances, and pause/focus delivery.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/RunLoop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/testing/TestWorld.h"

namespace engine {
namespace {

// Shared by the systems and the behaviour, so their relative order within a frame can be read from
// one list.
std::vector<std::string> gLog;

class Recorder : public System {
 public:
  explicit Recorder(std::string n, int order = 0) : name_(std::move(n)), order_(order) {}
  int Order() const override { return order_; }
  void OnPollInput(World&) override { Log("poll"); }
  void OnFrameStart(World&) override { Log("start"); }
  // Compares exactly on purpose: a step of any other length is logged as "fixed?" and fails the
  // list comparison.
  void OnFixedStep(World&, float dt) override { Log(dt == 0.02f ? "fixed" : "fixed?"); }
  void OnAfterUpdate(World&) override { Log("afterUpdate"); }
  void OnTweens(World&, float, float) override { Log("tweens"); }
  void OnBeforeLateUpdate(World&) override { Log("beforeLate"); }
  void OnAfterLateUpdate(World&) override { Log("afterLate"); }
  void OnRender(World&) override { Log("render"); }
  void OnFrameEnd(World&) override { Log("end"); }
  // The object is still readable here. The joined string is a temporary that lives until the call
  // ends, and Log has copied it by then.
  void OnObjectDestroyed(World&, GameObject& o) override { Log(("destroyed " + o.name).c_str()); }

 private:
  void Log(const char* what) {
    std::string line = name_;
    line += ' ';
    line += what;
    gLog.push_back(line);
  }
  std::string name_;
  int order_;
};

class Calls : public Behaviour {
 public:
  int fixedSteps = 0;
  float fixedDelta = 0;
  // Reads deltaTime inside the step, where it must give the fixed step and not the length of the
  // frame.
  void FixedUpdate() override {
    ++fixedSteps;
    fixedDelta = Time::deltaTime();
    gLog.push_back("B fixed");
  }
  void Update() override { gLog.push_back("B update"); }
  void LateUpdate() override { gLog.push_back("B late"); }
};

TEST(CoreLoop, SystemsRunAtTheirHooksInOrder) {
  TestWorld tw(TestWorld::Config{0.02, 1});
  World& w = tw.world();
  // Added first but with the higher order, so the expected list can only come from sorting by
  // Order, while GetSystem still goes by the order of adding.
  Recorder* added = w.AddSystem<Recorder>("S2", 5);
  w.AddSystem<Recorder>("S1", -5);            // lower order: called first in every hook
  EXPECT_EQ(w.GetSystem<Recorder>(), added);  // the first one added
  GameObject* o = w.CreateGameObject("obj");
  o->AddComponent<Calls>();
  tw.Step();
  // Drops the calls of the first frame, so exactly one complete frame is compared.
  gLog.clear();
  // Requested before the frame, yet the behaviour still gets all its calls. The systems hear of
  // the destruction after the late update and before rendering.
  Object::Destroy(o);
  tw.Step();
  EXPECT_EQ(
      gLog,
      (std::vector<std::string>{
          "S1 poll",          "S2 poll",       "S1 start",       "S2 start",       "B fixed",      "S1 fixed",
          "S2 fixed",         "B update",      "S1 afterUpdate", "S2 afterUpdate", "S1 tweens",    "S2 tweens",
          "S1 beforeLate",    "S2 beforeLate", "B late",         "S1 afterLate",   "S2 afterLate", "S1 destroyed obj",
          "S2 destroyed obj", "S1 render",     "S2 render",      "S1 end",         "S2 end"}));
}

struct StepCase {
  const char* what;
  double frame;
  float timeScale;
  int frames;
  int expectedSteps;
};

// Each frame adds its scaled time to an accumulator that is spent in steps of 0.02 s. At half
// scale, ten frames of 0.02 s add up to 0.1 s, or 5 steps. A frame of 0.3 s would need 15 steps
// but is held to 8, so two frames give 16.
TEST(CoreLoop, FixedStepAccumulator) {
  const std::vector<StepCase> cases = {
      {"60 fps for one second: 50 steps", 1.0 / 60.0, 1.0f, 60, 50},
      {"frames equal to the step", 0.02, 1.0f, 10, 10},
      {"long frames capped at 8 steps", 0.3, 1.0f, 2, 16},
      {"half time scale halves the steps", 0.02, 0.5f, 10, 5},
      {"paused time: no steps", 0.02, 0.0f, 10, 0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw(TestWorld::Config{c.frame, 1});
    Time::SetTimeScale(c.timeScale);
    Calls* b = tw.world().CreateGameObject("b")->AddComponent<Calls>();
    tw.Step(c.frames);
    EXPECT_EQ(b->fixedSteps, c.expectedSteps);
    // With no step taken, fixedDelta keeps its initial 0 and there is nothing to compare.
    if (c.expectedSteps) {
      EXPECT_FLOAT_EQ(b->fixedDelta, 0.02f);  // deltaTime reads the step inside it
    }
  }
}

TEST(CoreLoop, HeadlessClocksAdvanceWithFrames) {
  TestWorld tw(TestWorld::Config{0.1, 1});
  DateTime start = Time::LocalNow();
  EXPECT_EQ(start.year, 2025);
  EXPECT_EQ(start.month, 1);
  EXPECT_EQ(start.day, 1);
  EXPECT_EQ(start.dayOfWeek, 3);  // a Wednesday
  std::int64_t ms = Time::UtcNowMilliseconds();
  Time::SetTimeScale(0.5f);
  // Thirty frames of 0.1 s are 3 s of real time. Game time runs at half scale and reaches 1.5 s,
  // while the unscaled and UTC clocks ignore the scale.
  tw.Step(30);
  EXPECT_EQ(Time::frameCount(), 30);
  EXPECT_NEAR(Time::time(), 1.5f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-4f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0f, 1e-4f);
  EXPECT_EQ(Time::UtcNowMilliseconds() - ms, 3000);
  // Subtracts the 3 s already spent, so the clock stands one full day after the start.
  tw.StepSeconds(3600.0 * 24 - 3.0);
  EXPECT_EQ(Time::LocalNow().day, 2);
  // Converting to epoch milliseconds and back must return the same day.
  EXPECT_EQ(DateTimeFromEpochMs(EpochMsFromDateTime(start)).day, 1);

  // A frame longer than the maximum counts as the maximum.
  tw.SetFrameSeconds(5.0);
  tw.Step();
  EXPECT_NEAR(Time::unscaledDeltaTime(), Time::maximumDeltaTime(), 1e-6f);
}

class PauseProbe : public Behaviour {
 public:
  std::vector<std::string> events;
  void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
};

// Delivery happens inside the setters, as no frame is stepped here. Unlike the per-frame calls, it
// also reaches a disabled component and one on an inactive object.
TEST(CoreLoop, PauseAndFocusReachEveryLiveComponent) {
  TestWorld tw;
  PauseProbe* enabled = tw.world().CreateGameObject("a")->AddComponent<PauseProbe>();
  PauseProbe* disabled = tw.world().CreateGameObject("b")->AddComponent<PauseProbe>();
  disabled->SetEnabled(false);
  GameObject* hidden = tw.world().CreateGameObject("c");
  PauseProbe* inactive = hidden->AddComponent<PauseProbe>();
  hidden->SetActive(false);
  Application::SetPaused(true);
  Application::SetPaused(false);
  Application::SetFocused(false);
  Application::SetFocused(true);
  const std::vector<std::string> all{"pause", "resume", "blur", "focus"};
  EXPECT_EQ(enabled->events, all);
  EXPECT_EQ(disabled->events, all);
  EXPECT_EQ(inactive->events, all);
}

TEST(CoreLoop, ActionsPostedFromOtherThreadsRunAtTheNextFrame) {
  TestWorld tw;
  std::vector<int> ran;
  std::thread worker([&] {
    // i is captured by value because the action runs long after the loop has ended.
    for (int i = 0; i < 3; ++i) tw.world().Post([&ran, i] { ran.push_back(i); });
  });
  // Joining first guarantees that all three actions are queued. They then run on the stepping
  // thread, in posting order, so ran needs no lock.
  worker.join();
  EXPECT_TRUE(ran.empty());
  tw.Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(CoreLoop, DelayedDestroyUsesGameTime) {
  TestWorld tw(TestWorld::Config{0.1, 1});
  // Held through a Ref, which can be tested after the object is gone; a plain pointer could not.
  Ref<GameObject> ripple = tw.world().CreateGameObject("ripple");
  Object::Destroy(ripple.Get(), 1.0f);
  // Nine frames make 0.9 s, short of the delay. The tenth must count as 1.0 s even though repeated
  // sums of 0.1 can fall just below it.
  tw.Step(9);
  EXPECT_TRUE(ripple);
  tw.Step(1);
  EXPECT_FALSE(ripple);
}

class QuitsAt : public Behaviour {
 public:
  explicit QuitsAt(int f) : frame(f) {}
  int frame;
  void Update() override {
    if (Time::frameCount() == frame) Application::Quit();
  }
};

TEST(CoreLoop, HeadlessRunLoopStepsTheFirstScene) {
  // The registration serves the first two runs below, and each load creates a fresh quitter that
  // asks to quit at frame 7.
  SceneManager::RegisterScene("RunLoopTest", [](Scene) { GameObject::Create("quitter")->AddComponent<QuitsAt>(7); });
  Options options;
  // Below the quitter's 7, so here it is the frame limit that ends the run.
  options.frames = 5;
  {
    // Each run has its own scope, so one world is gone before the next is created.
    World world(std::make_unique<VirtualClock>());
    Application::SetTargetFrameRate(30);  // headless frames are 1/30 s long
    EXPECT_EQ(RunLoop(world, options, "RunLoopTest"), 0);
    EXPECT_EQ(world.time().frameCount, 5);
    EXPECT_NEAR(world.time().time, 5.0 / 30.0, 1e-6);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "RunLoopTest");
  }
  {
    World world(std::make_unique<VirtualClock>());
    options.frames = -1;  // runs until the game quits
    EXPECT_EQ(RunLoop(world, options, "RunLoopTest"), 0);
    // With no frame limit, the loop ends with the very frame in which Quit was called.
    EXPECT_EQ(world.time().frameCount, 7);
  }
  {
    World world(std::make_unique<VirtualClock>());
    options.frames = 3;
    EXPECT_EQ(RunLoop(world, options, "NotRegisteredAnywhere"), 0);  // an empty placeholder scene
    EXPECT_NE(GameObject::Find("Placeholder"), nullptr);
  }
}

// The result is the longer of the two frame times. A target of -1 means none is set, and a refresh
// of 0 counts as 60 Hz, which is why 120 fps on an unknown display still gives 1/60 s.
TEST(CoreLoop, WindowFramesNeverOutrunTheDisplay) {
  struct Case {
    int target, refresh;
    double seconds;
  };
  for (const Case& c : std::vector<Case>{
           {-1, 0, 1.0 / 60},     // nothing known: 60 Hz
           {-1, 144, 1.0 / 144},  // the display's own refresh
           {30, 60, 1.0 / 30},    // a slower target is kept
           {240, 60, 1.0 / 60},   // a faster one is held to the display
           {120, 0, 1.0 / 60},
       })
    EXPECT_DOUBLE_EQ(WindowFrameSeconds(c.target, c.refresh), c.seconds)
        << c.target << " fps on " << c.refresh << " Hz";
}

}  // namespace
}  // namespace engine
