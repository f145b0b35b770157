/*
 * Runs the 3D simulation of a world and keeps it matched to colliders, rigidbodies and joints.
 * Changes are queued as dirty marks, and Flush works through them in dependency order: colliders
 * name the bodies to rebuild, and rebuilt bodies get new object ids that joints must follow. A
 * step pushes transforms in, advances, pulls poses out and delivers contact events, while ray
 * queries run the push alone so that they see current positions. The synced fields on components
 * record the last exchanged state and decide whether an object is left alone, moved or rebuilt.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/log/Log.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/engine/world/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionReports.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using namespace physics;

namespace {

// Compares components exactly, without a tolerance. A quaternion and its negation count as
// different although they are the same rotation; the cost of that is one extra SetPose.
bool SameBits(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

PhysicsSystem::~PhysicsSystem() = default;

// Adds the system when the world lacks one, so a null result means that no world was given or that
// adding it gave none.
PhysicsSystem* PhysicsSystem::Of(World* world) {
  if (!world) return nullptr;
  if (auto* s = world->GetSystem<PhysicsSystem>()) return s;
  return world->AddSystem<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::Current() { return Of(World::Current()); }

void PhysicsSystem::OnAttach(World& world) { owner = &world; }

void PhysicsSystem::OnDetach(World& /*world*/) {
  // Components outliving the system must not point into a world that is gone.
  for (auto& c : colliders)
    if (c) c->ownObject = 0, c->owner.Reset();
  for (auto& b : bodies)
    if (b) b->object = 0, b->triggerObjects.clear();
  for (auto& j : joints)
    if (j) j->joint = 0;
  owner = nullptr;
}

void PhysicsSystem::OnFixedStep(World& /*world*/, float fixedDeltaTime) {
  if (autoSimulation) Simulate(fixedDeltaTime);
}

void PhysicsSystem::Add(Collider* c) { AddCollider(c); }

void PhysicsSystem::Remove(Collider* c) {
  if (c->ownObject) sim.RemoveObject(c->ownObject);
  c->ownObject = 0;
  ForgetCollider(c);
}

void PhysicsSystem::Add(Rigidbody* b) { AddBody(b); }

void PhysicsSystem::Remove(Rigidbody* b) {
  RemoveBodyObjects(b);
  ForgetBody(b);
}

void PhysicsSystem::Add(Joint* j) {
  PushUnique(joints, j);
  // Differs from 0, the id recorded for a missing body, so the next flush calls RebuildJoint for a
  // new joint even if both ends are missing.
  j->builtA = j->builtB = ~0u;
}

void PhysicsSystem::Remove(Joint* j) {
  if (j->joint) sim.RemoveJoint(j->joint);
  j->joint = 0;
  Erase(joints, j);
}

// Brings a body up to date ahead of the next step. The flush handles everything queued, not just
// this body, and inside a running flush it does nothing.
void PhysicsSystem::Build(Rigidbody* b) {
  if (b->dirty || !dirtyColliders.empty()) Flush();
}

// The climb starts at the collider's own object, so a body there comes before those of its
// parents. A body that isn't live is skipped, and its colliders fall to the next live ancestor or
// become static.
Rigidbody* PhysicsSystem::OwnerOf(const Collider* c) const {
  for (Transform* t = c->transform; t; t = t->parent()) {
    if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>()) {
      if (Live(rb)) return rb;
    }
  }
  return nullptr;
}

