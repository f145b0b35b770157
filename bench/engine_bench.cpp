// Engine core costs: frame step per object, resuming a waiting sequence, memory of an empty
// object with its transform.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"

namespace {

using namespace engine;

// Overrides a single phase with almost no work in it, so the measured time is mostly the engine's
// own cost of reaching the object.
class Spinner : public Behaviour {
 public:
  float angle = 0.0f;
  void Update() override { angle += Time::deltaTime(); }
};

class EveryPhase : public Behaviour {
 public:
  float a = 0.0f;
  void FixedUpdate() override { a += 1.0f; }
  void Update() override { a += Time::deltaTime(); }
  void LateUpdate() override { a *= 0.5f; }
};

// Times whole world steps with count objects, each carrying one component B. The heap reading is
// taken after the two warm-up steps, so set-up allocations do not count as growth.
template <class B>
void FrameStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TestWorld tw;
  for (int i = 0; i < count; ++i) tw.world().CreateGameObject("obj")->AddComponent<B>();
  tw.Step(2);  // starts done, unused phases dropped
  std::size_t heapBefore = mallinfo2().uordblks;
  for (auto _ : state) tw.Step();
  // Rate plus invert yields measured time divided by iterations * count, in seconds: 100 frames of
  // 10000 objects in 0.05 s give 50 ns.
  state.counters["ns_per_object_per_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Steady frames allocate nothing.
  state.counters["heap_growth_bytes"] = static_cast<double>(mallinfo2().uordblks - heapBefore);
}

void BM_FrameStep_UpdateOnly(benchmark::State& state) { FrameStep<Spinner>(state); }
void BM_FrameStep_AllPhases(benchmark::State& state) { FrameStep<EveryPhase>(state); }
BENCHMARK(BM_FrameStep_UpdateOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStep_AllPhases)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The fixed cost of a step with no objects created, a baseline for the per-object figures.
void BM_FrameStep_Empty(benchmark::State& state) {
  TestWorld tw;
  for (auto _ : state) tw.Step();
}
BENCHMARK(BM_FrameStep_Empty)->Unit(benchmark::kNanosecond);

Coroutine EveryFrame(long* resumes) {
  for (;;) {
    co_await NextFrame();
    ++*resumes;
  }
}

Coroutine UntilFlag(const bool* flag, long* resumes) {
  for (;;) {
    co_await WaitUntil([flag] { return *flag; });
    ++*resumes;
    // The benchmark's flag stays true, so this wait is what makes sure the loop gives up its turn
    // and resumes at most once a frame.
    co_await NextFrame();
  }
}

void BM_ResumeWaitingSequence(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TestWorld tw;
  // One component owns every sequence, so the frame time is dominated by resuming them and not by
  // updating objects.
  Spinner* owner = tw.world().CreateGameObject("owner")->AddComponent<Spinner>();
  long resumes = 0;
  bool flag = true;
  for (int i = 0; i < count; ++i) {
    if (state.range(1) == 0)
      owner->StartCoroutine(EveryFrame(&resumes));
    else
      owner->StartCoroutine(UntilFlag(&flag, &resumes));
  }
  tw.Step(2);
  // Drops the resumes of the warm-up steps; only those inside the timed loop may be divided into
  // its time.
  resumes = 0;
  for (auto _ : state) tw.Step();
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Second argument: 0 NextFrame, 1 WaitUntil with a condition.
BENCHMARK(BM_ResumeWaitingSequence)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

void BM_EmptyObjectMemory(benchmark::State& state) {
  const int count = 10000;
  double perObject = 0;
  for (auto _ : state) {
    TestWorld tw;
    // Takes the allocations that come with a world's first object, so they are not charged to the
    // 10000 measured ones.
    tw.world().CreateGameObject("warm-up");
    // Heap in use before and after, malloc's own overhead and the world's lists included.
    std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < count; ++i) tw.world().CreateGameObject("GameObject");
    // Overwritten in each iteration, so the counter reports the last world's figure.
    perObject = static_cast<double>(mallinfo2().uordblks - before) / count;
  }
  state.counters["sizeof_GameObject_with_Transform"] = sizeof(GameObject);
  state.counters["allocated_bytes_per_object"] = perObject;
}
BENCHMARK(BM_EmptyObjectMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
