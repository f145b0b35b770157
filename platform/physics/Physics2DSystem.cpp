/*
 * Keeps a 2D simulation and the transforms of the world's objects in step, and reports contacts to
 * components. Changed colliders and bodies are marked dirty, and Flush turns them into simulation
 * bodies: a collider under a live Rigidbody2D becomes a shape of that body, any other live
 * collider gets a static body of its own. Simulate pushes moved transforms in, steps, pulls the
 * results out and then delivers the contact events. The synced fields on the components hold the
 * last values exchanged, which is how a later pass tells that something else moved an object.
 */
#include "platform/physics/Physics2DSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionReports.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

using namespace physics;

namespace {

// Maps an angle from 0 to 360 onto -180 to 180: 270 becomes -90, while 180 stays 180. The synced
// angles are compared exactly, so both sides of a comparison must come through here.
float AngleOf(const Transform* t) {
  float z = t->eulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

// Turns counterclockwise for positive degrees: (1, 0) by 90 gives (0, 1), up to rounding.
Vector2 Rotate(Vector2 v, float deg) {
  float r = deg * 3.14159265358979f / 180.0f, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Moves a collider's shape from its own frame into a body frame `rel` apart.
void Place(ShapeDesc2D& s, Vector2 relPos, float relAngle) {
  // The offset is turned before it is shifted: offset (1, 0) with relAngle 90 and relPos (2, 0)
  // ends at (2, 1). Path points go through the same two steps.
  s.offset = relPos + Rotate(s.offset, relAngle);
  s.angle += relAngle;
  for (auto& path : s.paths)
    for (Vector2& p : path) p = relPos + Rotate(p, relAngle);
}

}  // namespace

// A lookup can create the system, so asking for it on a world that has none changes that world.
Physics2DSystem* Physics2DSystem::Of(World* world) {
  if (!world) return nullptr;
  if (auto* s = world->GetSystem<Physics2DSystem>()) return s;
  return world->AddSystem<Physics2DSystem>();
}

Physics2DSystem* Physics2DSystem::Current() { return Of(World::Current()); }

void Physics2DSystem::OnAttach(World& /*world*/) {}

void Physics2DSystem::OnDetach(World& /*world*/) {
  // The ids belong to this simulation. Clearing them keeps a component that outlives the system
  // from using them elsewhere.
  for (auto& c : colliders)
    if (c) c->staticBody = 0, c->owner.Reset();
  for (auto& b : bodies)
    if (b) b->body = 0;
}

void Physics2DSystem::OnFixedStep(World& /*world*/, float fixedDeltaTime) {
  if (autoSimulation) Simulate(fixedDeltaTime);
}

void Physics2DSystem::Add(Collider2D* c) { AddCollider(c); }

void Physics2DSystem::Remove(Collider2D* c) {
  if (c->staticBody) sim.RemoveBody(c->staticBody);
  c->staticBody = 0;
  ForgetCollider(c);
  Flush();  // the body drops the shape now, so no later report names it
}

void Physics2DSystem::Add(Rigidbody2D* b) { AddBody(b); }

void Physics2DSystem::Remove(Rigidbody2D* b) {
  if (b->body) sim.RemoveBody(b->body);
  b->body = 0;
  ForgetBody(b);
}

// Starts at the collider's own object and climbs, so the nearest live body wins. A body that isn't
// live is passed over, and the search goes on to its ancestors.
Rigidbody2D* Physics2DSystem::OwnerOf(const Collider2D* c) const {
  for (Transform* t = c->transform; t; t = t->parent()) {
    if (Rigidbody2D* rb = t->gameObject->GetComponent<Rigidbody2D>()) {
      if (Live(rb)) return rb;
    }
  }
  return nullptr;
}

void Physics2DSystem::Flush() {
  // Calls made while a flush is running return at once, so their changes stay queued.
  if (flushing) return;
  flushing = true;
  std::vector<Ref<Collider2D>> pending;
  // Swapping empties the member list, so a collider marked during the loop lands in a fresh list
  // and waits for the next flush. Bodies are swapped out after this loop, so those marked by it
  // are still rebuilt in this one.
  pending.swap(dirtyColliders);
  for (auto& ref : pending) {
    Collider2D* c = ref.Get();
    if (!c || !c->dirty) continue;
    c->dirty = false;
    bool live = Live(c);
    Rigidbody2D* now = live ? OwnerOf(c) : nullptr;
    Rigidbody2D* before = c->owner.Get();
    // The former owner still carries the shape and has to be rebuilt to drop it.
    if (before && before != now) MarkDirty(before);
    if (now) {
      // An owned collider lives on as a shape of its body. Keeping the static body as well would
      // put it in the simulation twice.
      if (c->staticBody) sim.RemoveBody(c->staticBody);
      c->staticBody = 0;
      c->owner = now;
      MarkDirty(now);
    } else {
      c->owner.Reset();
      if (live)
        RebuildStatic(c);
      else if (c->staticBody)
        sim.RemoveBody(c->staticBody), c->staticBody = 0;
    }
  }
  std::vector<Ref<Rigidbody2D>> pendingBodies;
  pendingBodies.swap(dirtyBodies);
  for (auto& ref : pendingBodies) {
    Rigidbody2D* b = ref.Get();
    if (!b || !b->dirty) continue;
    b->dirty = false;
    if (Live(b)) RebuildBody(b);
  }
  flushing = false;
}

void Physics2DSystem::RebuildStatic(Collider2D* c) {
  Vector3 p = c->transform->position();
  Vector3 scale = c->transform->lossyScale();
  float angle = AngleOf(c->transform);
  // An existing static body is moved and keeps its id. If BuildShape fails further down, the body
  // stays with an empty shape list.
  if (!c->staticBody)
    c->staticBody = sim.AddBody(RigidbodyType2D::STATIC, {p.x, p.y}, angle, KeyOf(c));
  else
    sim.SetPose(c->staticBody, {p.x, p.y}, angle);
  c->syncedPosition = p;
  c->syncedAngle = angle;
  c->syncedScale = scale;
  c->syncedLayer = c->gameObject->layer();
  std::vector<ShapeDesc2D> shapes;
  ShapeDesc2D s;
  if (c->BuildShape(s, {scale.x, scale.y})) {
    s.isTrigger = c->isTrigger();
    s.layer = c->gameObject->layer();
    s.userKey = KeyOf(c);
    shapes.push_back(std::move(s));
  }
  sim.SetShapes(c->staticBody, shapes);
}

void Physics2DSystem::RebuildBody(Rigidbody2D* b) {
  Vector3 bp = b->transform->position();
  float ba = AngleOf(b->transform);
  if (!b->body) {
    b->body = sim.AddBody(b->type, {bp.x, bp.y}, ba, KeyOf(b));
  } else {
    sim.SetType(b->body, b->type);
  }
  b->syncedPosition = bp;
  b->syncedAngle = ba;
  b->syncedScale = b->transform->lossyScale();
  std::vector<ShapeDesc2D> shapes;
  for (Collider2D* c : b->gameObject->GetComponentsInChildren<Collider2D>()) {
    // The child search also reaches colliders below a nested body. Those belong to the nearer
    // body, and without the owner test they would be added to both.
    if (!Live(c) || OwnerOf(c) != b) continue;
    c->owner = b;
    Vector3 cs = c->transform->lossyScale();
    c->syncedScale = cs;
    ShapeDesc2D s;
    if (!c->BuildShape(s, {cs.x, cs.y})) continue;
    Vector3 d = c->transform->position() - bp;
    // The world offset is turned back by the body's angle to get body coordinates. With the body
    // at 90 degrees and the collider 2 units above it, (0, 2) becomes (2, 0).
    Place(s, Rotate({d.x, d.y}, -ba), AngleOf(c->transform) - ba);
    s.isTrigger = c->isTrigger();
    s.layer = c->gameObject->layer();
    s.userKey = KeyOf(c);
    shapes.push_back(std::move(s));
  }
  sim.SetShapes(b->body, shapes);
  sim.SetMass(b->body, b->massValue);
  sim.SetGravityScale(b->body, b->gravityScaleValue);
  sim.SetDamping(b->body, b->dragValue, b->angularDragValue);
  sim.SetFixedRotation(b->body, b->fixedRotation);
}

void Physics2DSystem::PushTransforms(float dt) {
  for (auto& ref : colliders) {
    Collider2D* c = ref.Get();
    if (!c || !c->staticBody) continue;
    Vector3 s = c->transform->lossyScale();
    // Scale and layer are built into the shape, so a change in either needs a rebuild, whereas a
    // changed position or angle is handled by SetPose below.
    if (!SameBits(s, c->syncedScale) || c->gameObject->layer() != c->syncedLayer) {
      MarkDirty(c);
      continue;
    }
    Vector3 p = c->transform->position();
    float a = AngleOf(c->transform);
    if (!SameBits(p, c->syncedPosition) || a != c->syncedAngle) {
      sim.SetPose(c->staticBody, {p.x, p.y}, a);
      c->syncedPosition = p;
      c->syncedAngle = a;
    }
  }
  for (auto& ref : bodies) {
    Rigidbody2D* b = ref.Get();
    if (b && b->body && !SameBits(b->transform->lossyScale(), b->syncedScale)) MarkDirty(b);
  }
  // Rebuilds come before the pose pass, so bodies created here already have an id when the loop
  // below looks for one.
  Flush();
  for (auto& ref : bodies) {
    Rigidbody2D* b = ref.Get();
    if (!b || !b->body) continue;
    // A move target is used up once and takes precedence over a change to the transform in the
    // same pass.
    if (b->hasMoveTarget) {
      b->hasMoveTarget = false;
      sim.MovePose(b->body, b->movePosition, b->moveAngle, dt);
      continue;
    }
    Vector3 p = b->transform->position();
    float a = AngleOf(b->transform);
    // PullTransforms stores what it wrote, so a difference here means other code moved the
    // transform, and the body is set to the new pose directly.
    if (!SameBits(p, b->syncedPosition) || a != b->syncedAngle) {
      sim.SetPose(b->body, {p.x, p.y}, a);
      b->syncedPosition = p;
      b->syncedAngle = a;
    }
  }
}

void Physics2DSystem::PullTransforms() {
  for (auto& ref : bodies) {
    Rigidbody2D* b = ref.Get();
    if (!b || !b->body || b->type == RigidbodyType2D::STATIC || sim.IsSleeping(b->body)) continue;
    Vector2 p;
    float a = 0.0f;
    if (!sim.GetPose(b->body, p, a)) continue;
    Vector3 e = b->transform->eulerAngles();
    // The simulation supplies x, y and the angle about z. Depth and the other two Euler angles are
    // carried over from the transform.
    b->transform->SetPositionAndRotation({p.x, p.y, b->transform->position().z}, Quaternion::Euler(e.x, e.y, a));
    // Stored as read back from the transform, not as p and a, because going through parents can
    // round. Otherwise the next push could take the rounding for a move by other code.
    b->syncedPosition = b->transform->position();
    b->syncedAngle = AngleOf(b->transform);
    if (b->type == RigidbodyType2D::KINEMATIC) {
      // A MovePosition lasts one step.
      sim.SetVelocity(b->body, {});
      sim.SetAngularVelocity(b->body, 0.0f);
    }
  }
}

void Physics2DSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  lastStep = dt;
  PushTransforms(dt);
  sim.Step(dt);
  PullTransforms();
  Report();
}

void Physics2DSystem::Report() {
  // Iterates over a local list, so receivers that change the simulation can't disturb the loop.
  std::vector<ContactEvent2D> events = sim.Events();
  for (const ContactEvent2D& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = FromKey<Collider2D>(side == 0 ? e.shapeA : e.shapeB);
      Collider2D* other = FromKey<Collider2D>(side == 0 ? e.shapeB : e.shapeA);
      // Leaves the whole event, since neither side can be told about a missing partner. A self
      // that merely isn't live skips its own side, and the other side is still told.
      if (!self || !other) break;
      if (!Live(self)) continue;
      Collision2D c;
      c.collider = other;
      c.rigidbody = other->owner.Get();
      c.gameObject = other->gameObject;
      c.otherName = other->gameObject->name;
      c.otherTag = other->gameObject->tag();
      c.otherLayer = other->gameObject->layer();
      c.point = e.point;
      // The event describes the contact from side A. For side B the normal and the relative
      // velocity are negated.
      c.normal = side == 0 ? e.normal : -e.normal;
      c.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
      Rigidbody2D* body = self->owner.Get();
      // A report goes to the collider's object and also to its body's object when that is a
      // different one. The null entry keeps a collider on the body's own object from being told
      // twice.
      GameObject* targets[2] = {self->gameObject,
                                body && body->gameObject != self->gameObject ? body->gameObject : nullptr};
      for (GameObject* t : targets) {
        if (!t || t->IsDestroying() || !t->activeInHierarchy()) continue;
        std::vector<Component*> comps = t->components();
        for (Component* comp : comps) {
          // Checked again before each component, because the previous receiver may have destroyed
          // or deactivated the object.
          if (t->IsDestroying() || !t->activeInHierarchy()) break;
          if (comp->IsDestroying()) continue;
          auto* r = dynamic_cast<CollisionReceiver2D*>(comp);
          if (!r) continue;
          if (e.trigger) {
            if (e.phase == ContactPhase::ENTER)
              r->OnTriggerEnter2D(*other);
            else if (e.phase == ContactPhase::STAY)
              r->OnTriggerStay2D(*other);
            else
              r->OnTriggerExit2D(*other);
          } else {
            if (e.phase == ContactPhase::ENTER)
              r->OnCollisionEnter2D(c);
            else if (e.phase == ContactPhase::STAY)
              r->OnCollisionStay2D(c);
            else
              r->OnCollisionExit2D(c);
          }
        }
      }
    }
  }
}

}  // namespace engine
