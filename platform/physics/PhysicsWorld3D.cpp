/*
 * Keeps a Bullet world of rigid bodies, triggers and joints behind numeric ids, steps it, casts
 * rays into it and reports touching shape pairs. AddObject turns a description into Bullet shapes
 * and a body whose user pointer leads back to its record; the pair filter, the contact collection
 * and the ray callback start from that pointer. An object may be attached to another one and is
 * then placed from the parent's transform before and after the simulation step. Step also
 * refreshes the stored poses and compares the touching pairs with the previous set. Bullet caches
 * pair decisions, so a change of layer takes effect by removing and re-adding the body.
 */
#include "platform/physics/PhysicsWorld3D.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/log/Log.h"

namespace engine {

// Also drops a trailing incomplete triple, uncounted, and the texture coordinates when there is
// not one per vertex. MakeShape and MakeHit use the indices unchecked, so mesh data has to pass
// through here before it becomes a collider. With 4 vertices, the indices 0, 1, 2, 1, 2, 4 keep
// the first triangle and return 1.
int TriangleMeshData::DropBadTriangles() {
  int dropped = 0;
  std::vector<std::uint32_t> kept;
  kept.reserve(triangles.size());
  const auto n = static_cast<std::uint32_t>(vertices.size());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    if (triangles[i] < n && triangles[i + 1] < n && triangles[i + 2] < n) {
      kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    } else {
      ++dropped;
    }
  }
  triangles.swap(kept);
  if (!uv.empty() && uv.size() != vertices.size()) uv.clear();
  return dropped;
}

namespace {

// A pair counts as touching once a manifold point is this close (Bullet keeps points up to its
// breaking threshold, which would report near misses).
constexpr float TOUCH_DISTANCE = 0.01f;
// Rays given no maximum distance stop here (Bullet needs an end point).
constexpr float UNLIMITED_RAY = 100000.0f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Eng(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Eng(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Bt(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }
// A w of 1 and of -1 stand for the same rotation, hence the absolute value. The test is exact: a
// tiny offset already counts as a placement.
bool IsIdentity(const btTransform& t) {
  btQuaternion q = t.getRotation();
  return t.getOrigin().length2() == 0 && std::abs(q.w()) == 1.0f;
}

// Bullet keeps plain pointers into meshArrays and the mesh data, so both are owned here. Members
// are destroyed in reverse order, which frees shape before what it reads; keep shape last.
struct Shape3D {
  ShapeType3D type = ShapeType3D::BOX;
  std::uint64_t key = 0;
  btTransform local = btTransform::getIdentity();
  std::shared_ptr<const TriangleMeshData> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::unique_ptr<btCollisionShape> shape;
};

struct Joint3D;

// One Bullet body with all it needs to stay alive. The declaration order matters: body is
// destroyed before motion, compound and shapes, to which it holds plain pointers.
struct Object3D {
  std::uint32_t id = 0;
  BodyKind3D kind = BodyKind3D::STATIC;
  bool trigger = false;
  bool noShapes = false;  // a body whose colliders all live elsewhere (triggers): touches nothing
  int layer = 0;
  std::uint64_t key = 0;
  float mass = 1.0f;
  bool useGravity = true;
  std::uint32_t constraints = 0;
  std::uint32_t attachTo = 0;
  // Relative to the parent when attachTo is set, otherwise in world space.
  btTransform pose = btTransform::getIdentity();  // the owner frame
  std::vector<Shape3D> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::vector<std::uint32_t> joints;

  // Also true for a body that has only the placeholder, so callers that want the shape's local
  // placement check for empty shapes too.
  bool Single() const { return !compound; }
};

struct Joint3D {
  std::uint32_t id = 0, a = 0, b = 0;
  std::unique_ptr<btTypedConstraint> constraint;
};

// Pairs are keyed by shape, not by Bullet object, so rebuilding a body keeps its pairs.
struct PairKey {
  std::uint64_t a, b;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

// objA and objB follow the order of the key. They are kept with the pair so that a later exit can
// still name the objects.
struct PairState {
  bool trigger = false;
  std::uint32_t objA = 0, objB = 0;
  Vector3 point, normal, relativeVelocity;
};

}  // namespace

struct PhysicsWorld3D::Impl {
  PhysicsWorld3D* owner = nullptr;

  // Who may touch whom, for both the broadphase and the narrowphase.
  bool PairAllowed(const Object3D* a, const Object3D* b) const {
    if (!a || !b || a == b) return false;
    if (a->noShapes || b->noShapes) return false;
    if (a->attachTo != 0 && a->attachTo == b->id) return false;
    if (b->attachTo != 0 && b->attachTo == a->id) return false;
    // Two objects carried by the same parent ignore each other, just as each ignores the parent.
    if (a->attachTo != 0 && a->attachTo == b->attachTo) return false;
    if (!owner->layers.Collide(a->layer, b->layer)) return false;
    // A trigger needs one side that is not static; a solid pair needs a dynamic side, as nothing
    // else could be pushed apart. So a kinematic trigger reports a static wall, while a kinematic
    // solid does not.
    if (a->trigger || b->trigger) return a->kind != BodyKind3D::STATIC || b->kind != BodyKind3D::STATIC;
    return a->kind == BodyKind3D::DYNAMIC || b->kind == BodyKind3D::DYNAMIC;
  }

  // Bullet asks this when two bounding boxes start to overlap and then remembers the pair, so
  // later changes of layer or kind are seen only once the body is re-inserted.
  struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* c0 = static_cast<btCollisionObject*>(p0->m_clientObject);
      auto* c1 = static_cast<btCollisionObject*>(p1->m_clientObject);
      if (!c0 || !c1) return false;
      return impl->PairAllowed(static_cast<Object3D*>(c0->getUserPointer()),
                               static_cast<Object3D*>(c1->getUserPointer()));
    }
  };

  // The narrowphase check. checkCollideWith is asked both ways because Bullet uses it to let
  // jointed bodies with collision switched off pass through each other.
  struct Dispatcher : btCollisionDispatcher {
    Impl* impl = nullptr;
    explicit Dispatcher(btCollisionConfiguration* c) : btCollisionDispatcher(c) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      if (!a->isActive() && !b->isActive()) return false;
      if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
      return impl->PairAllowed(static_cast<const Object3D*>(a->getUserPointer()),
                               static_cast<const Object3D*>(b->getUserPointer()));
    }
  };

