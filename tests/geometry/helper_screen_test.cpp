#include <gtest/gtest.h>

#include <cmath>

#include "framework/math/Helper.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/scene/Camera.h"

using engine::Vector2;
using engine::Vector3;

TEST(HelperScreen, TouchesAndTheTopOfTheScreen) {
  engine::TestWorld tw;
  EXPECT_EQ(Helper::GetTouch().phase, engine::TouchPhase::CANCELED);
  tw.PointerDown(Vector2(100, 1200));
  tw.Step();
  const engine::Touch t = Helper::GetTouch();
  EXPECT_EQ(t.phase, engine::TouchPhase::BEGAN);
  EXPECT_EQ(t.position, Vector2(100, 1200));
  // Headless keeps the 720 x 1280 reference screen: the top tenth starts at 1152.
  EXPECT_TRUE(Helper::IsTouchAtTop(t.position));
  EXPECT_FALSE(Helper::IsTouchAtTop(Vector2(100, 1100)));
}

TEST(HelperScreen, PerspectiveHeightAtADepth) {
  engine::TestWorld tw;
  engine::GameObject* go = engine::GameObject::Create("cam");
  go->transform->SetPosition(Vector3(0, 0, -10));
  engine::Camera* cam = go->AddComponent<engine::Camera>();
  cam->fieldOfView = 60;
  // Ten units in front of a 60-degree camera the view is 2 * 10 * tan(30) high (less the top row).
  const float expected = 20.0f * std::tan(30.0f * 0.017453292f) * 1279.0f / 1280.0f;
  EXPECT_NEAR(Helper::GetPerspectiveHeight(*cam, Vector3(4, 1, 0)), expected, 0.02f);
}
