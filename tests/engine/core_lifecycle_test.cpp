// The lifecycle order of behaviours as one table: each row acts on the world, steps frames and
// lists the calls it must produce, in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/testing/TestWorld.h"

namespace engine {
namespace {

// Written by the behaviours and by the coroutine alike, so a single list shows how their calls
// interleave. The table loop empties it before each row.
std::vector<std::string> gLog;

// Logs each lifecycle call as "label:call" and offers hooks that let a row act from inside a
// phase. seenInAwake tells when Awake ran: 0 means inside AddComponent, before the caller could
// set setAfterAdd; 1 means after the caller had set it; -1 means not yet.
class Probe : public Behaviour {
 public:
  explicit Probe(std::string l) : label(std::move(l)) {}
  std::string label;
  std::function<void(Probe&)> onUpdate, onFixed;
  int setAfterAdd = 0;
  int seenInAwake = -1;

  void Awake() override {
    seenInAwake = setAfterAdd;
    Log("Awake");
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override {
    Log("FixedUpdate");
    if (onFixed) onFixed(*this);
  }
  void Update() override {
    // Logged before the hook runs, so anything the hook causes appears after it, as in "A:Update"
    // followed by "B:Awake".
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Log(const char* what) {
    std::string line = label;
    line += ':';
    line += what;
    gLog.push_back(line);
  }
};

// Uses only Update: must never be called for the phases it does not implement.
class UpdateOnly : public Behaviour {
 public:
  void Update() override { gLog.push_back("U:Update"); }
};

// Runs up to the first co_await as soon as it is started, so "seq:begin" comes before any call of
// the next frame. With frames of 0.02 s the wait would be over by the third one.
Coroutine WaitThenLog() {
  gLog.push_back("seq:begin");
  co_await WaitSeconds(0.05f);
  gLog.push_back("seq:after");
}

struct Fixture {
  TestWorld tw{TestWorld::Config{0.02, 1}};  // one fixed step per frame
  // These references turn false once their object is destroyed, which the checks after the table
  // rely on.
  Ref<Probe> a, b, c, child;
  Ref<GameObject> parent;
};

Probe* Spawn(const std::string& label, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(label, parent);
  Probe* p = o->AddComponent<Probe>(label);
  // Set only after AddComponent has returned, so an Awake that ran inside it can't have seen the
  // 1.
  p->setAfterAdd = 1;
  return p;
}

// One step of the scenario. act may be null, its own calls are logged as well, and zero frames
// means only those calls are compared.
struct Row {
  const char* what;
  std::function<void(Fixture&)> act;
  int frames;
  std::vector<std::string> expected;
};

TEST(CoreLifecycle, OrderOfCallsTable) {
  // One fixture serves the whole table. Rows build on the objects left by earlier ones, so moving
  // or removing a row changes what later rows must expect.
  Fixture f;
  const std::vector<Row> rows = {
      {"created outside a build: awake and enable inside AddComponent",
       [](Fixture& f) {
         f.a = Spawn("A");
         EXPECT_EQ(f.a->seenInAwake, 0);
       },
       0,
       {"A:Awake", "A:OnEnable"}},
      {"first frame: start before the fixed step, then update, late update",
       nullptr,
       1,
       {"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}},
      {"disable: OnDisable at once, no calls while disabled",
       [](Fixture& f) { f.a->SetEnabled(false); },
       1,
       {"A:OnDisable"}},
      {"enable again: no second Start",
       [](Fixture& f) { f.a->SetEnabled(true); },
       1,
       {"A:OnEnable", "A:FixedUpdate", "A:Update", "A:LateUpdate"}},
      {"created during Update: awake/enable at once, first calls next frame",
       [](Fixture& f) {
         // B appears in the middle of A's Update and gets neither Update nor LateUpdate in that
         // frame. Its Start opens the next frame, ahead of the fixed step.
         f.a->onUpdate = [&f](Probe& self) {
           f.b = Spawn("B");
           self.onUpdate = nullptr;
         };
       },
       2,
       {"A:FixedUpdate", "A:Update", "B:Awake", "B:OnEnable", "A:LateUpdate", "B:Start", "A:FixedUpdate",
        "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}},
      {"destroyed during Update: the frame completes, destruction at its end",
       [](Fixture& f) {
         f.a->onUpdate = [&f](Probe& self) {
           // Destroy only marks the object: B still gets its Update and LateUpdate, and then
           // OnDisable and OnDestroy.
           Object::Destroy(f.b->gameObject);
           self.onUpdate = nullptr;
         };
       },
       1,
       {"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate", "B:OnDisable",
        "B:OnDestroy"}},
      {"created during FixedUpdate: starts in the same frame's update pass",
       [](Fixture& f) {
         // C misses the fixed step it was born in, but its Start runs before the update pass, so
         // it joins Update at once.
         f.a->onFixed = [&f](Probe& self) {
           f.c = Spawn("C");
           self.onFixed = nullptr;
         };
       },
       1,
       {"A:FixedUpdate", "C:Awake", "C:OnEnable", "C:Start", "A:Update", "C:Update", "A:LateUpdate", "C:LateUpdate"}},
      {"template build: Awake after the builder set the fields; inactive child not awoken",
       [](Fixture& f) {
         Templates::Register("Test/Tree", [&f](GameObject& root) {
           Probe* p = root.AddComponent<Probe>("T");
           // Awake is held back until the builder returns, so unlike in Spawn this value is
           // visible to it.
           p->setAfterAdd = 1;
           f.parent = &root;
           GameObject* kid = GameObject::Create("K", root.transform);
           Probe* k = kid->AddComponent<Probe>("K");
           // Switched off while the build is still open, so K has not been awoken when the tree
           // goes live.
           kid->SetActive(false);
           f.child = k;
         });
         Probe* t = Templates::Instantiate("Test/Tree")->GetComponent<Probe>();
         EXPECT_EQ(t->seenInAwake, 1);
         // C is destroyed before A, and the log keeps that order. Both still run through the full
         // frame first.
         Object::Destroy(f.c->gameObject);
         Object::Destroy(f.a->gameObject);
       },
       1,
       {"T:Awake", "T:OnEnable", "T:Start", "A:FixedUpdate", "C:FixedUpdate", "T:FixedUpdate", "A:Update", "C:Update",
        "T:Update", "A:LateUpdate", "C:LateUpdate", "T:LateUpdate", "C:OnDisable", "C:OnDestroy", "A:OnDisable",
        "A:OnDestroy"}},
      {"activating the child awakes it; deactivating the parent disables both, parent first",
       [](Fixture& f) {
         // Both calls happen before the step, so K is awoken and enabled but disabled again before
         // it could reach Start. The frame itself adds no calls.
         f.child->gameObject->SetActive(true);
         f.parent->SetActive(false);
       },
       1,
       {"K:Awake", "K:OnEnable", "T:OnDisable", "K:OnDisable"}},
      {"reactivated: the child that never updated starts now",
       [](Fixture& f) { f.parent->SetActive(true); },
       1,
       {"T:OnEnable", "K:OnEnable", "K:Start", "T:FixedUpdate", "K:FixedUpdate", "T:Update", "K:Update", "T:LateUpdate",
        "K:LateUpdate"}},
      {"destroyed while its sequence waits: the sequence never resumes",
       [](Fixture& f) {
         f.child->StartCoroutine(WaitThenLog());
         // K goes at the end of the first of four frames, well before its wait is over. The
         // missing "seq:after" in the later frames is the point of this row.
         f.child->onUpdate = [](Probe& self) { Object::Destroy(self.gameObject); };
       },
       4,
       {"seq:begin", "T:FixedUpdate", "K:FixedUpdate", "T:Update", "K:Update", "T:LateUpdate", "K:LateUpdate",
        "K:OnDisable", "K:OnDestroy", "T:FixedUpdate", "T:Update", "T:LateUpdate", "T:FixedUpdate", "T:Update",
        "T:LateUpdate", "T:FixedUpdate", "T:Update", "T:LateUpdate"}},
      {"destroying a parent destroys the tree; behaviours using one phase only get that call",
       [](Fixture& f) {
         GameObject::Create("U")->AddComponent<UpdateOnly>();
         // K is already gone by now, so T is the only probe left in this tree to report its end.
         Object::Destroy(f.parent.Get());
       },
       1,
       {"T:FixedUpdate", "T:Update", "U:Update", "T:LateUpdate", "T:OnDisable", "T:OnDestroy"}},
  };
  for (const Row& row : rows) {
    // Names the row in any failure message, since all rows share the same assertion.
    SCOPED_TRACE(row.what);
    gLog.clear();
    if (row.act) row.act(f);
    f.tw.Step(row.frames);
    EXPECT_EQ(gLog, row.expected);
  }
  EXPECT_FALSE(f.a);
  EXPECT_FALSE(f.b);
  EXPECT_FALSE(f.child);
  EXPECT_FALSE(f.parent);
}

}  // namespace
}  // namespace engine
