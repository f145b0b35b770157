// Timed sequences: when each wait kind resumes, where the pass sits in the frame, and every way
// a sequence stops.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/sequence/SequenceScheduler.h"
#include "platform/engine/testing/TestWorld.h"

namespace engine {
namespace {

// Starts coroutines on a Host component, steps a TestWorld and checks the frame, order or number
// of times they ran. StartCoroutine runs the body at once up to its first suspension; later
// resumptions come from the world's steps. The wait and stop tests are tables of cases, with a
// fresh world for each case so that frames count from zero. Sequences report through references or
// pointers to the test's own locals, and Host writes to its log just when a test has set one.
class Host : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void Update() override {
    if (log) log->push_back("update");
  }
  void LateUpdate() override {
    if (log) log->push_back("late");
  }
};

struct Result {
  // A negative value means not resumed yet, which is what the stepping loop tests; 0 is a real
  // result.
  int resumedFrame = -1;
};

using Factory = std::function<Coroutine(Result&, Host&)>;

struct WaitCase {
  const char* what;
  float timeScale;
  // State comes in as parameters, since a coroutine frame reads a lambda's captures through the
  // closure object and does not copy them.
  Factory make;
  int expectedFrame;  // frame whose pass resumed it; 0: inside StartCoroutine, before any frame
};

// Awaited inline with no suspension of its own, so it records the frame in which the wait before
// it ended.
Coroutine Mark(Result& r) {
  r.resumedFrame = Time::frameCount();
  co_return;
}

Coroutine Child(Result&) { co_await WaitSeconds(0.2f); }

TEST(CoreSequence, EachWaitResumesAtItsFrame) {
  // Frames of 0.1 s; every sequence starts before frame 1 (time 0).
  const std::vector<WaitCase> cases = {
      {"next frame", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         co_await NextFrame();
         co_await Mark(r);
       },
       1},
      {"seconds", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         co_await WaitSeconds(0.3f);
         co_await Mark(r);
       },
       3},
      {"seconds, scaled by half", 0.5f,
       [](Result& r, Host&) -> Coroutine {
         // At half scale a frame adds 0.05 s, so 0.3 s takes six frames.
         co_await WaitSeconds(0.3f);
         co_await Mark(r);
       },
       6},
      {"real-time seconds ignore the scale", 0.5f,
       [](Result& r, Host&) -> Coroutine {
         co_await WaitSecondsRealtime(0.3f);
         co_await Mark(r);
       },
       3},
      {"zero seconds still waits a frame", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         co_await WaitSeconds(0.0f);
         co_await Mark(r);
       },
       1},
      {"until", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         // The condition is tested at once, in frame 0, and again as frames pass; it first holds
         // in frame 3.
         co_await WaitUntil([] { return Time::frameCount() >= 3; });
         co_await Mark(r);
       },
       3},
      {"until, already true: no suspension", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         co_await WaitUntil([] { return true; });
         co_await Mark(r);
       },
       0},
      {"while", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         co_await WaitWhile([] { return Time::frameCount() < 2; });
         co_await Mark(r);
       },
       2},
      {"while, already false: no suspension", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         co_await WaitWhile([] { return false; });
         co_await Mark(r);
       },
       0},
      {"end of frame", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         co_await EndOfFrame();
         co_await Mark(r);
       },
       1},
      {"nested sequence runs inline", 1.0f,
       [](Result& r, Host&) -> Coroutine {
         co_await Child(r);
         co_await Mark(r);
       },
       2},
      {"another started sequence", 1.0f,
       [](Result& r, Host& h) -> Coroutine {
         // Child runs as a sequence of its own here, and the waiter resumes in the same frame in
         // which it ends: 0.2 s is two frames, with no extra one for the handover.
         SequenceHandle other = h.StartCoroutine(Child(r));
         co_await other;
         co_await Mark(r);
       },
       2},
      {"a finished sequence does not suspend", 1.0f,
       [](Result& r, Host& h) -> Coroutine {
         // The temporary closure captures nothing, so the frame does not need it after the call.
         // The body ends inside StartCoroutine and leaves nothing to wait for.
         co_await h.StartCoroutine([]() -> Coroutine { co_return; }());
         co_await Mark(r);
       },
       0},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw(TestWorld::Config{0.1, 1});
    Time::SetTimeScale(c.timeScale);
    Host* host = tw.world().CreateGameObject("host")->AddComponent<Host>();
    Result r;
    host->StartCoroutine(c.make(r, *host));
    // The limit of ten frames makes a wait that does not resume fail with -1 instead of hanging;
    // cases expecting 0 take no step at all.
    for (int f = 0; f < 10 && r.resumedFrame < 0; ++f) tw.Step();
    EXPECT_EQ(r.resumedFrame, c.expectedFrame);
  }
}