  // The order matters: the world refers to the four members declared before it, so it must be
  // built after them and destroyed first.
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;

  std::uint32_t nextId = 1;
  std::unordered_map<std::uint32_t, std::unique_ptr<Object3D>> objects;
  std::unordered_map<std::uint32_t, std::unique_ptr<Joint3D>> joints;
  std::map<PairKey, PairState> pairs;
  std::unordered_map<std::uint64_t, int> liveShapes;  // shape key -> shapes carrying it

  // A made-up key sets bit 63 and packs the object id and child index: object 5, child 2 gives bit
  // 63 plus 5 * 65536 + 2. It stays distinct while child indices are below 65536 and callers leave
  // bit 63 clear.
  static std::uint64_t ShapeKey(const Object3D& o, std::uint32_t child) {
    std::uint64_t k = child < o.shapes.size() ? o.shapes[child].key : o.key;
    // Shapes given no key still need one of their own.
    return k != 0 ? k : (1ull << 63) | (static_cast<std::uint64_t>(o.id) << 16) | child;
  }
  // Several shapes may share a key, so they are counted; CollectPairs sends an exit only while
  // both keys of a pair are present.
  void CountShapes(const Object3D& o, int delta) {
    for (std::uint32_t i = 0; i < o.shapes.size(); ++i) {
      int& n = liveShapes[ShapeKey(o, i)];
      n += delta;
      if (n <= 0) liveShapes.erase(ShapeKey(o, i));
    }
  }

  Impl() {
    dispatcher.impl = this;
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Motion states get the pose of this step, not one interpolated a step behind.
    world.setLatencyMotionStateInterpolation(false);
  }

  // Bullet holds plain pointers, so constraints leave the world before bodies, and both leave it
  // before their owners are freed.
  ~Impl() {
    for (auto& [id, j] : joints) world.removeConstraint(j->constraint.get());
    joints.clear();
    for (auto& [id, o] : objects) world.removeRigidBody(o->body.get());
    objects.clear();
  }

  Object3D* Find(std::uint32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second.get();
  }

