/*
 * Checks the typed event channels: who hears a raise, in what order, and what happens when
 * listeners come and go in the middle of one. Listeners and dispatchers are components on game
 * objects in a TestWorld and receive their shared channel when they are added. The ordering tests
 * record "name:value" entries in one list and compare it after a raise. The last test covers the
 * EventListener hub, which calls its subscribers in subscription order, whereas a channel starts
 * with the latest registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Dispatchers.h"
#include "framework/events/EventListener.h"
#include "framework/events/Listeners.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/Texture.h"

namespace {

using namespace Brivolt;

// The image and sound payloads are the engine's own handles.
static_assert(std::is_same_v<TextureRef, engine::TexturePtr>);
static_assert(std::is_same_v<AudioClipRef, engine::AudioClip>);

class EventsTest : public testing::Test {
 protected:
  // Only the listener type has to be named, as the channel type is deduced. The listener is
  // registered with the channel by the time this returns, so a test can raise straight away.
  template <class L, class C>
  L* Listen(const std::shared_ptr<C>& channel, const std::string& name) {
    L* l = engine::GameObject::Create(name)->template AddComponent<L>(channel);
    return l;
  }
  // Records entries such as "B:2". The name is captured by value because the response outlives
  // this call. Tests add further responses after this one, so a listener's entry is written before
  // its extra action runs.
  IntEventListener* Recording(const std::shared_ptr<IntEvent>& channel, const std::string& name) {
    IntEventListener* l = Listen<IntEventListener>(channel, name);
    l->Response.AddListener([this, name](const int& v) { heard.push_back(name + ":" + std::to_string(v)); });
    return l;
  }

  engine::TestWorld world;
  std::vector<std::string> heard;
};

TEST_F(EventsTest, RaiseNotifiesTheLatestRegisteredFirst) {
  auto score = std::make_shared<IntEvent>();
  score->Raise(1);  // nobody listens: nothing happens
  Recording(score, "A");
  Recording(score, "B");
  score->Raise(2);
  // B registered after A and is therefore heard first.
  EXPECT_EQ(heard, (std::vector<std::string>{"B:2", "A:2"}));
}

TEST_F(EventsTest, EnabledListenersOnlyAndOncePerRaise) {
  auto score = std::make_shared<IntEvent>();
  IntEventListener* a = Recording(score, "A");
  a->SetEnabled(false);
  score->Raise(1);
  EXPECT_TRUE(heard.empty());
  a->SetEnabled(true);
  a->SetEnabled(false);
  a->SetEnabled(true);
  // Registers by hand a listener that is already registered through being enabled. The count stays
  // at 1, and the raise below is heard once, not twice.
  score->RegisterListener(a);
  EXPECT_EQ(score->ListenerCount(), 1);
  score->Raise(2);
  EXPECT_EQ(heard, std::vector<std::string>{"A:2"});
  // Deactivating the whole object silences the listener just as disabling the component did.
  a->gameObject->SetActive(false);
  score->Raise(3);
  EXPECT_EQ(heard, std::vector<std::string>{"A:2"});
  // Active again before it is destroyed, so the final count of 0 comes from the destruction and
  // not from the earlier deactivation.
  a->gameObject->SetActive(true);
  engine::Object::Destroy(a->gameObject);
  // Destroy takes effect during the step, so the count is read after it.
  world.Step();
  EXPECT_EQ(score->ListenerCount(), 0);
}

TEST_F(EventsTest, ChangesDuringARaise) {
  auto score = std::make_shared<IntEvent>();
  IntEventListener* a = Recording(score, "A");
  IntEventListener* b = Recording(score, "B");
  IntEventListener* c = Recording(score, "C");
  // C unregisters itself during its response and B registers a new listener D: the walk goes on
  // undisturbed and D hears only later raises.
  c->Response.AddListener([c](const int&) { c->SetEnabled(false); });
  IntEventListener* d = nullptr;
  // B also hears the second raise; the check on d keeps it from creating another D then.
  b->Response.AddListener([&](const int&) {
    if (!d) d = Recording(score, "D");
  });
  score->Raise(1);
  // C leaves and D joins during this raise, yet B and A are still reached once each and D is not.
  EXPECT_EQ(heard, (std::vector<std::string>{"C:1", "B:1", "A:1"}));
  heard.clear();
  score->Raise(2);
  // D is now the latest registered and comes first, while C is gone.
  EXPECT_EQ(heard, (std::vector<std::string>{"D:2", "B:2", "A:2"}));
  (void)a;
}

TEST_F(EventsTest, AReceiverRemovedBeforeItsTurnIsSkippedAndNobodyHearsTwice) {
  auto score = std::make_shared<IntEvent>();
  // A registers first and so would be notified last, which leaves C, the first to hear, time to
  // remove it.
  IntEventListener* a = Recording(score, "A");
  Recording(score, "B");
  IntEventListener* c = Recording(score, "C");
  // C's response unregisters A, which has not been notified yet.
  c->Response.AddListener([a](const int&) { a->SetEnabled(false); });
  score->Raise(1);
  // There is no "A:1": whether a receiver is still registered is checked when its turn comes, not
  // just at the start of the raise.
  EXPECT_EQ(heard, (std::vector<std::string>{"C:1", "B:1"}));
}

TEST_F(EventsTest, EveryPayloadTypeReachesItsListener) {
  auto basic = std::make_shared<BasicEvent>();
  auto flag = std::make_shared<BoolEvent>();
  auto text = std::make_shared<StringArrayEvent>();
  auto wrong = std::make_shared<VectorEvent>();
  auto rect = std::make_shared<RectEvent>();
  auto tex = std::make_shared<TextureEvent>();
  int basics = 0;
  bool flagged = false;
  std::vector<std::string> words;
  engine::Vector3 at;
  engine::Rect area;
  // Starts as true, so the final false shows that the listener ran and was given the null texture.
  bool texture = true;
  Listen<BasicEventListener>(basic, "basic")->Response.AddListener([&] { ++basics; });
  Listen<BoolEventListener>(flag, "flag")->Response.AddListener([&](const bool& v) { flagged = v; });
  Listen<StringArrayEventListener>(text, "text")->Response.AddListener([&](const std::vector<std::string>& v) {
    words = v;
  });
  Listen<VectorEventListener>(wrong, "wrong")->Response.AddListener([&](const engine::Vector3& v) { at = v; });
  Listen<RectEventListener>(rect, "rect")->Response.AddListener([&](const engine::Rect& v) { area = v; });
  Listen<TextureEventListener>(tex, "tex")->Response.AddListener([&](const TextureRef& v) { texture = v != nullptr; });
  basic->Raise();
  flag->Raise(true);
  text->Raise({"a", "b"});
  wrong->Raise({1, 2, 3});
  rect->Raise({1, 2, 3, 4});
  // A null payload is delivered like any other value and does not suppress the raise.
  tex->Raise(nullptr);
  EXPECT_EQ(basics, 1);
  EXPECT_TRUE(flagged);
  EXPECT_EQ(words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(at, engine::Vector3(1, 2, 3));
  EXPECT_EQ(area, engine::Rect(1, 2, 3, 4));
  EXPECT_FALSE(texture);
}

TEST_F(EventsTest, DispatcherRaisesItsChannelOrNothing) {
  auto channel = std::make_shared<FloatEvent>();
  float got = 0;
  Listen<FloatEventListener>(channel, "L")->Response.AddListener([&](const float& v) { got = v; });
  // Created without a channel, so its trigger reaches nobody and got stays at 0.
  auto* unset = engine::GameObject::Create("button")->AddComponent<FloatEventDispatcher>();
  unset->OnTriggerEvent(5.0f);
  EXPECT_EQ(got, 0.0f);
  auto* set = engine::GameObject::Create("button2")->AddComponent<FloatEventDispatcher>(channel);
  set->OnTriggerEvent(2.5f);
  // 2.5 has an exact float representation, so a plain equality check is enough.
  EXPECT_EQ(got, 2.5f);
  auto* basic = engine::GameObject::Create("button3")->AddComponent<BasicEventDispatcher>();
  basic->OnTriggerEvent();  // no channel: nothing
}

TEST_F(EventsTest, GlobalNotificationsInSubscriptionOrder) {
  auto* hub = engine::GameObject::Create("EventListener")->AddComponent<EventListener>();
  ASSERT_EQ(EventListener::Instance(), hub);
  hub->DispatchLanguageChanged();  // none subscribed: nothing
  std::vector<int> order;
  // Add returns the handle that Remove needs; the second subscriber's handle is not kept because
  // it stays to the end.
  const int first = hub->LanguageChangedEvents.Add([&] { order.push_back(1); });
  hub->LanguageChangedEvents.Add([&] { order.push_back(2); });
  hub->ResetButtonEvents.Add([&] { order.push_back(9); });
  hub->DispatchLanguageChanged();
  hub->LanguageChangedEvents.Remove(first);
  hub->DispatchLanguageChanged();
  hub->DispatchResetButton();
  // The first dispatch adds 1 and 2, the one after the removal adds only 2, and the reset adds 9.
  // The language dispatches do not touch the reset subscribers.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 9}));

  // A second one in the scene destroys itself; the first keeps serving.
  engine::GameObject::Create("Another")->AddComponent<EventListener>();
  // The duplicate is gone only after a step, so the lookup by name has to wait for it.
  world.Step();
  EXPECT_EQ(EventListener::Instance(), hub);
  EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
}

}  // namespace