void PhysicsSystem::Flush() {
  // Rebuilding can lead back here through Build. The outer call is already working through the
  // lists, so the inner one returns.
  if (flushing) return;
  flushing = true;
  // Colliders first: they decide which bodies need rebuilding.
  while (!dirtyColliders.empty()) {
    std::vector<Ref<Collider>> pending;
    // The batch is swapped out so that marks made while it runs go into an empty list, which the
    // enclosing loop then picks up. Iterating the member list directly would break if it grew.
    pending.swap(dirtyColliders);
    for (auto& ref : pending) {
      Collider* c = ref.Get();
      if (!c || !c->dirty) continue;
      c->dirty = false;
      bool live = Live(c);
      Rigidbody* now = live ? OwnerOf(c) : nullptr;
      Rigidbody* before = c->owner.Get();
      // The collider's own object goes in each case: an owned collider becomes part of its body, a
      // dead one must vanish, and a live static one is created afresh below.
      if (c->ownObject) {
        sim.RemoveObject(c->ownObject);
        c->ownObject = 0;
      }
      // A collider that changed hands is still in the old body's object, so that body is rebuilt
      // without it. The new owner is marked below.
      if (before && before != now) MarkDirty(before);
      if (now) {
        c->owner = now;
        MarkDirty(now);
      } else {
        c->owner.Reset();
        if (live) RebuildStatic(c);
      }
    }
  }
  std::vector<Ref<Rigidbody>> pendingBodies;
  // Taken after the collider loop, so the bodies it marked are included.
  pendingBodies.swap(dirtyBodies);
  for (auto& ref : pendingBodies) {
    Rigidbody* b = ref.Get();
    if (!b || !b->dirty) continue;
    b->dirty = false;
    if (Live(b))
      RebuildBody(b);
    else
      RemoveBodyObjects(b);
  }
  for (auto& ref : joints) {
    Joint* j = ref.Get();
    if (!j) continue;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    Rigidbody* bb = j->connectedBody.Get();
    std::uint32_t ia = a ? a->object : 0, ib = bb ? bb->object : 0;
    // RebuildBody replaces the object, so a joint built on the old id has to be made again. That
    // is why joints come after bodies. Joints whose two ids are unchanged are left alone.
    if (ia != j->builtA || ib != j->builtB) RebuildJoint(j);
  }
  flushing = false;
}

// Expects the old object to be gone already, as Flush sees to, because ownObject is overwritten
// here.
void PhysicsSystem::RebuildStatic(Collider* c) {
  ShapeDesc3D shape;
  Vector3 scale = c->transform->lossyScale();
  c->syncedPosition = c->transform->position();
  c->syncedRotation = c->transform->rotation();
  c->syncedScale = scale;
  c->syncedLayer = c->gameObject->layer();
  // Recorded before the shape is built, so a mesh that gives no shape isn't tried again on each
  // push, but waits until its version changes or the collider is marked again.
  if (auto* m = dynamic_cast<MeshCollider*>(c); m && m->sharedMesh()) c->meshVersion = m->sharedMesh()->version();
  if (!c->BuildShape(shape, scale)) return;
  shape.userKey = KeyOf(c);
  ObjectDesc3D d;
  d.kind = BodyKind3D::STATIC;
  d.position = c->syncedPosition;
  d.rotation = c->syncedRotation;
  d.isTrigger = c->isTrigger();
  d.layer = c->gameObject->layer();
  d.userKey = KeyOf(c);
  d.shapes.push_back(std::move(shape));
  c->ownObject = sim.AddObject(d);
}

void PhysicsSystem::RemoveBodyObjects(Rigidbody* b) {
  // Trigger objects are attached to the body's object, so they are removed before it.
  for (std::uint32_t t : b->triggerObjects) sim.RemoveObject(t);
  b->triggerObjects.clear();
  if (b->object) sim.RemoveObject(b->object);
  b->object = 0;
}