// One lap spans one frame: it resumes in the sequence pass and again at the end of that same
// frame.
Coroutine Ticker(std::vector<std::string>& log) {
  for (;;) {
    co_await NextFrame();
    log.push_back("sequence");
    co_await EndOfFrame();
    log.push_back("end of frame");
  }
}

TEST(CoreSequence, PassRunsAfterUpdatesBeforeLateUpdates) {
  TestWorld tw;
  std::vector<std::string> log;
  Host* host = tw.world().CreateGameObject("host")->AddComponent<Host>();
  host->log = &log;
  host->StartCoroutine(Ticker(log));
  tw.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "sequence", "late", "end of frame", "update", "sequence", "late",
                                           "end of frame"}));
}

// Counts live frames of a sequence through a local whose destructor runs when the frame goes.
struct Guard {
  int* alive;
  explicit Guard(int* a) : alive(a) { ++*alive; }
  ~Guard() { --*alive; }
};

// steps counts runs of the loop body, the first of them inside StartCoroutine. The loop has no
// exit, so Guard's destructor runs just when the suspended frame is destroyed.
Coroutine Forever(int* alive, int* steps) {
  Guard g(alive);
  for (;;) {
    ++*steps;
    co_await NextFrame();
  }
}

struct StopCase {
  const char* what;
  std::function<void(Host&, SequenceHandle)> stop;
  bool keepsRunning;
};

TEST(CoreSequence, StopsAndOwnerChanges) {
  const std::vector<StopCase> cases = {
      {"stopped by handle", [](Host& h, SequenceHandle s) { h.StopCoroutine(s); }, false},
      {"stop all", [](Host& h, SequenceHandle) { h.StopAllCoroutines(); }, false},
      {"owner's object destroyed: stops at the request", [](Host& h, SequenceHandle) { Object::Destroy(h.gameObject); },
       false},
      {"owner component destroyed", [](Host& h, SequenceHandle) { Object::Destroy(&h); }, false},
      {"owner's object deactivated", [](Host& h, SequenceHandle) { h.gameObject->SetActive(false); }, false},
      {"owner's parent deactivated",
       [](Host& h, SequenceHandle) { h.transform->parent()->gameObject->SetActive(false); }, false},
      {"owner only disabled: keeps running", [](Host& h, SequenceHandle) { h.SetEnabled(false); }, true},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld tw;
    GameObject* parent = tw.world().CreateGameObject("parent");
    Host* host = tw.world().CreateGameObject("host", parent->transform)->AddComponent<Host>();
    int alive = 0, steps = 0;
    SequenceHandle s = host->StartCoroutine(Forever(&alive, &steps));
    EXPECT_EQ(steps, 1);  // ran at once up to its first wait
    tw.Step(2);
    EXPECT_EQ(steps, 3);
    c.stop(*host, s);
    tw.Step(2);
    EXPECT_EQ(s.IsRunning(), c.keepsRunning);
    // Three runs before the stop, plus one for each of the two further frames if the sequence
    // lives.
    EXPECT_EQ(steps, c.keepsRunning ? 5 : 3);
    EXPECT_EQ(alive, c.keepsRunning ? 1 : 0);  // a stopped sequence's locals are destroyed
  }
}

