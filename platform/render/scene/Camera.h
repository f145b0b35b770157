// A camera draws the objects of its culling mask into its part of the screen.
//
// Conventions: world y up, left-handed (x right, z forward); the camera looks along its
// transform's forward. Screen points are pixels, origin bottom-left; a screen point's z is the
// distance in front of the camera along its forward (view depth).
#pragma once

#include <cstdint>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Geometry.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/object/Behaviour.h"

namespace engine {

enum class CameraClearFlags { SKYBOX, SOLID_COLOR, DEPTH, NOTHING };

class Camera : public Behaviour {
 public:
  Camera();

  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;  // SKYBOX clears to the colour too
  Color backgroundColor = Color::FromHex(0x76DBE1);
  float depth = 0.0f;  // cameras draw in ascending depth
  uint32_t cullingMask = 0xFFFFFFFFu;
  Rect rect{0, 0, 1, 1};  // normalised viewport

  // The enabled camera tagged "MainCamera"; when none is tagged, the first enabled camera; or null.
  static Camera* main();
  static int allCamerasCount();

  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  // World to view space (view space looks down −z, as GL projections expect).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // z of the point is the depth in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen.x, screen.y, 0)); }
  Ray ViewportPointToRay(Vector3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
