/*
 * Checks the camera's conversions between world space and the 720 by 1280 screen, in perspective
 * and orthographic views, and which camera counts as the main one. Screen points have their origin
 * at the bottom left, and z carries the depth in front of the camera. Expected values are either
 * worked out by hand or obtained by converting there and back.
 */
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/scene/Camera.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  // Every camera made here carries the MainCamera tag, so a test that needs an untagged one must
  // build it itself. The orthographic size is half the visible height, which makes the view 10
  // units tall.
  Camera* MakeCamera(Vector3 position, Vector3 euler, bool ortho) {
    GameObject* go = GameObject::Create("cam");
    go->SetTag("MainCamera");
    go->transform->SetPosition(position);
    go->transform->SetEulerAngles(euler);
    Camera* c = go->AddComponent<Camera>();
    c->orthographic = ortho;
    c->fieldOfView = 60;
    c->orthographicSize = 5;
    return c;
  }
  TestWorld tw;
};

TEST_F(CameraTest, PerspectiveCentreAndEdgesOfTheScreen) {
  Camera* cam = MakeCamera({0, 0, 0}, {}, false);
  // Straight ahead lands in the middle of the 720×1280 screen, z = depth.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {360, 640, 10}, 1e-3f, "centre");
  // Half the vertical field of view (30°) up reaches the top edge.
  float top = 10 * std::tan(30 * Mathf::Deg2Rad);
  // At depth 10 the top edge lies at 10 * tan(30°), about 5.77 units up.
  ExpectNear(cam->WorldToScreenPoint({0, top, 10}), {360, 1280, 10}, 1e-2f, "top");
  // The field of view is vertical, so the half width follows from the aspect: 5.77 * 0.5625 is
  // about 3.25 units.
  float right = top * 720.0f / 1280.0f;
  ExpectNear(cam->WorldToScreenPoint({right, 0, 10}), {720, 640, 10}, 1e-2f, "right");
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenAtAnyDepth) {
  struct Case {
    Vector3 pos, euler;
    bool ortho;
  } cases[] = {{{0, 0, 0}, {}, false},
               {{1, 3, -8}, {20, -35, 0}, false},
               {{0, 5, 0}, {90, 0, 0}, true},
               {{2, 1, -3}, {0, 45, 10}, true}};
  Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 7}, {-3, 2, 12}};
  for (const auto& c : cases) {
    Camera* cam = MakeCamera(c.pos, c.euler, c.ortho);
    for (Vector3 screen : {Vector3(100, 200, 4), Vector3(700, 1200, 9.5f), Vector3(360, 640, 1)}) {
      Vector3 world = cam->ScreenToWorldPoint(screen);
      // The tolerance grows with depth, since rounding errors scale with distance: at depth 9.5 it
      // is 0.019 + 0.01 = 0.029.
      ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-3f * screen.z + 1e-2f, "round trip");
    }
    for (Vector3 p : points) {
      // The points are given relative to the camera and then turned into world space, so they lie
      // in front of it in every pose.
      Vector3 s = cam->WorldToScreenPoint(c.pos + cam->transform->rotation() * p);
      ExpectNear(cam->ScreenToWorldPoint(s), c.pos + cam->transform->rotation() * p, 1e-2f, "inverse");
    }
    Object::Destroy(cam->gameObject);
    tw.Step();
  }
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughItsWorldPoints) {
  Camera* cam = MakeCamera({0, 2, -6}, {15, 10, 0}, false);
  Ray ray = cam->ScreenPointToRay(Vector2(500, 300));
  for (float depth : {2.0f, 10.0f}) {
    Vector3 w = cam->ScreenToWorldPoint({500, 300, depth});
    Vector3 toPoint = w - ray.origin;
    // Projects the point onto the ray; if the nearest spot on the ray is the point itself, the ray
    // passes through it.
    float along = Vector3::Dot(toPoint, ray.direction);
    ExpectNear(ray.origin + ray.direction * along, w, 1e-3f, "on ray");
  }
  // The ray starts on the near plane.
  EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
}

TEST_F(CameraTest, OrthographicMapsSizeToTheScreenHeight) {
  Camera* cam = MakeCamera({0, 0, -10}, {}, true);
  ExpectNear(cam->WorldToScreenPoint({0, 5, 0}), {360, 1280, 10}, 1e-3f, "top");
  // Half the width is 5 * 0.5625 = 2.8125 units, so this corner maps to pixel 0, 0. Depth is 10
  // because the camera stands at z = -10.
  ExpectNear(cam->WorldToScreenPoint({-5 * 720.0f / 1280.0f, -5, 0}), {0, 0, 10}, 1e-3f, "bottom-left");
  // Even a corner ray points straight ahead, unlike in perspective, where rays spread out.
  Ray r = cam->ScreenPointToRay(Vector2(0, 0));
  ExpectNear(r.direction, {0, 0, 1}, 1e-5f, "parallel rays");
}

TEST_F(CameraTest, ViewportRectLimitsThePixels) {
  Camera* cam = MakeCamera({0, 0, 0}, {}, false);
  cam->rect = {0.5f, 0, 0.5f, 0.5f};
  EXPECT_EQ(cam->pixelRect(), Rect(360, 0, 360, 640));
  // The pixel rectangle begins at x = 360 and measures 360 by 640, so its centre is 360 + 180 =
  // 540 across and 320 up.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {540, 320, 10}, 1e-3f, "centre of the quarter");
}

TEST_F(CameraTest, MainIsTheTaggedCamera) {
  GameObject* other = GameObject::Create("other");
  // Created first and left untagged, so neither creation order nor mere existence may make it win
  // over the tagged camera.
  other->AddComponent<Camera>();
  Camera* tagged = MakeCamera({}, {}, false);
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());  // untagged fallback
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
