/*
 * Turns pointer drags into a target for the hose's free end, keeps both sides of a join in step
 * and sweeps the tube's mesh. OnDrag works out newPosition, and FixedUpdateGame carries the end's
 * body there while it is held and unplugged. The end joint reports its contacts through two
 * callbacks that last from BeginGame to EndGame. While isConnected is set, a drag can only pull
 * the end loose.
 */
#include "games/StretchyPipeGame/Loxo.h"

#include "framework/game/HapticFeedback.h"
#include "games/StretchyPipeGame/Bezier.h"
#include "games/StretchyPipeGame/Game.h"
#include "games/StretchyPipeGame/Joint.h"
#include "games/StretchyPipeGame/Pipe.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/scene/MeshRenderer.h"
#include "presentation/sound/SoundSystem.h"

namespace StretchyPipeGame {

using engine::Quaternion;
using engine::Vector3;

void Loxo::OnCreated() {
  Connector::OnCreated();
  vertices.assign(MAX_POINTS * MAX_POINTS, Vector3());
  std::vector<uint32_t> triangles;
  // Nine gaps between rings by nine between points make 81 quads of 6 indices, so 486. The first
  // is 0, 1, 10 and 10, 1, 11; none joins point 9 back to point 0.
  triangles.reserve(486);
  for (int a = 0; a < MAX_POINTS - 1; ++a)
    for (int k = 0; k < MAX_POINTS - 1; ++k) {
      const uint32_t c = static_cast<uint32_t>(a * MAX_POINTS + k);
      triangles.insert(triangles.end(), {c, c + 1, c + MAX_POINTS, c + MAX_POINTS, c + 1, c + MAX_POINTS + 1});
    }
  std::vector<engine::Vector2> uv(vertices.size());
  for (size_t i = 0; i < uv.size(); ++i) uv[i] = i % 2 == 0 ? engine::Vector2(0, 1) : engine::Vector2(0, 0);
  mesh = std::make_shared<engine::Mesh>();
  mesh->MarkDynamic();
  mesh->SetVertices(vertices);
  mesh->SetTriangles(std::move(triangles));
  mesh->SetUVs(std::move(uv));
  // Rings shaded light and dark in turn: the bands stretch with the hose, so a pull reads as one.
  std::vector<engine::Color> bands(vertices.size());
  for (size_t i = 0; i < bands.size(); ++i) {
    // Integer division gives the ring: vertex 25 is on ring 2 and stays white, vertex 15 on ring 1
    // is shaded.
    const float k = (i / MAX_POINTS) % 2 == 0 ? 1.0f : 0.62f;
    bands[i] = engine::Color(k, k, k, 1.0f);
  }
  mesh->SetColors(std::move(bands));
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh);
}

void Loxo::BeginGame() {
  Connector::BeginGame();
  if (Joint* end = lastBody.Get()) {
    // The callbacks hold a bare this, so they must not outlive the hose; EndGame clears them.
    end->PipeConnectAction = [this](Connector* other) { OnConnected(other); };
    end->PipeDisconnectAction = [this](Connector* other) { OnDisconnected(other); };
  }
}

void Loxo::EndGame() {
  if (Joint* end = lastBody.Get()) {
    end->PipeConnectAction = nullptr;
    end->PipeDisconnectAction = nullptr;
  }
  Connector::EndGame();
}

bool Loxo::HasSweepJoints() const {
  if (childPoints.size() < 4) return false;
  for (size_t j = 0; j < 4; ++j) {
    const Joint* joint = childPoints[j].Get();
    if (!joint || joint->ringPoints.size() < static_cast<size_t>(MAX_POINTS)) return false;
    // RebuildVertices dereferences these unchecked, so one empty ring point fails the whole test.
    for (int k = 0; k < MAX_POINTS; ++k)
      if (!joint->ringPoints[k].Get()) return false;
  }
  return true;
}

void Loxo::RebuildVertices() {
  if (!mesh || !HasSweepJoints()) return;
  const engine::Matrix4x4 toLocal = transform->worldToLocalMatrix();
  Vector3 ring[4][MAX_POINTS];
  for (int j = 0; j < 4; ++j)
    for (int k = 0; k < MAX_POINTS; ++k) ring[j][k] = childPoints[j]->ringPoints[k]->position();
  std::vector<Vector3>& out = mesh->EditVertices();
  out.resize(MAX_POINTS * MAX_POINTS);
  for (int a = 0; a < MAX_POINTS; ++a) {
    // t runs from 0 in steps of 1/9 up to 1, so the first ring lies on joint 0 and the last on
    // joint 3.
    const float t = static_cast<float>(a) / (MAX_POINTS - 1);
    for (int k = 0; k < MAX_POINTS; ++k)
      out[a * MAX_POINTS + k] =
          toLocal.MultiplyPoint3x4(Bezier::GetPoints(ring[0][k], ring[1][k], ring[2][k], ring[3][k], t));
  }
  vertices = out;
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  mesh->MarkChanged();
}

bool Loxo::Ignores(const engine::PointerEventData& data) const {
  const Game* g = GetGame();
  return !g || g->IsFinished() || data.pointerId > 0;  // only the primary touch or the mouse
}