// Replaces the body's objects instead of editing them. Solid colliders are merged into one object
// as a compound, and each trigger becomes an object of its own attached to it. The body's id may
// change, which Flush then passes on to the joints.
void PhysicsSystem::RebuildBody(Rigidbody* b) {
  Vector3 velocity, angular;
  bool had = b->object != 0;
  // The motion is stored in the object about to be removed, so it is read first and given back at
  // the end.
  if (had) {
    velocity = sim.GetVelocity(b->object);
    angular = sim.GetAngularVelocity(b->object);
  }
  RemoveBodyObjects(b);
  Vector3 bp = b->transform->position();
  Quaternion br = b->transform->rotation();
  Quaternion inv = Quaternion::Inverse(br);
  BodyKind3D kind = b->isKinematic() ? BodyKind3D::KINEMATIC : BodyKind3D::DYNAMIC;

  ObjectDesc3D main;
  main.kind = kind;
  main.position = bp;
  main.rotation = br;
  main.mass = b->mass();
  main.useGravity = b->useGravity();
  main.drag = b->drag();
  main.angularDrag = b->angularDrag();
  main.constraints = b->constraints();
  main.layer = b->gameObject->layer();
  main.userKey = KeyOf(b);
  // Triggers wait in this list because attachTo needs the id of the main object, which isn't known
  // until all the solid shapes are collected and it has been added.
  std::vector<std::pair<Collider*, ObjectDesc3D>> triggers;
  for (Collider* c : b->gameObject->GetComponentsInChildren<Collider>()) {
    // Colliders under a nested live body are found by the child search too, but belong to that
    // body.
    if (!Live(c) || OwnerOf(c) != b) continue;
    c->owner = b;
    Vector3 cs = c->transform->lossyScale();
    ShapeDesc3D s;
    if (auto* m = dynamic_cast<MeshCollider*>(c); m && m->sharedMesh()) c->meshVersion = m->sharedMesh()->version();
    c->syncedScale = cs;
    if (!c->BuildShape(s, cs)) continue;
    // Concave meshes cannot move under forces: a dynamic body uses the hull.
    if (s.type == ShapeType3D::MESH && kind == BodyKind3D::DYNAMIC) s.type = ShapeType3D::CONVEX_MESH;
    s.userKey = KeyOf(c);
    // Placement in the body's frame: with the body at (5, 0, 0) turned 180 degrees about y and the
    // collider at (7, 0, 0), the difference (2, 0, 0) becomes (-2, 0, 0).
    Vector3 relPos = inv * (c->transform->position() - bp);
    Quaternion relRot = inv * c->transform->rotation();
    c->syncedPosition = relPos;  // for a body's collider: its placement inside the body
    c->syncedRotation = relRot;
    if (c->isTrigger()) {
      ObjectDesc3D t;
      t.kind = kind;
      t.isTrigger = true;
      // A trigger keeps its shape unchanged and carries the placement on the object. A solid shape
      // has no object of its own, so the placement is worked into the shape below.
      t.position = relPos;
      t.rotation = relRot;
      t.layer = c->gameObject->layer();
      t.userKey = KeyOf(c);
      t.shapes.push_back(std::move(s));
      triggers.emplace_back(c, std::move(t));
    } else {
      // The shape's own center is turned first and then shifted: relPos (2, 0, 0) and center (0,
      // 1, 0) without rotation give (2, 1, 0).
      s.center = relPos + relRot * s.center;
      s.rotation = relRot * s.rotation;
      main.shapes.push_back(std::move(s));
    }
  }
  b->object = sim.AddObject(main);
  b->syncedPosition = bp;
  b->syncedRotation = br;
  b->syncedScale = b->transform->lossyScale();
  b->syncedLayer = b->gameObject->layer();
  // Without a main object the triggers have nothing to attach to.
  if (!b->object) return;
  for (auto& [c, t] : triggers) {
    t.attachTo = b->object;
    if (std::uint32_t id = sim.AddObject(t)) b->triggerObjects.push_back(id);
  }
  // Keeps a dynamic body moving through a rebuild, for example when a child collider is added in
  // flight. A kinematic body doesn't get its old velocity back.
  if (had && kind == BodyKind3D::DYNAMIC) {
    sim.SetVelocity(b->object, velocity);
    sim.SetAngularVelocity(b->object, angular);
  }
}