  // Returns null when a mesh has nothing to build from, and AddObject then skips the shape. For
  // meshes it also fills s.mesh and s.meshArrays, which must outlive a triangle mesh shape.
  static std::unique_ptr<btCollisionShape> MakeShape(Shape3D& s, const ShapeDesc3D& d) {
    switch (d.type) {
      case ShapeType3D::BOX: {
        Vector3 h = d.size * 0.5f;
        // Flat or mirrored sizes still give a valid box: (2, 0, -1) becomes half sizes (1, 0.0001,
        // 0.5).
        h = {std::max(std::abs(h.x), 1e-4f), std::max(std::abs(h.y), 1e-4f), std::max(std::abs(h.z), 1e-4f)};
        auto box = std::make_unique<btBoxShape>(Bt(h));
        // Bullet's margin sits inside the box; keep it smaller than thin boxes.
        box->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
        return box;
      }
      case ShapeType3D::SPHERE:
        return std::make_unique<btSphereShape>(std::max(std::abs(d.radius), 1e-4f));
      case ShapeType3D::CAPSULE: {
        float r = std::max(std::abs(d.radius), 1e-4f);
        // The height includes both caps, while Bullet wants the straight part: height 2 with
        // radius 0.5 leaves 1. Height 0.8 would leave a negative length, so it becomes 0 and the
        // capsule is a sphere.
        float between = std::max(std::abs(d.height) - 2.0f * r, 0.0f);
        if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(r, between);
        if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, between);
        return std::make_unique<btCapsuleShape>(r, between);
      }
      case ShapeType3D::MESH: {
        if (!d.mesh || d.mesh->TriangleCount() == 0) return nullptr;
        s.mesh = d.mesh;
        auto arrays = std::make_unique<btTriangleIndexVertexArray>();
        // Bullet reads indices and vertices in place, so the data must not change while the shape
        // exists, and Vector3 must start with its x, y and z floats.
        btIndexedMesh part;
        part.m_numTriangles = d.mesh->TriangleCount();
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d.mesh->triangles.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(d.mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(d.mesh->vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        arrays->addIndexedMesh(part, PHY_INTEGER);
        auto shape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true, true);
        s.meshArrays = std::move(arrays);
        return shape;
      }
      case ShapeType3D::CONVEX_MESH: {
        if (!d.mesh || d.mesh->vertices.empty()) return nullptr;
        s.mesh = d.mesh;
        auto hull = std::make_unique<btConvexHullShape>();
        // The points are copied into the hull. Passing false puts off the bounds, which
        // recalcLocalAabb then computes once.
        for (const Vector3& v : d.mesh->vertices) hull->addPoint(Bt(v), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
      }
    }
    return nullptr;
  }

  // Bullet placement of the object itself (a lone shape carries its local placement in it).
  btTransform BodyTransform(const Object3D& o) const {
    if (o.Single() && !o.shapes.empty()) return o.pose * o.shapes[0].local;
    return o.pose;
  }

  void ApplyMassAndFlags(Object3D& o) {
    btRigidBody& b = *o.body;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // What Bullet is told can differ from o.kind: a trigger or attached object that is not static
    // runs as kinematic, so forces and contacts do not move it.
    BodyKind3D simKind = o.trigger || o.attachTo != 0
                             ? (o.kind == BodyKind3D::STATIC ? BodyKind3D::STATIC : BodyKind3D::KINEMATIC)
                             : o.kind;
    if (o.trigger || o.noShapes) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (simKind == BodyKind3D::STATIC) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (simKind == BodyKind3D::KINEMATIC) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    if (simKind == BodyKind3D::DYNAMIC) {
      float m = std::max(o.mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (o.noShapes) {
        // The inertia of a solid sphere of radius 0.5, two fifths of m * r * r: 0.1 per axis for
        // mass 1. The placeholder's own, at radius 0.05, would be a hundred times smaller.
        inertia = btVector3(1, 1, 1) * (0.4f * m * 0.25f);
      } else {
        b.getCollisionShape()->calculateLocalInertia(m, inertia);
      }
      b.setMassProps(m, inertia);
      b.updateInertiaTensor();
      // The plain setter would not leave DISABLE_DEACTIVATION, which a body that was kinematic
      // before still has.
      b.forceActivationState(ACTIVE_TAG);
      b.setDeactivationTime(0);
    } else {
      b.setMassProps(0, btVector3(0, 0, 0));
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(0, 0, 0));
      // A kinematic body has to stay active: asleep, its motion state would no longer be read and
      // its pairs with sleeping bodies would be skipped.
      if (simKind == BodyKind3D::KINEMATIC) b.forceActivationState(DISABLE_DEACTIVATION);
    }
    ApplyConstraints(o);
  }

  // The factors refer to world axes. SetVelocity and SetAngularVelocity multiply by them too, so a
  // frozen axis stays still there as well.
  static void ApplyConstraints(Object3D& o) {
    std::uint32_t c = o.constraints;
    o.body->setLinearFactor(
        btVector3(c & FREEZE_POSITION_X ? 0 : 1, c & FREEZE_POSITION_Y ? 0 : 1, c & FREEZE_POSITION_Z ? 0 : 1));
    o.body->setAngularFactor(
        btVector3(c & FREEZE_ROTATION_X ? 0 : 1, c & FREEZE_ROTATION_Y ? 0 : 1, c & FREEZE_ROTATION_Z ? 0 : 1));
    // Bullet only filters new forces through the factors; motion already under way stops too.
    o.body->setLinearVelocity(o.body->getLinearVelocity() * o.body->getLinearFactor());
    o.body->setAngularVelocity(o.body->getAngularVelocity() * o.body->getAngularFactor());
  }

  // Has to follow addRigidBody, which gives a dynamic body the world's gravity unless the flag is
  // already set. The flag also keeps later changes of world gravity away from bodies that do not
  // use it.
  void ApplyGravity(Object3D& o) {
    if (o.useGravity) {
      o.body->setFlags(o.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      o.body->setGravity(world.getGravity());
    } else {
      o.body->setFlags(o.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      o.body->setGravity(btVector3(0, 0, 0));
    }
  }

  // Re-inserting drops every cached pair, so the filter sees the new layer or kind at once.
  void Reinsert(Object3D& o) {
    world.removeRigidBody(o.body.get());
    // Done while the body is out of the world, because Bullet looks at the flags when the body is
    // added.
    ApplyMassAndFlags(o);
    world.addRigidBody(o.body.get());
    ApplyGravity(o);
  }

  // World placement is the parent's transform times the relative pose: an unrotated parent at x =
  // 5 and a pose of x = 1 give 6. The parent's Bullet transform is taken as its owner frame, which
  // holds for moving bodies. With an unknown parent id the object stays where it is.
  void SyncAttached() {
    for (auto& [id, o] : objects) {
      if (o->attachTo == 0) continue;
      Object3D* parent = Find(o->attachTo);
      if (!parent) continue;
      btTransform t = parent->body->getWorldTransform() * o->pose;
      btTransform placed = o->Single() && !o->shapes.empty() ? t * o->shapes[0].local : t;
      o->body->setWorldTransform(placed);
      o->motion->setWorldTransform(placed);
      // Bullet derives a kinematic body's velocity from the way between this transform and the new
      // one; setting both alike means being carried gives no velocity.
      o->body->setInterpolationWorldTransform(placed);
    }
  }

  // With a single shape the index may be a triangle number, so it is not used as a child. Indices
  // out of range fall back to the first shape.
  std::uint32_t ChildOf(const Object3D& o, int index) const {
    if (o.shapes.size() <= 1) return 0;
    if (index >= 0 && index < static_cast<int>(o.shapes.size())) return static_cast<std::uint32_t>(index);
    return 0;
  }

  // Rebuilds the set of touching pairs from Bullet's manifolds, appends an enter or stay for each
  // and then the exits, and keeps the set for the next call.
  void CollectPairs(std::vector<ContactEvent3D>& out) {
    std::map<PairKey, PairState> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      auto* oa = static_cast<Object3D*>(m->getBody0()->getUserPointer());
      auto* ob = static_cast<Object3D*>(m->getBody1()->getUserPointer());
      // A manifold made before the layer matrix changed may still exist, so the rule is asked
      // again.
      if (!oa || !ob || !PairAllowed(oa, ob)) continue;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        // A point 0.015 apart is a near miss and is skipped; a negative distance means overlap.
        if (pt.getDistance() > TOUCH_DISTANCE) continue;
        std::uint64_t ka = ShapeKey(*oa, ChildOf(*oa, pt.m_index0)), kb = ShapeKey(*ob, ChildOf(*ob, pt.m_index1));
        if (ka == kb) continue;
        Vector3 normal = Eng(pt.m_normalWorldOnB);  // from B to A
        Vector3 va = Eng(oa->body->getLinearVelocity()), vb = Eng(ob->body->getLinearVelocity());
        PairState s;
        s.trigger = oa->trigger || ob->trigger;
        s.objA = oa->id;
        s.objB = ob->id;
        s.point = Eng(pt.getPositionWorldOnB());
        PairKey key{ka, kb};
        // The smaller key goes first, so a pair has one name whichever body Bullet puts first.
        // What depends on the side turns with it: the normal still points from B towards A, and
        // the velocity is still A minus B.
        if (kb < ka) {
          key = {kb, ka};
          std::swap(s.objA, s.objB);
          normal = -normal;
          std::swap(va, vb);
        }
        s.normal = normal;
        s.relativeVelocity = va - vb;
        now.emplace(key, s);  // the first point of a pair stands for it
      }
    }
    for (auto& [key, s] : now) {
      ContactEvent3D e;
      e.phase = pairs.count(key) ? ContactPhase::STAY : ContactPhase::ENTER;
      e.trigger = s.trigger;
      e.objectA = s.objA;
      e.objectB = s.objB;
      e.shapeA = key.a;
      e.shapeB = key.b;
      e.point = s.point;
      e.normal = s.normal;
      e.relativeVelocity = s.relativeVelocity;
      out.push_back(e);
    }
    // An exit names the objects, keys and trigger flag of the last touching step; its contact
    // values keep their defaults.
    for (auto& [key, s] : pairs) {
      if (now.count(key)) continue;
      if (!liveShapes.count(key.a) || !liveShapes.count(key.b)) continue;  // removed: no exit
      ContactEvent3D e;
      e.phase = ContactPhase::EXIT;
      e.trigger = s.trigger;
      e.objectA = s.objA;
      e.objectB = s.objB;
      e.shapeA = key.a;
      e.shapeB = key.b;
      out.push_back(e);
    }
    pairs.swap(now);
  }

  // Ray callback honouring the layer mask and trigger choice; one hit per shape.
  struct RayCallback : btCollisionWorld::RayResultCallback {
    const Impl* impl = nullptr;
    std::uint32_t mask = 0xFFFFFFFFu;
    bool triggers = true;
    bool all = false;
    struct Raw {
      const Object3D* object;
      std::uint32_t child;
      int triangle;
      float fraction;
      Vector3 normal;
    };
    std::vector<Raw> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
      auto* o = co ? static_cast<const Object3D*>(co->getUserPointer()) : nullptr;
      if (!o || o->noShapes) return false;
      // Bit n of the mask admits layer n: a mask of 5 hits layers 0 and 2.
      if (!((mask >> o->layer) & 1u)) return false;
      return triggers || !o->trigger;
    }

    // Bullet clips the ray to the returned fraction. For the closest hit that is this hit, so
    // farther ones are cut off; when collecting all, m_closestHitFraction stays unchanged and
    // shapes behind are still found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      auto* o = static_cast<const Object3D*>(r.m_collisionObject->getUserPointer());
      std::uint32_t child = 0;
      int triangle = -1;
      if (r.m_localShapeInfo) {
        if (o->Single()) {
          triangle = r.m_localShapeInfo->m_triangleIndex;
        } else if (r.m_localShapeInfo->m_shapePart < 0) {
          child = impl->ChildOf(*o, r.m_localShapeInfo->m_triangleIndex);
        } else {
          // A triangle mesh inside a compound: Bullet keeps only the triangle; take the first mesh child.
          triangle = r.m_localShapeInfo->m_triangleIndex;
          for (std::size_t i = 0; i < o->shapes.size(); ++i) {
            if (o->shapes[i].type == ShapeType3D::MESH) {
              child = static_cast<std::uint32_t>(i);
              break;
            }
          }
        }
      }
      if (child < o->shapes.size() && o->shapes[child].type != ShapeType3D::MESH) triangle = -1;
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      Raw raw{o, child, triangle, static_cast<float>(r.m_hitFraction), Eng(n)};
      if (!all) {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, raw);
        return r.m_hitFraction;
      }
      // The ray can cross several triangles of one mesh; the nearest is kept, so a shape appears
      // once.
      for (Raw& h : hits) {
        if (h.object == o && h.child == child) {
          if (raw.fraction < h.fraction) h = raw;
          return m_closestHitFraction;
        }
      }
      hits.push_back(raw);
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
  };

  // dir must have length 1, and length must be that of the tested ray: fraction 0.25 of 40 is a
  // distance of 10.
  RaycastHit3D MakeHit(const RayCallback::Raw& raw, Vector3 origin, Vector3 dir, float length) const {
    RaycastHit3D h;
    h.distance = raw.fraction * length;
    h.point = origin + dir * h.distance;
    h.normal = raw.normal.normalized();
    h.object = raw.object->id;
    const Object3D& o = *raw.object;
    if (raw.child < o.shapes.size()) {
      const Shape3D& s = o.shapes[raw.child];
      h.shapeKey = s.key;
      if (s.type == ShapeType3D::MESH && s.mesh && raw.triangle >= 0 && raw.triangle < s.mesh->TriangleCount()) {
        h.triangleIndex = raw.triangle;
        // A lone shape's body already sits at pose times local, so local must not be applied a
        // second time.
        btTransform shapeWorld = o.Single() ? o.body->getWorldTransform() : o.body->getWorldTransform() * s.local;
        Vector3 lp = Eng(shapeWorld.inverse() * Bt(h.point));
        const auto& tri = s.mesh->triangles;
        std::uint32_t i0 = tri[raw.triangle * 3], i1 = tri[raw.triangle * 3 + 1], i2 = tri[raw.triangle * 3 + 2];
        Vector3 a = s.mesh->vertices[i0], b = s.mesh->vertices[i1], c = s.mesh->vertices[i2];
        // Solves lp - a = v * v0 + w * v1 for the two weights. With a (0,0,0), b (2,0,0), c
        // (0,2,0) and lp (0.5,1,0), d00 and d11 are 4, d01 is 0, d20 is 1 and d21 is 2, so v =
        // 4/16, w = 8/16 and u = 0.25. A triangle without area has den 0 and gives the full weight
        // to a.
        Vector3 v0 = b - a, v1 = c - a, v2 = lp - a;
        float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
        float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
        float den = d00 * d11 - d01 * d01;
        float v = den != 0.0f ? (d11 * d20 - d01 * d21) / den : 0.0f;
        float w = den != 0.0f ? (d00 * d21 - d01 * d20) / den : 0.0f;
        float u = 1.0f - v - w;
        h.barycentricCoordinate = {u, v, w};
        if (!s.mesh->uv.empty()) {
          const auto& uv = s.mesh->uv;
          h.textureCoord = uv[i0] * u + uv[i1] * v + uv[i2] * w;
        }
      }
    } else {
      h.shapeKey = o.key;
    }
    return h;
  }
};

