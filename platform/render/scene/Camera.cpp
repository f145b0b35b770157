/*
 * Tracks enabled cameras in a shared list, picks the one the current world looks through, and
 * converts points between world, viewport (0 to 1) and screen pixels. World points pass through
 * worldToCameraMatrix and projectionMatrix into the viewport, and pixelRect stretches that to
 * pixels; the way back inverts the combined matrix. Matrices and rectangles are computed on each
 * call from the transform, the public fields and the screen size, so nothing here needs refreshing
 * when those change.
 */
#include "platform/render/scene/Camera.h"

#include <algorithm>

#include "platform/engine/app/Application.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/world/World.h"
#include "platform/render/scene/RenderRegistry.h"

namespace engine {

Camera::Camera() = default;

void Camera::OnEnable() { RenderRegistry::Add(RenderRegistry::cameras, this); }
void Camera::OnDisable() { RenderRegistry::Remove(RenderRegistry::cameras, this); }

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  // A level loaded on top of the start-up scene looks through its own camera: of the cameras
  // tagged "MainCamera", the latest loaded scene's wins; without any, the first camera.
  Camera* first = nullptr;
  Camera* best = nullptr;
  int bestRank = -2;
  for (Camera* c : RenderRegistry::cameras) {
    if (c->gameObject->world() != world) continue;
    // Noted before the tag test, so an untagged camera can still be the fallback.
    if (!first) first = c;
    if (!c->CompareTag("MainCamera")) continue;
    int rank = world->scenes().LoadRank(c->gameObject->sceneHandle());
    // Strictly greater: of two tagged cameras with equal rank, the one earlier in the list stays.
    if (rank > bestRank) {
      best = c;
      bestRank = rank;
    }
  }
  return best ? best : first;
}

int Camera::allCamerasCount() { return static_cast<int>(RenderRegistry::cameras.size()); }

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Corners are clamped, not sizes, so a rect hanging over the edge is cut off there: x = -0.25
  // with width 0.5 gives x0 = 0 and x1 = 0.25, which is 200 pixels of an 800 pixel screen.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Placement without scale, then z flipped: forward (+z) becomes the view's −z.
  Matrix4x4 world = Matrix4x4::TRS(transform->position(), transform->rotation(), Vector3::one());
  // Applied right to left: a point 5 units ahead has z = 5 after the inverse and -5 after the
  // flip, which is why depth is read as -view.z below.
  return Matrix4x4::Scale({1, 1, -1}) * world.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // A perspective w is 0 for points level with the camera; the tiny value avoids dividing by zero.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  // Clip range -1 to 1 becomes 0 to 1. z carries view depth, not clip depth, because
  // ViewportToWorldPoint expects that; it is negative behind the camera.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  // Point on the near plane and the far plane through the viewport point, then the one at depth z.
  Matrix4x4 inv = viewProjectionMatrix().inverse();
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  Vector3 nearP = inv.MultiplyPoint({nx, ny, -1});
  Vector3 farP = inv.MultiplyPoint({nx, ny, 1});
  Matrix4x4 view = worldToCameraMatrix();
  float nearDepth = -view.MultiplyPoint3x4(nearP).z;
  float farDepth = -view.MultiplyPoint3x4(farP).z;
  // Depth changes linearly along the segment: with near 1 and far 11, z = 3.5 gives t = 0.25. The
  // unclamped blend below also serves depths outside the clip planes.
  float t = farDepth != nearDepth ? (vp.z - nearDepth) / (farDepth - nearDepth) : 0.0f;
  return Vector3::LerpUnclamped(nearP, farP, t);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
  // The z passed in is ignored, so screen points may come with z = 0. Two points one unit of depth
  // apart give the direction for both projection kinds.
  Vector3 a = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  Vector3 b = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1.0f});
  return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
