/*
 * Feeds the paper trail with rows of edge positions. Start begins the trail unless a Reset has
 * already done so; FixedUpdate then adds a row once the roll has moved far enough.
 */
#include "games/TPJumpGame/TrailMesh.h"

#include "platform/engine/object/GameObject.h"

namespace TPJumpGame {

using engine::Vector3;

std::vector<Vector3> TrailMesh::EdgeRow() const {
  std::vector<Vector3> row;
  for (const auto& p : childPoints)
    if (engine::Transform* t = p.Get()) row.push_back(t->position());
  return row;
}

void TrailMesh::Start() {
  if (!built) Reset();
}

void TrailMesh::Reset() {
  paper.Reset(EdgeRow());
  if (engine::Transform* roll = tfMoving.Get()) lastPos = roll->position();
  timeAdd = 0;
  built = true;
}

void TrailMesh::FixedUpdate() {
  engine::Transform* roll = tfMoving.Get();
  if (!isReady || !roll) return;
  // Measured from the last sampled position, not the last step, so slow movement adds up until it
  // counts.
  if ((roll->position() - lastPos).magnitude() < dtal) return;
  paper.AddRow(EdgeRow());
  isCall = true;
  ++timeAdd;
  lastPos = roll->position();
}

}  // namespace TPJumpGame