Coroutine StopsItself(Host* h, int how, int* after) {
  if (how == 0) h->StopAllCoroutines();
  if (how == 1) h->gameObject->SetActive(false);
  // The object goes within this call, so h must not be used from here on; what follows touches the
  // frame's own copies and the test's counter.
  if (how == 2) h->gameObject->world()->DestroyImmediate(h->gameObject);
  ++*after;  // still runs: a sequence stopped from inside ends at its next suspension
  co_await NextFrame();
  ++*after;
}

TEST(CoreSequence, StoppedFromInsideEndsAtNextSuspension) {
  for (int how : {0, 1, 2}) {
    SCOPED_TRACE(how);
    TestWorld tw;
    Host* host = tw.world().CreateGameObject("host")->AddComponent<Host>();
    int after = 0;
    SequenceHandle s = host->StartCoroutine(StopsItself(host, how, &after));
    // The stop happened inside StartCoroutine, so the handle it returns is already finished.
    EXPECT_FALSE(s.IsRunning());
    tw.Step(2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(tw.world().sequences().liveCount(), 0u);
  }
}

TEST(CoreSequence, InvokeCallsAfterTheDelayAndRepeats) {
  TestWorld tw(TestWorld::Config{0.1, 1});
  Host* host = tw.world().CreateGameObject("host")->AddComponent<Host>();
  int once = 0, repeated = 0;
  // With frames of 0.1 s, 0.25 s has not passed at 0.2 and has at 0.3, so the call comes in frame
  // 3.
  host->Invoke([&] { ++once; }, 0.25f);
  SequenceHandle r = host->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.2f);
  tw.Step(2);
  EXPECT_EQ(once, 0);
  tw.Step(1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 2);  // frames 1 and 3
  host->StopCoroutine(r);
  // Without the stop, these frames, 4 to 8, would bring further calls, the next one in frame 5.
  tw.Step(5);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 2);
}

// name is taken by value so that the frame owns its text across the suspension.
Coroutine Named(std::string name, std::vector<std::string>* out) {
  co_await NextFrame();
  out->push_back(name);
}

std::function<bool()> FlagCondition(std::shared_ptr<bool> flag) {
  return [flag] { return *flag; };
}

// The condition forms that stay sound under GCC 12 (see Coroutine.h), with owning captures.
Coroutine OwningCaptures(std::shared_ptr<bool> flag, std::vector<std::string>* out) {
  // Being a local, the lambda lives in the coroutine frame for as long as the wait needs it.
  auto named = [flag] { return *flag; };
  co_await WaitUntil(named);
  out->push_back("named lambda");
  *flag = false;
  // The flag was just cleared, so the condition is already false and the sequence goes on in the
  // same pass.
  co_await WaitWhile(FlagCondition(flag) /* a std::function temporary */);
  out->push_back("std::function");
  co_await Named(std::string(40, 'x') + "!", out);  // a string temporary into a nested sequence
}

TEST(CoreSequence, OwningCapturesSurviveWaits) {
  TestWorld tw;
  Host* host = tw.world().CreateGameObject("host")->AddComponent<Host>();
  auto flag = std::make_shared<bool>(false);
  std::vector<std::string> out;
  host->StartCoroutine(OwningCaptures(flag, &out));
  tw.Step(2);
  EXPECT_TRUE(out.empty());
  *flag = true;
  tw.Step(3);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2], std::string(40, 'x') + "!");
  EXPECT_EQ(flag.use_count(), 1);  // every copy the sequence held is gone
}

TEST(CoreSequence, InactiveOwnerCannotStart) {
  TestWorld tw;
  GameObject* o = tw.world().CreateGameObject("host");
  Host* host = o->AddComponent<Host>();
  o->SetActive(false);
  int alive = 0, steps = 0;
  // Calling Forever makes the coroutine object but does not run its body; with the start refused,
  // no Guard is constructed and both counts stay 0.
  SequenceHandle s = host->StartCoroutine(Forever(&alive, &steps));
  EXPECT_FALSE(s.IsRunning());
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace engine
