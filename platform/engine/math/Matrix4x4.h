/*
 * Defines the matrix value type that carries vectors through translation, rotation, scale and
 * projection. A default-constructed matrix is the identity, which the builders rely on. Points,
 * directions and full four-component vectors have separate multiply methods, and the choice
 * decides whether translation and the divide by w take part.
 */
#pragma once
// 4x4 matrix, column-major storage (m[col * 4 + row]) as OpenGL expects; column vectors.
#include "platform/engine/math/Quaternion.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 zero() {
    // The default constructor yields the identity, so the cells must be cleared explicitly.
    Matrix4x4 r;
    for (float& v : r.m) v = 0.0f;
    return r;
  }
  // Arguments are row then column although storage runs down columns: (0, 3), the x translation,
  // is m[12]. Indices are not checked.
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // OpenGL-style projections: view space looks down -z, clip z in [-1, 1].
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
  Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
  void SetColumn(int c, Vector4 v) {
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = v.w;
  }

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform of a point (ignores the bottom row).
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    // Matches MultiplyPoint only while the bottom row is 0, 0, 0, 1, so it does not suit a
    // Perspective matrix.
    const float* a = m;
    return {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12], a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
            a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]};
  }
  // Leaves out column 3, so directions ignore translation but still take rotation and scale; the
  // result is not renormalised.
  Vector3 MultiplyVector(Vector3 v) const {
    const float* a = m;
    return {a[0] * v.x + a[4] * v.y + a[8] * v.z, a[1] * v.x + a[5] * v.y + a[9] * v.z,
            a[2] * v.x + a[6] * v.y + a[10] * v.z};
  }
  // Returns w as computed, leaving any perspective divide to the caller.
  Vector4 operator*(Vector4 v) const {
    const float* a = m;
    return {a[0] * v.x + a[4] * v.y + a[8] * v.z + a[12] * v.w, a[1] * v.x + a[5] * v.y + a[9] * v.z + a[13] * v.w,
            a[2] * v.x + a[6] * v.y + a[10] * v.z + a[14] * v.w, a[3] * v.x + a[7] * v.y + a[11] * v.z + a[15] * v.w};
  }
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace engine