// The pair filters read the layer matrix through owner, so it is set before an object can be
// added.
PhysicsWorld3D::PhysicsWorld3D() : impl(std::make_unique<Impl>()) { impl->owner = this; }
PhysicsWorld3D::~PhysicsWorld3D() = default;

Vector3 PhysicsWorld3D::GetGravity() const { return Eng(impl->world.getGravity()); }

void PhysicsWorld3D::SetGravity(Vector3 g) {
  impl->world.setGravity(Bt(g));  // reaches every body that uses world gravity
  for (auto& [id, o] : impl->objects) {
    // A sleeping body would not feel the new gravity until something else woke it.
    if (o->useGravity && o->kind == BodyKind3D::DYNAMIC) o->body->activate(true);
  }
}

// Builds the record, the Bullet shapes and the body, then inserts it. Returns 0 when there is
// nothing to add, and the id is used up only on success. Objects and joints draw from the same
// counter, so their ids do not overlap.
std::uint32_t PhysicsWorld3D::AddObject(const ObjectDesc3D& desc) {
  auto o = std::make_unique<Object3D>();
  o->id = impl->nextId;
  o->kind = desc.kind;
  o->trigger = desc.isTrigger;
  o->layer = std::clamp(desc.layer, 0, PhysicsLayers::COUNT - 1);
  o->key = desc.userKey;
  o->mass = desc.mass;
  o->useGravity = desc.useGravity;
  o->constraints = desc.constraints;
  o->attachTo = desc.attachTo;
  o->pose = Bt(desc.position, desc.rotation);
  for (const ShapeDesc3D& d : desc.shapes) {
    Shape3D s;
    s.type = d.type;
    s.key = d.userKey;
    s.local = Bt(d.center, d.rotation);
    s.shape = Impl::MakeShape(s, d);
    if (!s.shape) {
      Log::Warning("[Physics] a collider without usable geometry was skipped");
      continue;
    }
    o->shapes.push_back(std::move(s));
  }
  // Decides the shape setup below. A moving body's Bullet transform has to equal the owner frame,
  // since Step copies it into pose; so a lone shape with an offset is wrapped in a compound. A
  // lone static, trigger or attached shape is instead placed at its pose times local.
  bool moving = desc.kind != BodyKind3D::STATIC && !desc.isTrigger && desc.attachTo == 0;
  btCollisionShape* shape = nullptr;
  if (o->shapes.empty()) {
    if (!moving) {
      Log::Warning("[Physics] an object without shapes was not added");
      return 0;
    }
    // Such a body still falls and takes forces, but Bullet needs a shape, so it gets a small
    // sphere that the pair and ray filters ignore.
    o->noShapes = true;
    o->placeholder = std::make_unique<btSphereShape>(0.05f);
    shape = o->placeholder.get();
  } else if (moving && !(o->shapes.size() == 1 && IsIdentity(o->shapes[0].local))) {
    // A compound lets contact points and ray hits name the child that was touched.
    o->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(o->shapes.size()));
    for (Shape3D& s : o->shapes) o->compound->addChildShape(s.local, s.shape.get());
    shape = o->compound.get();
  } else {
    if (o->shapes.size() > 1) {
      o->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(o->shapes.size()));
      for (Shape3D& s : o->shapes) o->compound->addChildShape(s.local, s.shape.get());
      shape = o->compound.get();
    } else {
      shape = o->shapes[0].shape.get();
    }
  }
  btTransform start = impl->BodyTransform(*o);
  if (o->attachTo != 0) {
    if (Object3D* parent = impl->Find(o->attachTo)) {
      btTransform t = parent->body->getWorldTransform() * o->pose;
      start = o->Single() && !o->shapes.empty() ? t * o->shapes[0].local : t;
    }
  }
  o->motion = std::make_unique<btDefaultMotionState>(start);
  // Mass 0 is only a start value; ApplyMassAndFlags sets the real mass and inertia.
  btRigidBody::btRigidBodyConstructionInfo info(0, o->motion.get(), shape);
  info.m_linearDamping = std::clamp(desc.drag, 0.0f, 1.0f);
  info.m_angularDamping = std::clamp(desc.angularDrag, 0.0f, 1.0f);
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  o->body = std::make_unique<btRigidBody>(info);
  // Needed before addRigidBody, which may already run the pair filter. The address holds when o
  // goes into the map, as only the owning pointer moves.
  o->body->setUserPointer(o.get());
  o->body->setSleepingThresholds(0.1f, 0.1f);
  if (o->shapes.size() == 1 && o->shapes[0].type == ShapeType3D::SPHERE) o->body->setRollingFriction(0.01f);
  impl->ApplyMassAndFlags(*o);
  impl->world.addRigidBody(o->body.get());
  impl->ApplyGravity(*o);
  std::uint32_t id = o->id;
  impl->CountShapes(*o, +1);
  impl->objects.emplace(id, std::move(o));
  ++impl->nextId;
  return id;
}

