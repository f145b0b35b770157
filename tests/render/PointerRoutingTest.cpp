/*
 * Checks who receives a pointer event when screen elements and 3D objects lie under the same
 * point. Pointer input is fed through the test world, steps let the event system handle it, and
 * counters on the button and on a recorder component show where it went. The fixture answers rays
 * with a small function of its own, while the last test uses real colliders. The other tests cover
 * press feedback, cancelled clicks, canvas order and scrolling.
 */
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/physics/Collider.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/ScrollRect.h"
#include "platform/render/ui/UiBuilder.h"

namespace engine {
namespace {

// Records the pointer events a 3D object receives.
class ClickRecorder : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
 public:
  int downs = 0, clicks = 0;
  Vector3 lastWorld;
  void OnPointerDown(PointerEventData&) override { ++downs; }
  void OnPointerClick(PointerEventData& d) override {
    ++clicks;
    lastWorld = d.worldPosition;
  }
};

// Puts a button over a cube, both under the centre of the screen, so one tap there can reach
// either and each test changes what stands in the way.
class PointerRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events = tw.world().AddSystem<EventSystem>();
    GameObject* camGo = GameObject::Create("cam");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    cube = GameObject::Create("cube");
    cube->transform->SetPosition({0, 0, 5});
    recorder = cube->AddComponent<ClickRecorder>();
    // A stand-in for the physics ray caster: a unit cube at z = 5.
    events->AddRaycaster([this](const Ray& ray, uint32_t, WorldHit& hit) {
      // The box reaches half a unit each way from the cube's position, so its near face is at z =
      // 4.5.
      Bounds b(cube->transform->position(), Vector3::one());
      float d = 0;
      // An inactive cube must not be hit, as this function is asked whatever state the object is
      // in.
      if (!cube->activeInHierarchy() || !b.IntersectRay(ray, d)) return false;
      hit = {cube, ray.GetPoint(d), {0, 0, -1}, d};
      return true;
    });
    canvas = UiBuilder::CreateCanvas("Canvas", 1);
    button = UiBuilder::CreateButton("Button", canvas->transform, "OK", Color::white(), {0.5f, 0.5f}, {400, 120});
    // The listener holds the fixture's address, which stays valid for the whole test.
    button->onClick.AddListener([this] { ++buttonClicks; });
  }

  TestWorld tw;
  EventSystem* events = nullptr;
  GameObject* cube = nullptr;
  ClickRecorder* recorder = nullptr;
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int buttonClicks = 0;
  // The middle of the 720 by 1280 screen.
  const Vector2 centre{360, 640};
};

TEST_F(PointerRoutingTest, ButtonOverTheObjectTakesTheClick) {
  tw.Tap(centre);
  // A tap takes effect only as the world steps, so the counters are read after a few steps.
  tw.Step(3);
  EXPECT_EQ(buttonClicks, 1);
  // The press as well as the click must stay away from the cube.
  EXPECT_EQ(recorder->downs, 0);
  EXPECT_EQ(recorder->clicks, 0);
}

TEST_F(PointerRoutingTest, ObjectGetsTheClickWhenTheButtonIsHidden) {
  button->gameObject->SetActive(false);
  tw.Tap(centre);
  tw.Step(3);
  EXPECT_EQ(buttonClicks, 0);
  EXPECT_EQ(recorder->downs, 1);
  EXPECT_EQ(recorder->clicks, 1);
  EXPECT_NEAR(recorder->lastWorld.z, 4.5f, 1e-3f);  // the hit point on the cube's near face
}

