// Input latched from the injection queue: the primary pointer, touches, keys and the axis.
#include <gtest/gtest.h>

#include "platform/engine/testing/TestWorld.h"

namespace engine {
namespace {

TEST(CoreInput, TapIsPressedThenReleasedAFrameApart) {
  TestWorld tw;
  tw.Tap({100, 200});
  tw.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  tw.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
  tw.Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));  // the last position stays
}

TEST(CoreInput, DragPhasesAndSecondFinger) {
  TestWorld tw;
  tw.PointerDown({10, 10});
  tw.Step();
  tw.PointerMove({30, 10});
  tw.PointerDown({500, 500}, 1);
  tw.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  Touch first = Input::GetTouch(0);
  EXPECT_EQ(first.phase, TouchPhase::MOVED);
  EXPECT_EQ(first.deltaPosition, Vector2(20, 0));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::BEGAN);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // only the primary pointer is the mouse
  tw.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
}

TEST(CoreInput, KeysAndHorizontalAxis) {
  TestWorld tw(TestWorld::Config{0.1, 1});
  tw.KeyDown(KeyCode::RIGHT_ARROW);
  tw.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::RIGHT_ARROW));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);  // eases in at 3 units per second
  tw.Step(5);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  tw.KeyUp(KeyCode::RIGHT_ARROW);
  tw.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::RIGHT_ARROW));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  tw.Axis(0, -0.5f);  // a bot's stick is taken as it is
  tw.Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
}

}  // namespace
}  // namespace engine