void PhysicsWorld3D::RemoveObject(std::uint32_t id) {
  Object3D* o = impl->Find(id);
  if (!o) return;
  // A copy, because RemoveJoint edits o->joints. The joints go first, while the body they refer to
  // still exists.
  std::vector<std::uint32_t> js = o->joints;
  for (std::uint32_t j : js) RemoveJoint(j);
  impl->world.removeRigidBody(o->body.get());
  impl->CountShapes(*o, -1);
  impl->objects.erase(id);
}

bool PhysicsWorld3D::IsValid(std::uint32_t id) const { return impl->Find(id) != nullptr; }
std::size_t PhysicsWorld3D::ObjectCount() const { return impl->objects.size(); }

// Teleports without changing the velocity. For an attached object the pose is relative to its
// parent.
void PhysicsWorld3D::SetPose(std::uint32_t id, Vector3 position, Quaternion rotation) {
  Object3D* o = impl->Find(id);
  if (!o) return;
  o->pose = Bt(position, rotation.normalized());
  if (o->attachTo != 0) {
    impl->SyncAttached();
  } else {
    btTransform t = impl->BodyTransform(*o);
    o->body->setWorldTransform(t);
    o->body->setInterpolationWorldTransform(t);
    // In the next step a kinematic body is placed from its motion state and would otherwise jump
    // back.
    o->motion->setWorldTransform(t);
    if (o->kind == BodyKind3D::DYNAMIC) o->body->activate(true);
  }
  // Bullet refreshes bounds while stepping; doing it here lets a ray cast before the next step
  // find the object at its new place.
  impl->world.updateSingleAabb(o->body.get());
}