void Loxo::OnPointerDown(engine::PointerEventData& data) {
  if (Ignores(data)) return;
  Joint* end = lastBody.Get();
  engine::Rigidbody* body = end ? end->body.Get() : nullptr;
  if (!body) return;
  startPos = {data.worldPosition.x, data.worldPosition.y};
  if (!isConnected) body->SetPosition({startPos.x, startPos.y, 0});
  end->IncreaseTouchZoneSize();
  // Otherwise the next physics step would pull the end to an earlier drag's target.
  newPosition = body->position();
  isTouchDown = true;
}

void Loxo::OnPointerUp(engine::PointerEventData& data) {
  if (Ignores(data)) return;
  isTouchDown = false;
  if (Joint* end = lastBody.Get()) end->DecreaseTouchZone();
}

void Loxo::OnDrag(engine::PointerEventData& data) {
  if (Ignores(data) || !isTouchDown) return;
  const engine::Transform* root = startPoint.Get();
  Joint* end = lastBody.Get();
  engine::Rigidbody* body = end ? end->body.Get() : nullptr;
  if (!root || !body) return;
  const Vector3 s = root->position();
  Vector3 d = data.worldPosition - s;
  // A point on the root itself gives no direction to drag along: such a drag does nothing.
  if (d.magnitude() < ZERO_DRAG) return;
  // With MAX_LENGTH at 2, a drag 0.3 from the root is pushed out to 1 and one 5 away is cut to 2.
  if (d.magnitude() < MIN_LENGTH) d = d.normalized();
  d = Vector3::ClampMagnitude(d, MAX_LENGTH);
  newPosition = s + d;
  Vector3 l = root->InverseTransformPoint(newPosition);
  // The end is held at least 0.5 below the root in the root's own space. Local (0.3, 1.2, 0)
  // becomes (0.3, -0.5, 0), about 0.58 long, and is stretched to length 1, near (0.51, -0.86, 0);
  // stretching only lowers y, so the bound still holds.
  if (l.y > MinOffset) {
    l.y = MinOffset;
    if (l.magnitude() < 1.0f) l = l.normalized();
    newPosition = root->TransformPoint(l);
    d = newPosition - s;
  }
  if (isConnected) {
    // A plugged end yields only to a pull of more than 0.5. Just the hose's own flag is cleared
    // here; the locks and pipe links are undone in OnDisconnected.
    if (Vector3::Distance(newPosition, body->position()) > BREAK_DISTANCE) {
      isConnected = false;
      body->SetKinematic(false);
      body->SetPosition(newPosition);
    }
    return;
  }
  const Vector3 forward = Vector3::forward();
  // Half a turn about z negates x and y, so the end's up axis points back towards the root: a drag
  // to (1, -1, 0) gives up (-1, 1, 0).
  end->SetNextRotation(Quaternion::LookRotation(forward, Quaternion::AngleAxis(180.0f, forward) * d));
}

void Loxo::UpdateGame(float /*dt*/) {
  // The inner joints face along the chain (the line through their neighbours), so the tube keeps
  // its round section where it bends; the ends are turned by the drag and the plugging.
  for (size_t j = 1; j + 1 < childPoints.size(); ++j) {
    Joint* joint = childPoints[j].Get();
    const Joint* before = childPoints[j - 1].Get();
    const Joint* after = childPoints[j + 1].Get();
    if (!joint || !before || !after) continue;
    // Up runs from the later neighbour to the earlier one; where the two coincide there is no
    // direction, and no new rotation is asked for.
    const Vector3 up = before->transform->position() - after->transform->position();
    if (up.magnitude() > ZERO_DRAG) joint->SetNextRotation(Quaternion::LookRotation(Vector3::forward(), up));
  }
}

void Loxo::FixedUpdateGame(float /*dt*/) {
  if (!isTouchDown || isConnected) return;
  Joint* end = lastBody.Get();
  engine::Rigidbody* body = end ? end->body.Get() : nullptr;
  if (!body) return;
  body->SetVelocity({0, 0, 0});
  body->MovePosition(newPosition);
}

void Loxo::PlayJoinFeedback() {
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
  BaseGame::HapticFeedback::Generate(BaseGame::UIFeedbackType::ImpactHeavy);
}

void Loxo::OnConnected(Connector* other) {
  if (!other) return;
  isConnected = true;
  if (Joint* end = lastBody.Get()) newPosition = end->transform->position();
  // Links and locks go in on both sides before CheckStatus, so that it judges the finished join;
  // the water trace in Pipe follows connectedPipe from either pipe.
  other->SetConnectedPipe(belongPipe.Get());
  SetConnectedPipe(other->belongPipe.Get());
  other->IsLocked = true;
  IsLocked = true;
  if (Game* g = GetGame()) g->CheckStatus();
  PlayJoinFeedback();
}

void Loxo::OnDisconnected(Connector* other) {
  // Leaving an opening that this hose is not plugged into must not undo its join elsewhere. The
  // test has to come before the links are dropped.
  if (!other || !other->IsConnectedWith(belongPipe.Get())) return;
  other->IsLocked = false;
  IsLocked = false;
  other->DisconnectPipe();
  DisconnectPipe();
  if (Game* g = GetGame()) g->CheckStatus();
  PlayJoinFeedback();
}

}  // namespace StretchyPipeGame
