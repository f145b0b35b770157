/*
 * Feeds the paper trail with rows of world positions, the first in Start and the rest from Update.
 */
#include "games/DriveTP1Game/TrailMesh.h"

#include "platform/engine/object/GameObject.h"

namespace DriveTP1Game {

using engine::Vector3;

std::vector<Vector3> TrailMesh::EdgeRow() const {
  std::vector<Vector3> row;
  for (const auto& p : childPoints)
    if (engine::Transform* t = p.Get()) row.push_back(t->position());
  return row;
}

void TrailMesh::Start() {
  paper.Reset(EdgeRow());
  if (engine::Transform* roll = tfMoving.Get()) lastPos = roll->position();
}

void TrailMesh::Update() {
  engine::Transform* roll = tfMoving.Get();
  if (!isReady || !roll) return;
  // lastPos changes only when a row is added, so small steps add up: at 0.004 a frame, 0.01 is
  // passed on the third.
  if ((roll->position() - lastPos).magnitude() < dtal) return;
  paper.AddRow(EdgeRow());
  ++timeAdd;
  lastPos = roll->position();
}

}  // namespace DriveTP1Game