bool PhysicsWorld3D::GetPose(std::uint32_t id, Vector3& position, Quaternion& rotation) const {
  Object3D* o = impl->Find(id);
  if (!o) return false;
  btTransform t = o->body->getWorldTransform();
  // Undoes BodyTransform: the body sits at pose times local, so the inverse of local gives the
  // pose back. For an attached object the result is its world pose, not the relative one.
  if (o->Single() && !o->shapes.empty()) t = t * o->shapes[0].local.inverse();
  position = Eng(t.getOrigin());
  rotation = Eng(t.getRotation());
  return true;
}

void PhysicsWorld3D::MovePose(std::uint32_t id, Vector3 position, Quaternion rotation) {
  Object3D* o = impl->Find(id);
  if (!o) return;
  if (o->kind != BodyKind3D::KINEMATIC || o->attachTo != 0) {
    SetPose(id, position, rotation);
    return;
  }
  o->pose = Bt(position, rotation.normalized());
  o->motion->setWorldTransform(o->pose);  // read at the next step, which derives the velocity
}

// An unknown id gives STATIC as well, so check IsValid where the difference matters.
BodyKind3D PhysicsWorld3D::GetKind(std::uint32_t id) const {
  Object3D* o = impl->Find(id);
  return o ? o->kind : BodyKind3D::STATIC;
}

void PhysicsWorld3D::SetKind(std::uint32_t id, BodyKind3D kind) {
  Object3D* o = impl->Find(id);
  if (!o || o->kind == kind || o->trigger || o->attachTo != 0) return;
  if (kind == BodyKind3D::STATIC || !o->compound) return;  // bodies stay bodies; statics are rebuilt by the caller
  o->kind = kind;
  // A kinematic body reads its motion state each step: start it where the body is now.
  o->motion->setWorldTransform(o->body->getWorldTransform());
  impl->Reinsert(*o);
}

void PhysicsWorld3D::SetMass(std::uint32_t id, float mass) {
  Object3D* o = impl->Find(id);
  if (!o) return;
  o->mass = mass;
  // For a dynamic body the inertia follows the mass and the body wakes; for others the value is
  // only stored.
  if (o->kind == BodyKind3D::DYNAMIC && !o->trigger) impl->ApplyMassAndFlags(*o);
}

void PhysicsWorld3D::SetUseGravity(std::uint32_t id, bool useGravity) {
  Object3D* o = impl->Find(id);
  if (!o) return;
  o->useGravity = useGravity;
  impl->ApplyGravity(*o);
  o->body->activate(true);
}

void PhysicsWorld3D::SetDamping(std::uint32_t id, float drag, float angularDrag) {
  Object3D* o = impl->Find(id);
  if (o) o->body->setDamping(std::clamp(drag, 0.0f, 1.0f), std::clamp(angularDrag, 0.0f, 1.0f));
}

void PhysicsWorld3D::SetConstraints(std::uint32_t id, std::uint32_t constraints) {
  Object3D* o = impl->Find(id);
  if (!o) return;
  o->constraints = constraints;
  Impl::ApplyConstraints(*o);
}

void PhysicsWorld3D::SetLayer(std::uint32_t id, int layer) {
  Object3D* o = impl->Find(id);
  if (!o || o->layer == layer) return;
  o->layer = std::clamp(layer, 0, PhysicsLayers::COUNT - 1);
  // Bullet's cached pairs are dropped, but the touching pairs are kept by shape key, so a contact
  // that goes on still reports a stay.
  impl->Reinsert(*o);
}

Vector3 PhysicsWorld3D::GetVelocity(std::uint32_t id) const {
  Object3D* o = impl->Find(id);
  return o ? Eng(o->body->getLinearVelocity()) : Vector3();
}

void PhysicsWorld3D::SetVelocity(std::uint32_t id, Vector3 v) {
  Object3D* o = impl->Find(id);
  if (!o || o->kind != BodyKind3D::DYNAMIC) return;
  // With Y frozen, (1, 2, 3) becomes (1, 0, 3).
  o->body->setLinearVelocity(Bt(v) * o->body->getLinearFactor());
  o->body->activate(true);
}

