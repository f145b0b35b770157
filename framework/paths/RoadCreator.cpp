/*
 * Rebuilds the road's mesh from its path and runs the ending when the path's end is pulled to a
 * limit. Each move of the end point is clamped, written into the path and turned into a new mesh.
 * At a limit the shake coroutine starts; if it runs out uncancelled, it sets isWin and starts the
 * drop, which ends with the finish actions. The shake handle links these steps: while it is set no
 * second shake starts, and cancelling works only through it.
 */
#include "framework/paths/RoadCreator.h"

#include <algorithm>

#include "framework/common/Logger.h"
#include "framework/paths/RoadMesh.h"
#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

using engine::Vector2;
using engine::Vector3;

void RoadCreator::Start() {
  if (!mesh) {
    mesh = std::make_shared<engine::Mesh>();
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    if (meshFilter) meshFilter->SetMesh(mesh);
  }
  UpdateRoad();
}

void RoadCreator::UpdateRoad() {
  if (!creator) {
    Brivolt::Logger::Warning(" road has no path holder", "[RoadCreator]");
    return;
  }
  const std::optional<std::vector<Vector2>> points = creator->path.CalculateEvenlySpacedPoints(spacing, 1.0f);
  if (!points) return;
  RoadMeshData data;
  BuildRoadMesh(*points, creator->path.IsClosed(), roadWidth, data);
  if (!mesh) {
    mesh = std::make_shared<engine::Mesh>();
  } else {
    // Triangles are emptied before the vertices change, so that old indices never point past a
    // shorter new vertex list.
    mesh->SetUVs({});
    mesh->SetTriangles({});
  }
  mesh->SetVertices(std::move(data.vertices));
  mesh->SetTriangles(std::move(data.triangles));
  mesh->SetUVs(std::move(data.uv));
  mesh->RecalculateBounds();
}

void RoadCreator::StartShakeIfNone() {
  if (!shake) shake = StartCoroutine(Shake());
}

void RoadCreator::OnEndPointMoving(engine::Transform* endPoint) {
  // Once the game is won the road is falling, and further pulls must not reshape it or start
  // another shake.
  if (isWin || !endPoint || !creator) return;
  const Vector3 at = endPoint->position();
  const float left = LimitTopLeft.x, top = LimitTopLeft.y, right = LimitBottomRight.x, bottom = LimitBottomRight.y;
  // Larger y is higher, so top caps y and bottom is its floor. With left 0, top 5, right 10,
  // bottom -5, a pull to (12, 7) gives x1 = 12, y1 = 5, y2 = 5, then x2 = 10, and shakes.
  const float x1 = std::max(at.x, left);
  const float y1 = std::min(at.y, top);
  const float y2 = std::max(y1, bottom);
  float x2 = x1;
  if (x1 >= right) {
    x2 = right;
    StartShakeIfNone();
  } else if (at.y >= top || at.x <= left || y1 <= bottom) {
    // The comparisons include equality, so an end resting exactly on an edge shakes too.
    StartShakeIfNone();
  } else {
    CancelShaking();
  }
  PathBezier& path = creator->path;
  if (path.NumPoints() > 0) path.Item(path.NumPoints() - 1) = Vector2(x2, y2);
  UpdateRoad();
}

void RoadCreator::CancelShaking() {
  if (!shake) return;
  StopCoroutine(shake);
  shake = {};
  transform->SetLocalPosition(Vector3::zero());
}

engine::Coroutine RoadCreator::Shake() {
  const Vector3 rest = transform->localPosition();
  float elapsed = 0.0f;
  while (elapsed < SHAKE_SECONDS) {
    // Each offset is taken from the resting place, not the current position, so the shaking can't
    // drift.
    transform->SetLocalPosition(rest + Vector3(engine::Random::Range(-shakingRange, shakingRange), 0, 0));
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  transform->SetLocalPosition(rest);
  isWin = true;
  // The drop's handle is not kept, so CancelShaking cannot stop it.
  StartCoroutine(Drop());
  shake = {};
}

engine::Coroutine RoadCreator::Drop() {
  const Vector3 start = transform->localPosition();
  float elapsed = 0.0f;
  while (elapsed < endAnimTime) {
    // Capping the time makes the last step land exactly on u = 1. With endAnimTime 0.5, 0.25 s
    // gives u = 0.5 and a quarter of both offsets. A time of zero skips the loop, and with it the
    // division.
    elapsed = std::min(elapsed + engine::Time::deltaTime(), endAnimTime);
    const float u = elapsed / endAnimTime;
    transform->SetLocalPosition(Vector3(start.x + fallingHorizontal * u * u, start.y + fallingHeight * u * u, start.z));
    co_await engine::NextFrame();
  }
  finishActions.Invoke();
}