void PhysicsSystem::RebuildJoint(Joint* j) {
  if (j->joint) sim.RemoveJoint(j->joint);
  j->joint = 0;
  Rigidbody* a = j->GetComponent<Rigidbody>();
  Rigidbody* b = j->connectedBody.Get();
  // The ids are noted before the early return, so a joint that can't be built yet is tried again
  // when one of them changes, not on each flush.
  j->builtA = a ? a->object : 0;
  j->builtB = b ? b->object : 0;
  // The joint's own body is required. A missing connected body means the world, but one that
  // exists without an object yet makes the joint wait.
  if (!a || !a->object || (b && !b->object)) return;
  PhysicsWorld3D::JointDesc d;
  d.type = j->type;
  d.a = a->object;
  d.b = b ? b->object : 0;
  // The anchor is in the object's unscaled local units: (0.5, 0, 0) on an object scaled by 2 along
  // x becomes (1, 0, 0).
  d.anchorA = Vector3::Scale(j->anchor, a->transform->lossyScale());
  d.anchorB = j->autoConfigureConnectedAnchor ? Vector3() : j->connectedAnchor;
  if (!b && !j->autoConfigureConnectedAnchor) {
    // Against the world the connected anchor is a world point.
    d.anchorB = j->connectedAnchor;
  }
  d.enableCollision = j->enableCollision;
  j->Describe(d);
  j->joint = sim.AddJoint(d);
}

// Brings the simulation up to date with the scene in three passes: find colliders and bodies that
// need a rebuild, flush, then hand over body poses. Ray queries call this too, so pending move
// targets may be consumed outside a step.
void PhysicsSystem::PushTransforms() {
  for (auto& ref : colliders) {
    Collider* c = ref.Get();
    if (!c) continue;
    // The isMesh flag spares a dynamic_cast per collider here and is what makes the static_cast
    // valid. A version that differs from the recorded one means the mesh changed since the shape
    // was built.
    if (auto* m = c->isMesh ? static_cast<MeshCollider*>(c) : nullptr;
        m && m->sharedMesh() && m->sharedMesh()->version() != c->meshVersion) {
      MarkDirty(c);
      if (Rigidbody* b = c->owner.Get()) MarkDirty(b);
      continue;
    }
    // Applies to colliders on a child object. One on the body's own object can't move relative to
    // it, and a dirty body gets rebuilt anyway.
    if (Rigidbody* b = c->owner.Get(); b && c->gameObject != b->gameObject && !b->dirty) {
      // A child collider moved inside its body (an animated part): the body is rebuilt.
      Quaternion inv = Quaternion::Inverse(b->transform->rotation());
      Vector3 rel = inv * (c->transform->position() - b->transform->position());
      Quaternion relRot = inv * c->transform->rotation();
      // The absolute value treats a quaternion and its negation as the same rotation. The limit
      // lets through a turn of roughly a twentieth of a degree, so rounding in the relative pose
      // doesn't cause rebuilds.
      bool turned = std::abs(Quaternion::Dot(relRot, c->syncedRotation)) < 0.9999999f;
      // Compares squared length, so 1e-8 stands for a shift of 0.0001 units.
      if ((rel - c->syncedPosition).sqrMagnitude() > 1e-8f || turned) MarkDirty(b);
      continue;
    }
    // From here on it concerns colliders with a static object of their own.
    if (!c->ownObject) continue;
    Vector3 s = c->transform->lossyScale();
    // Scale is built into the shape and needs a rebuild. A new position or rotation is passed on
    // with SetPose below.
    if (!SameBits(s, c->syncedScale)) {
      MarkDirty(c);
      continue;
    }
    Vector3 p = c->transform->position();
    Quaternion r = c->transform->rotation();
    if (!SameBits(p, c->syncedPosition) || !SameBits(r, c->syncedRotation)) {
      sim.SetPose(c->ownObject, p, r);
      c->syncedPosition = p;
      c->syncedRotation = r;
    }
    if (c->gameObject->layer() != c->syncedLayer) MarkDirty(c);  // rare; a rebuild re-filters pairs
  }
  for (auto& ref : bodies) {
    Rigidbody* b = ref.Get();
    if (!b || !b->object) continue;
    if (!SameBits(b->transform->lossyScale(), b->syncedScale)) MarkDirty(b);
    if (b->gameObject->layer() != b->syncedLayer) {
      sim.SetLayer(b->object, b->gameObject->layer());
      b->syncedLayer = b->gameObject->layer();
    }
  }
  // Must run before the next loop: it gives new bodies their objects and replaces dirty ones, so
  // poses are set on the ids that remain.
  Flush();
  for (auto& ref : bodies) {
    Rigidbody* b = ref.Get();
    if (!b || !b->object) continue;
    if (b->hasMoveTarget) {
      b->hasMoveTarget = false;
      // A kinematic body is handed its target as a move, and its transform follows in
      // PullTransforms. A dynamic body is placed there at once, so its transform and synced pose
      // are updated here as well.
      if (b->isKinematic()) {
        sim.MovePose(b->object, b->movePosition, b->moveRotation);
      } else {
        sim.SetPose(b->object, b->movePosition, b->moveRotation);
        b->transform->SetPositionAndRotation(b->movePosition, b->moveRotation);
        b->syncedPosition = b->transform->position();
        b->syncedRotation = b->transform->rotation();
      }
      continue;
    }
    Vector3 p = b->transform->position();
    Quaternion r = b->transform->rotation();
    // A mismatch means the transform was changed by something other than the last pull, and the
    // body is moved to match.
    if (!SameBits(p, b->syncedPosition) || !SameBits(r, b->syncedRotation)) {
      sim.SetPose(b->object, p, r);
      b->syncedPosition = p;
      b->syncedRotation = r;
    }
  }
}