Vector3 PhysicsWorld3D::GetAngularVelocity(std::uint32_t id) const {
  Object3D* o = impl->Find(id);
  return o ? Eng(o->body->getAngularVelocity()) : Vector3();
}

void PhysicsWorld3D::SetAngularVelocity(std::uint32_t id, Vector3 w) {
  Object3D* o = impl->Find(id);
  if (!o || o->kind != BodyKind3D::DYNAMIC) return;
  o->body->setAngularVelocity(Bt(w) * o->body->getAngularFactor());
  o->body->activate(true);
}

void PhysicsWorld3D::AddForce(std::uint32_t id, Vector3 force, ForceMode mode) {
  Object3D* o = impl->Find(id);
  if (!o || o->kind != BodyKind3D::DYNAMIC || o->trigger) return;
  btRigidBody& b = *o->body;
  // Bullet takes only forces and impulses, so the two modes that ignore mass multiply by it: an
  // acceleration of 3 on mass 2 is applied as force 6.
  float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::FORCE:
      b.applyCentralForce(Bt(force));
      break;
    case ForceMode::ACCELERATION:
      b.applyCentralForce(Bt(force) * m);
      break;
    case ForceMode::IMPULSE:
      b.applyCentralImpulse(Bt(force));
      break;
    case ForceMode::VELOCITY_CHANGE:
      b.applyCentralImpulse(Bt(force) * m);
      break;
  }
  b.activate(true);
}

void PhysicsWorld3D::AddForceAtPosition(std::uint32_t id, Vector3 force, Vector3 worldPoint, ForceMode mode) {
  Object3D* o = impl->Find(id);
  if (!o || o->kind != BodyKind3D::DYNAMIC || o->trigger) return;
  btRigidBody& b = *o->body;
  float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
  // The lever arm from the centre of mass in world axes: a force (0,1,0) at rel (1,0,0) adds the
  // torque (0,0,1), so an off-centre force also turns the body.
  btVector3 rel = Bt(worldPoint) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::FORCE:
      b.applyForce(Bt(force), rel);
      break;
    case ForceMode::ACCELERATION:
      b.applyForce(Bt(force) * m, rel);
      break;
    case ForceMode::IMPULSE:
      b.applyImpulse(Bt(force), rel);
      break;
    case ForceMode::VELOCITY_CHANGE:
      b.applyImpulse(Bt(force) * m, rel);
      break;
  }
  b.activate(true);
}

void PhysicsWorld3D::AddTorque(std::uint32_t id, Vector3 torque, ForceMode mode) {
  Object3D* o = impl->Find(id);
  if (!o || o->kind != BodyKind3D::DYNAMIC || o->trigger) return;
  btRigidBody& b = *o->body;
  btVector3 t = Bt(torque);
  // Acceleration and velocity change scale by the inertia, so they ignore the body's mass.
  btVector3 scaled = b.getInvInertiaTensorWorld().inverse() * t;
  switch (mode) {
    case ForceMode::FORCE:
      b.applyTorque(t);
      break;
    case ForceMode::ACCELERATION:
      b.applyTorque(scaled);
      break;
    case ForceMode::IMPULSE:
      b.applyTorqueImpulse(t);
      break;
    case ForceMode::VELOCITY_CHANGE:
      b.applyTorqueImpulse(scaled);
      break;
  }
  b.activate(true);
}