// Each case changes one thing on a fresh button. The click must land on exactly one of the two,
// the button or the cube behind it, so both expectations come from one flag. Zero alpha changes
// the look but not the hit.
TEST_F(PointerRoutingTest, ElementsThatDoNotBlockLetThePointerThrough) {
  struct Case {
    const char* what;
    std::function<void(Button*)> change;
    bool buttonGetsIt;
  } cases[] = {
      {"image not a ray target", [](Button* b) { b->GetComponent<Image>()->raycastTarget = false; }, false},
      {"canvas group not blocking",
       [](Button* b) { b->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
      {"transparent but a target", [](Button* b) { b->GetComponent<Image>()->color.a = 0; }, true},
  };
  // The fixture's own button sits in the same place and would take the taps meant for the cube.
  Object::Destroy(button->gameObject);
  for (const auto& c : cases) {
    Button* b = UiBuilder::CreateButton("B", canvas->transform, "OK", Color::white(), {0.5f, 0.5f}, {400, 120});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // The recorder lives through all the cases, so its count starts again for each.
    recorder->clicks = 0;
    c.change(b);
    tw.Tap(centre);
    tw.Step(3);
    EXPECT_EQ(clicks > 0, c.buttonGetsIt) << c.what;
    EXPECT_EQ(recorder->clicks > 0, !c.buttonGetsIt) << c.what;
    Object::Destroy(b->gameObject);
    // Lets the removal take effect before the next case puts a button in the same spot.
    tw.Step();
  }
}

// Press and release are sent apart, with steps between, so the pressed state can be seen before it
// ends.
TEST_F(PointerRoutingTest, PressSquashesAndReleaseRestores) {
  tw.PointerDown(centre);
  tw.Step(2);
  EXPECT_TRUE(button->isPressed());
  EXPECT_NEAR(button->transform->localScale().x, Button::PRESSED_SCALE, 1e-5f);
  tw.PointerUp(centre);
  tw.Step(2);
  EXPECT_FALSE(button->isPressed());
  EXPECT_NEAR(button->transform->localScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(buttonClicks, 1);
}

TEST_F(PointerRoutingTest, NoClickWhenReleasedElsewhereOrNotInteractable) {
  tw.PointerDown(centre);
  tw.Step(2);
  // The pointer leaves the button while still held down, so the release lands elsewhere and the
  // press must not become a click.
  tw.PointerMove({100, 100});
  tw.Step();
  tw.PointerUp({100, 100});
  tw.Step(2);
  EXPECT_EQ(buttonClicks, 0);
  button->SetInteractable(false);
  tw.Tap(centre);
  tw.Step(3);
  EXPECT_EQ(buttonClicks, 0);
  EXPECT_EQ(recorder->clicks, 0);  // a disabled button still covers what is behind it
}

TEST_F(PointerRoutingTest, TopmostCanvasWins) {
  // Order 2 lies above the fixture's canvas of order 1. Both buttons are centred, so only the
  // canvas order decides.
  Canvas* overlay = UiBuilder::CreateCanvas("Overlay", 2);
  int overlayClicks = 0;
  UiBuilder::CreateButton("Over", overlay->transform, "X", Color::white(), {0.5f, 0.5f}, {100, 100})
      ->onClick.AddListener([&] { ++overlayClicks; });
  tw.Tap(centre);
  tw.Step(3);
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(buttonClicks, 0);
  // The query reports a screen element as the hit, not the cube behind it.
  EXPECT_TRUE(events->RaycastAt(centre).screenElement);
}

TEST_F(PointerRoutingTest, DragInsideAScrollAreaScrollsAndCancelsTheClick) {
  button->gameObject->SetActive(false);
  Image* view = UiBuilder::CreateImage("View", canvas->transform, nullptr, Color::white(), {0.5f, 0.5f}, {300, 300});
  view->gameObject->AddComponent<RectMask2D>();
  RectTransform* content = UiBuilder::CreateRect("Content", view->transform);
  // The content is tied to the view's top edge and as wide as the view. At 900 high in a view of
  // 300 it has 600 units to scroll.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 900};
  int rowClicks = 0;
  UiBuilder::CreateButton("Row", content->transform, "row", Color::white(), {0.5f, 1}, {280, 100}, {0, -150})
      ->onClick.AddListener([&] { ++rowClicks; });
  auto* scroll = view->gameObject->AddComponent<ScrollRect>();
  scroll->content = content;
  tw.Step();
  // 1 means the top of the content is showing, 0 the bottom.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

  tw.PointerDown({360, 700});
  tw.Step();
  // Moves up 200 pixels in steps of 20, one per frame, so the scroll area sees a drag with a speed
  // and not a single jump.
  for (int i = 1; i <= 10; ++i) {
    tw.PointerMove({360, 700.0f + 20 * i});
    tw.Step();
  }
  tw.PointerUp({360, 900});
  tw.Step(2);
  EXPECT_EQ(rowClicks, 0);
  // Dragging up pulls the content up, which moves the position from 1 towards 0 and leaves an
  // upward velocity at release.
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_GT(scroll->velocity.y, 0);
  tw.Step(120);
  EXPECT_NEAR(scroll->velocity.y, 0, 1e-3f);  // inertia runs out
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The same routing through the physics ray caster the event system brings: colliders, nearest first.
TEST(PhysicsPointerRoutingTest, NearestColliderUnderTheButtonGetsTheClickOnceTheButtonIsHidden) {
  TestWorld tw;
  // No ray function is added here, so the hits come from the colliders.
  tw.world().AddSystem<EventSystem>();
  GameObject* camGo = GameObject::Create("cam");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  GameObject* near = GameObject::Create("near");
  near->transform->SetPosition({0, 0, 5});
  near->AddComponent<BoxCollider>();
  auto* nearRecorder = near->AddComponent<ClickRecorder>();
  GameObject* far = GameObject::Create("far");
  // Both boxes are on the same line of sight, so the distance alone decides between them.
  far->transform->SetPosition({0, 0, 9});
  far->AddComponent<BoxCollider>();
  auto* farRecorder = far->AddComponent<ClickRecorder>();
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas", 0);
  int buttonClicks = 0;
  Button* button = UiBuilder::CreateButton("B", canvas->transform, "OK", Color::white(), {0.5f, 0.5f}, {200, 200});
  button->onClick.AddListener([&] { ++buttonClicks; });

  tw.Tap({360, 640});
  tw.Step(3);
  EXPECT_EQ(buttonClicks, 1);
  // While the button is visible it must keep the tap from both boxes.
  EXPECT_EQ(nearRecorder->clicks + farRecorder->clicks, 0);

  button->gameObject->SetActive(false);
  tw.Tap({360, 640});
  tw.Step(3);
  EXPECT_EQ(buttonClicks, 1);
  // Only the nearer box is clicked; the event does not go on to the one behind it.
  EXPECT_EQ(nearRecorder->clicks, 1);
  EXPECT_EQ(farRecorder->clicks, 0);
  // The near box is centred at z = 5 and its front face is half a unit closer.
  EXPECT_NEAR(nearRecorder->lastWorld.z, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