void PhysicsSystem::PullTransforms() {
  for (auto& ref : bodies) {
    Rigidbody* b = ref.Get();
    // A sleeping body's pose isn't copied, which spares its transform a write on each step.
    if (!b || !b->object || sim.IsSleeping(b->object)) continue;
    Vector3 p;
    Quaternion r;
    if (!sim.GetPose(b->object, p, r)) continue;
    b->transform->SetPositionAndRotation(p, r);
    // Read back: composing through parents rounds, and a mismatch would count as a teleport.
    b->syncedPosition = b->transform->position();
    b->syncedRotation = b->transform->rotation();
  }
}

void PhysicsSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // The order matters: the step needs current poses, and receivers called by Report should find
  // the transforms already moved.
  PushTransforms();
  sim.Step(dt);
  PullTransforms();
  Report();
}

namespace {

// The receiving components of each object, found once per report pass (a component added
// inside a report hears from the next step on).
class ReceiverCache {
 public:
  struct Entry {
    Component* component;
    CollisionReceiver* receiver;
  };
  const std::vector<Entry>& Of(GameObject* o) {
    auto it = cache.find(o);
    if (it != cache.end()) return it->second;
    // Indexing creates the entry even if no receiver is found, so an object without any is also
    // searched just once.
    std::vector<Entry>& list = cache[o];
    for (Component* c : o->components())
      if (auto* r = dynamic_cast<CollisionReceiver*>(c)) list.push_back({c, r});
    return list;
  }

 private:
  std::unordered_map<GameObject*, std::vector<Entry>> cache;
};

// Delivers one report to every receiving component of `target` while it stays live.
template <class F>
void DeliverTo(ReceiverCache& cache, GameObject* target, F&& call) {
  if (!target || target->IsDestroying() || !target->activeInHierarchy()) return;
  // Map nodes stay put when the cache grows, and a pass never changes a list once made.
  const std::vector<ReceiverCache::Entry>& list = cache.Of(target);
  for (const auto& e : list) {
    // Checked again before each call, because the previous receiver may have destroyed or
    // deactivated the target.
    if (target->IsDestroying() || !target->activeInHierarchy()) return;
    // Reads through a cached raw pointer, so a component destroyed during the pass has to stay
    // allocated until the pass ends.
    if (e.component->IsDestroying()) continue;
    call(*e.receiver);
  }
}

Collision MakeCollision(Collider* other, Vector3 point, Vector3 normal, Vector3 relativeVelocity) {
  Collision c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  c.gameObject = other->gameObject;
  c.otherName = other->gameObject->name;
  c.otherTag = other->gameObject->tag();
  c.otherLayer = other->gameObject->layer();
  c.relativeVelocity = relativeVelocity;
  c.contacts.push_back({point, normal});
  return c;
}

}  // namespace