bool PhysicsWorld3D::IsSleeping(std::uint32_t id) const {
  Object3D* o = impl->Find(id);
  return o && o->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld3D::Sleep(std::uint32_t id) {
  Object3D* o = impl->Find(id);
  if (!o || o->kind != BodyKind3D::DYNAMIC) return;
  // Cleared so that the body does not go on with its old motion when it wakes.
  o->body->setLinearVelocity(btVector3(0, 0, 0));
  o->body->setAngularVelocity(btVector3(0, 0, 0));
  o->body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld3D::WakeUp(std::uint32_t id) {
  Object3D* o = impl->Find(id);
  if (o && o->kind == BodyKind3D::DYNAMIC) o->body->activate(true);
}

// Returns 0 when a body is missing. With d.b of 0 the joint hangs on a fixed body at the identity
// transform, so B's anchor is then in world coordinates.
std::uint32_t PhysicsWorld3D::AddJoint(const JointDesc& d) {
  Object3D* a = impl->Find(d.a);
  Object3D* b = d.b != 0 ? impl->Find(d.b) : nullptr;
  if (!a || (d.b != 0 && !b)) return 0;
  btRigidBody& ra = *a->body;
  btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();
  btTransform wa = ra.getWorldTransform();
  btTransform wb = b ? rb.getWorldTransform() : btTransform::getIdentity();
  // With A at the origin, B at (2,0,0), both unrotated, and anchorA (1,0,0), the computed pivotB
  // is (-1,0,0). An anchorB of exactly zero counts as not given.
  btVector3 pivotA = Bt(d.anchorA);
  // Without an explicit anchor on B, B's anchor is A's anchor where it sits now.
  btVector3 pivotB = d.anchorB == Vector3() ? wb.inverse() * (wa * pivotA) : Bt(d.anchorB);
  std::unique_ptr<btTypedConstraint> c;
  switch (d.type) {
    case JointType::HINGE: {
      btVector3 axisA = Bt(d.axis).normalized();
      // The axis goes from A's frame to the world and into B's; for a rotation the transpose is
      // the inverse.
      btVector3 axisB = wb.getBasis().transpose() * (wa.getBasis() * axisA);
      c = std::make_unique<btHingeConstraint>(ra, rb, pivotA, pivotB, axisA, axisB);
      break;
    }
    case JointType::FIXED: {
      btTransform fa(btQuaternion::getIdentity(), pivotA);
      // Both frames mark the same place and direction in the world now, so the bodies keep their
      // present relative pose. pivotB plays no part here.
      btTransform fb = wb.inverse() * wa * fa;
      c = std::make_unique<btFixedConstraint>(ra, rb, fa, fb);
      break;
    }
    case JointType::SPRING: {
      btTransform fa(btQuaternion::getIdentity(), pivotA);
      btTransform fb(wb.getBasis().transpose() * wa.getBasis(), pivotB);
      auto s = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, fa, fb);
      s->setLinearLowerLimit(btVector3(1, 1, 1));  // lower above upper: free
      s->setLinearUpperLimit(btVector3(-1, -1, -1));
      s->setAngularLowerLimit(btVector3(1, 1, 1));
      s->setAngularUpperLimit(btVector3(-1, -1, -1));
      for (int i = 0; i < 3; ++i) {
        s->enableSpring(i, true);
        s->setStiffness(i, d.spring);
        s->setDamping(i, std::clamp(d.damper, 0.0f, 1.0f));
      }
      // Takes the present offset between the anchors as the rest position, so the spring starts
      // without tension.
      s->setEquilibriumPoint();
      c = std::move(s);
      break;
    }
  }
  auto j = std::make_unique<Joint3D>();
  j->id = impl->nextId++;
  j->a = d.a;
  j->b = d.b;
  j->constraint = std::move(c);
  // Bullet's flag means disable, hence the negation.
  impl->world.addConstraint(j->constraint.get(), !d.enableCollision);
  // Both ends list the joint, so RemoveObject finds it from either side.
  a->joints.push_back(j->id);
  if (b) b->joints.push_back(j->id);
  ra.activate(true);
  std::uint32_t id = j->id;
  impl->joints.emplace(id, std::move(j));
  return id;
}

void PhysicsWorld3D::RemoveJoint(std::uint32_t id) {
  auto it = impl->joints.find(id);
  if (it == impl->joints.end()) return;
  impl->world.removeConstraint(it->second->constraint.get());
  // For a joint to the world b is 0 and finds no object. The ends are woken because a body held by
  // the joint may now fall.
  for (std::uint32_t oid : {it->second->a, it->second->b}) {
    if (Object3D* o = impl->Find(oid)) {
      o->joints.erase(std::remove(o->joints.begin(), o->joints.end(), id), o->joints.end());
      o->body->activate(true);
    }
  }
  impl->joints.erase(it);
}

// For changes of the layer matrix. The bodies are re-added because Bullet keeps the filter's
// earlier answers; flags and mass stay, but gravity has to be set again. Contacts that are still
// allowed go on as stays, since the pairs are kept by key.
void PhysicsWorld3D::RefilterPairs() {
  for (auto& [id, o] : impl->objects) {
    impl->world.removeRigidBody(o->body.get());
    impl->world.addRigidBody(o->body.get());
    impl->ApplyGravity(*o);
  }
}

void PhysicsWorld3D::Step(float dt) {
  events.clear();
  // The known pairs are kept, so a step of zero length causes no exits and no repeated enters
  // later.
  if (dt <= 0.0f) return;
  // Attached objects follow their parents before the step so that they collide in the right place,
  // and again after it because the parents have moved.
  impl->SyncAttached();
  // With 0 substeps Bullet makes one step of exactly dt instead of splitting it into fixed steps.
  impl->world.stepSimulation(dt, 0);
  // Triggers and attached objects are left out: their Bullet transform may contain the shape's
  // local placement or the parent's transform, which do not belong in pose.
  for (auto& [id, o] : impl->objects) {
    if (o->kind == BodyKind3D::KINEMATIC && !o->trigger && o->attachTo == 0)
      o->pose = o->body->getWorldTransform();
    else if (o->kind == BodyKind3D::DYNAMIC && !o->trigger && o->attachTo == 0)
      o->pose = o->body->getWorldTransform();
  }
  impl->SyncAttached();
  impl->CollectPairs(events);
}

bool PhysicsWorld3D::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                             bool hitTriggers, RaycastHit3D& hit) const {
  Vector3 dir = direction.normalized();
  if (dir == Vector3()) return false;
  // A negative distance means no limit, while 0 hits nothing. When false is returned, hit is left
  // untouched.
  float length = maxDistance < 0.0f || maxDistance > UNLIMITED_RAY ? UNLIMITED_RAY : maxDistance;
  if (length <= 0.0f) return false;
  Impl::RayCallback cb;
  cb.impl = impl.get();
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  // Back sides of triangles are ignored, so a ray from inside a mesh with outward facing triangles
  // leaves it without a hit.
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  impl->world.rayTest(Bt(origin), Bt(origin + dir * length), cb);
  if (cb.hits.empty()) return false;
  hit = impl->MakeHit(cb.hits[0], origin, dir, length);
  return true;
}

std::vector<RaycastHit3D> PhysicsWorld3D::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                     std::uint32_t layerMask, bool hitTriggers) const {
  std::vector<RaycastHit3D> out;
  Vector3 dir = direction.normalized();
  if (dir == Vector3()) return out;
  float length = maxDistance < 0.0f || maxDistance > UNLIMITED_RAY ? UNLIMITED_RAY : maxDistance;
  if (length <= 0.0f) return out;
  Impl::RayCallback cb;
  cb.impl = impl.get();
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.all = true;
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  impl->world.rayTest(Bt(origin), Bt(origin + dir * length), cb);
  // Bullet does not report hits in order of distance. One length serves them all, so sorting by
  // fraction puts the nearest first.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  out.reserve(cb.hits.size());
  for (const auto& raw : cb.hits) out.push_back(impl->MakeHit(raw, origin, dir, length));
  return out;
}

}  // namespace engine