void PhysicsSystem::Report() {
  // A local list, so receivers that alter the simulation don't disturb the iteration.
  std::vector<ContactEvent3D> events = sim.Events();
  ReceiverCache receivers;
  for (const ContactEvent3D& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = FromKey<Collider>(side == 0 ? e.shapeA : e.shapeB);
      Collider* other = FromKey<Collider>(side == 0 ? e.shapeB : e.shapeA);
      // With one collider gone there is nothing to tell either side, so the whole event is
      // dropped. The check below skips one side only.
      if (!self || !other) break;
      if (!Live(self)) continue;
      Vector3 normal = side == 0 ? e.normal : -e.normal;
      Vector3 rel = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
      Rigidbody* body = self->owner.Get();
      // The collider's object hears the report, and so does the body's object if it is another
      // one. Null prevents a double report when they are the same.
      GameObject* targets[2] = {self->gameObject,
                                body && body->gameObject != self->gameObject ? body->gameObject : nullptr};
      if (e.trigger) {
        for (GameObject* t : targets) {
          DeliverTo(receivers, t, [&](CollisionReceiver& r) {
            if (e.phase == ContactPhase::ENTER)
              r.OnTriggerEnter(*other);
            else if (e.phase == ContactPhase::STAY)
              r.OnTriggerStay(*other);
            else
              r.OnTriggerExit(*other);
          });
        }
      } else {
        // Built once per side and shared by both targets, with the normal and velocity already
        // turned to that side's view.
        Collision c = MakeCollision(other, e.point, normal, rel);
        for (GameObject* t : targets) {
          DeliverTo(receivers, t, [&](CollisionReceiver& r) {
            if (e.phase == ContactPhase::ENTER)
              r.OnCollisionEnter(c);
            else if (e.phase == ContactPhase::STAY)
              r.OnCollisionStay(c);
            else
              r.OnCollisionExit(c);
          });
        }
      }
    }
  }
}

RaycastHit PhysicsSystem::Convert(const RaycastHit3D& h) const {
  RaycastHit out;
  out.point = h.point;
  out.normal = h.normal;
  out.distance = h.distance;
  out.triangleIndex = h.triangleIndex;
  out.textureCoord = h.textureCoord;
  out.barycentricCoordinate = h.barycentricCoordinate;
  // The key may no longer lead to a collider. The hit then has a null collider, and both callers
  // treat it as no hit.
  Collider* c = FromKey<Collider>(h.shapeKey);
  out.collider = c;
  out.rigidbody = c ? c->owner.Get() : nullptr;
  return out;
}

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                            bool hitTriggers, RaycastHit& hit) {
  // Transforms changed since the last step are pushed first, so the ray meets objects where they
  // are now.
  PushTransforms();
  RaycastHit3D h;
  if (!sim.Raycast(origin, direction, maxDistance, layerMask, hitTriggers, h)) return false;
  hit = Convert(h);
  // If the collider can't be resolved this returns false although `hit` has been overwritten, so
  // callers should go by the result and not by the contents.
  return hit.collider != nullptr;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  std::uint32_t layerMask, bool hitTriggers) {
  PushTransforms();
  std::vector<RaycastHit> out;
  for (const RaycastHit3D& h : sim.RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers)) {
    RaycastHit r = Convert(h);
    // Hits without a collider are dropped, and the rest keep the order the simulation gave them.
    if (r.collider) out.push_back(r);
  }
  return out;
}

}  // namespace engine
