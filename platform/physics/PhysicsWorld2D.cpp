/*
 * Runs a 2D rigid body simulation on Box2D behind numeric body ids and turns its contact list into
 * enter, stay and exit events. A body is created bare and then given shapes; each resulting
 * fixture points to a small record with its collider key, layer and trigger flag, which the layer
 * filter and the event code read back. Step advances the world, gathers the touching pairs by key
 * and compares them with those of the step before. Angles are degrees on the outside and radians
 * inside Box2D. Calls with an unknown id do nothing or return a default.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/engine/log/Log.h"

namespace engine {

namespace {

constexpr float DEG = 3.14159265358979f / 180.0f;
// Box2D rejects vertices closer than its linear slop (0.005).
constexpr float MIN_EDGE = 0.006f;
constexpr float MIN_TRIANGLE_AREA = 1e-5f;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 Eng(const b2Vec2& v) { return {v.x, v.y}; }

// Twice the signed area of the triangle, positive when b lies left of the line from o to a: for
// (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise outlines: the unit square gives 1, walked the other
// way -1. With an empty list the loop does not run, so the wrapped start value of j is not used.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a * 0.5f;
}

// Drops points too close to their predecessor (and the closing duplicate).
std::vector<Vector2> Clean(const std::vector<Vector2>& path) {
  std::vector<Vector2> out;
  for (Vector2 p : path) {
    // Must come before the distance test: a NaN distance compares false there and would let the
    // point through.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && Vector2::Distance(out.back(), p) < MIN_EDGE) continue;
    out.push_back(p);
  }
  while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) < MIN_EDGE) out.pop_back();
  return out;
}

// What a fixture's user data points at. Body2D holds it by unique_ptr, so its address stays put
// while the vector grows.
struct FixtureRec {
  std::uint64_t key = 0;
  int layer = 0;
  bool trigger = false;
};

struct Body2D {
  std::uint32_t id = 0;
  std::uint64_t key = 0;
  b2Body* body = nullptr;
  float mass = 1.0f;
  std::vector<std::unique_ptr<FixtureRec>> fixtures;
};

// Step stores the smaller key first, so a pair is found again whichever way round Box2D lists it.
struct PairKey2D {
  std::uint64_t a, b;
  bool operator<(const PairKey2D& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct PairState2D {
  bool trigger = false;
  Vector2 point, normal, relativeVelocity;
};

}  // namespace

// Each pass cuts off one convex corner whose triangle holds no other remaining point, until three
// points are left. An L shape of six points gives four triangles.
std::vector<int> TriangulatePath2D(const std::vector<Vector2>& path) {
  std::vector<int> out;
  int n = static_cast<int>(path.size());
  if (n < 3) return out;
  std::vector<int> idx(n);
  bool ccw = SignedArea(path) > 0.0f;
  // Work on a counter-clockwise order, so that Cross is positive at convex corners; the indices
  // given out still refer to the caller's path.
  for (int i = 0; i < n; ++i) idx[i] = ccw ? i : n - 1 - i;
  int guard = 0;
  while (idx.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    int m = static_cast<int>(idx.size());
    for (int i = 0; i < m; ++i) {
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vector2 a = path[ia], b = path[ib], c = path[ic];
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex or flat corner
      bool inside = false;
      for (int k = 0; k < m && !inside; ++k) {
        int ip = idx[k];
        if (ip == ia || ip == ib || ip == ic) continue;
        Vector2 p = path[ip];
        // Points on the border count as inside, which puts off ears that merely touch another
        // corner.
        inside = Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: keep what was found
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

// The filter reaches the layer matrix through owner, so the PhysicsWorld2D must keep its address
// while this exists.
struct PhysicsWorld2D::Impl {
  PhysicsWorld2D* owner = nullptr;

  // Replaces Box2D's category and mask test. Box2D asks when it creates a contact and again for
  // contacts marked by RefilterPairs, so existing contacts keep the old answer until that call.
  struct Filter : b2ContactFilter {
    Impl* impl = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      auto* ra = reinterpret_cast<FixtureRec*>(a->GetUserData().pointer);
      auto* rb = reinterpret_cast<FixtureRec*>(b->GetUserData().pointer);
      if (!ra || !rb) return false;
      return impl->owner->layers.Collide(ra->layer, rb->layer);
    }
  };

  b2World world{b2Vec2(0.0f, -9.81f)};
  Filter filter;
  std::uint32_t nextId = 1;
  std::unordered_map<std::uint32_t, std::unique_ptr<Body2D>> bodies;
  std::map<PairKey2D, PairState2D> pairs;

  Impl() {
    filter.impl = this;
    world.SetContactFilter(&filter);
  }

  Body2D* Find(std::uint32_t id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
  }

  std::unordered_map<std::uint64_t, int> liveKeys;  // collider key -> fixtures carrying it

  // Must run while b.fixtures still lists the records to count: down before clearing them, up
  // after refilling. A key leaves the map at zero, and Step sends an exit only while both keys are
  // present.
  void Count(const Body2D& b, int delta) {
    for (const auto& f : b.fixtures) {
      int& n = liveKeys[f->key];
      n += delta;
      if (n <= 0) liveKeys.erase(f->key);
    }
  }

  // Box2D gives and takes inertia about the body's origin, so it is moved to the centre of mass,
  // scaled with the mass and moved back. A 2 by 2 box centred at (1, 0) has mass 4 and inertia
  // 6.67 at density 1; asked for mass 2 it gets (6.67 - 4) * 0.5 + 2 = 3.33.
  static void ApplyMass(Body2D& b) {
    if (b.body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    // Back to the density values first, so that a mass of zero or less comes from the shapes and
    // not from an earlier SetMassData.
    b.body->ResetMassData();
    b.body->GetMassData(&md);
    float m = b.mass > 0.0f ? b.mass : md.mass;
    if (md.mass > 0.0f) {
      md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass) + m * b2Dot(md.center, md.center);
    } else {
      md.I = m * 0.1f;
    }
    md.mass = std::max(m, 1e-4f);
    b.body->SetMassData(&md);
  }

  b2Fixture* AddFixture(Body2D& b, const b2Shape& shape, const ShapeDesc2D& d) {
    auto rec = std::make_unique<FixtureRec>();
    rec->key = d.userKey;
    rec->layer = std::clamp(d.layer, 0, PhysicsLayers::COUNT - 1);
    rec->trigger = d.isTrigger;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = d.friction;
    fd.restitution = d.bounciness;
    fd.isSensor = d.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
    b2Fixture* f = b.body->CreateFixture(&fd);
    b.fixtures.push_back(std::move(rec));
    return f;
  }

  // Returns false when something had to be dropped.
  bool AddPolygon(Body2D& b, const ShapeDesc2D& d) {
    bool clean = true;
    // Chosen from the type the body has now: a six-point L becomes one loop on a static body but
    // four triangles on a dynamic one.
    bool smoothOutline = b.body->GetType() == b2_staticBody && !d.isTrigger;
    for (const auto& raw : d.paths) {
      std::vector<Vector2> path = Clean(raw);
      if (path.size() < 3 || std::abs(SignedArea(path)) < MIN_TRIANGLE_AREA) {
        if (!raw.empty()) clean = false;
        continue;
      }
      if (smoothOutline) {
        // Static solid outlines are edge loops: no seams inside for bodies to catch on.
        if (SignedArea(path) < 0.0f) std::reverse(path.begin(), path.end());
        std::vector<b2Vec2> v;
        v.reserve(path.size());
        for (Vector2 p : path) v.push_back(B2(p));
        b2ChainShape chain;
        chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
        AddFixture(b, chain, d);
        continue;
      }
      std::vector<int> tri = TriangulatePath2D(path);
      for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        Vector2 a = path[tri[i]], c1 = path[tri[i + 1]], c2 = path[tri[i + 2]];
        // Box2D welds close corners and would turn a sliver into a default box: skip it.
        bool sliver = Vector2::Distance(a, c1) < MIN_EDGE || Vector2::Distance(c1, c2) < MIN_EDGE ||
                      Vector2::Distance(c2, a) < MIN_EDGE;
        if (sliver || std::abs(Cross(a, c1, c2)) * 0.5f < MIN_TRIANGLE_AREA) {
          clean = false;
          continue;
        }
        b2Vec2 v[3] = {B2(a), B2(c1), B2(c2)};
        b2PolygonShape poly;
        poly.Set(v, 3);
        AddFixture(b, poly, d);
      }
    }
    return clean;
  }
};

PhysicsWorld2D::PhysicsWorld2D() : impl(std::make_unique<Impl>()) { impl->owner = this; }
PhysicsWorld2D::~PhysicsWorld2D() = default;

Vector2 PhysicsWorld2D::GetGravity() const { return Eng(impl->world.GetGravity()); }

void PhysicsWorld2D::SetGravity(Vector2 g) {
  impl->world.SetGravity(B2(g));
  // Box2D does not wake bodies for a new gravity; a sleeping one would hang where it is.
  for (auto& [id, b] : impl->bodies) b->body->SetAwake(true);
}

static b2BodyType ToB2(RigidbodyType2D t) {
  return t == RigidbodyType2D::DYNAMIC     ? b2_dynamicBody
         : t == RigidbodyType2D::KINEMATIC ? b2_kinematicBody
                                           : b2_staticBody;
}

std::uint32_t PhysicsWorld2D::AddBody(RigidbodyType2D type, Vector2 position, float angleDeg, std::uint64_t userKey) {
  auto b = std::make_unique<Body2D>();
  b->id = impl->nextId++;
  b->key = userKey;
  b2BodyDef def;
  def.type = ToB2(type);
  def.position = B2(position);
  def.angle = angleDeg * DEG;
  b->body = impl->world.CreateBody(&def);
  std::uint32_t id = b->id;
  impl->bodies.emplace(id, std::move(b));
  return id;
}

void PhysicsWorld2D::RemoveBody(std::uint32_t id) {
  Body2D* b = impl->Find(id);
  if (!b) return;
  // Counted down while the records still exist; with its keys gone, the body gets no exit in the
  // next Step. The Box2D body is destroyed before the records its fixtures point at.
  impl->Count(*b, -1);
  impl->world.DestroyBody(b->body);
  impl->bodies.erase(id);
}

bool PhysicsWorld2D::IsValid(std::uint32_t id) const { return impl->Find(id) != nullptr; }

void PhysicsWorld2D::SetShapes(std::uint32_t id, const std::vector<ShapeDesc2D>& shapes) {
  Body2D* b = impl->Find(id);
  if (!b) return;
  // Pairs stay keyed by collider, so a reshaped outline that still touches reports a stay.
  while (b2Fixture* f = b->body->GetFixtureList()) b->body->DestroyFixture(f);
  // The old records may go only now that no fixture points at them. A key that is counted down
  // here and up again after the loop is alive at the next Step, so its pairs continue.
  impl->Count(*b, -1);
  b->fixtures.clear();
  bool clean = true;
  for (const ShapeDesc2D& d : shapes) {
    switch (d.type) {
      case ShapeType2D::CIRCLE: {
        b2CircleShape c;
        c.m_p = B2(d.offset);
        c.m_radius = std::max(std::abs(d.radius), 0.001f);
        impl->AddFixture(*b, c, d);
        break;
      }
      case ShapeType2D::BOX: {
        b2PolygonShape p;
        // A size of (2, 0) gives hx 1 and hy 0.006, since Box2D cannot build a box without
        // thickness; negative sizes count as positive.
        float hx = std::max(std::abs(d.size.x) * 0.5f, MIN_EDGE), hy = std::max(std::abs(d.size.y) * 0.5f, MIN_EDGE);
        p.SetAsBox(hx, hy, B2(d.offset), d.angle * DEG);
        impl->AddFixture(*b, p, d);
        break;
      }
      case ShapeType2D::POLYGON:
        // AddPolygon stands first so that it still runs after an earlier outline was unclean.
        clean = impl->AddPolygon(*b, d) && clean;
        break;
    }
  }
  impl->Count(*b, +1);
  if (!clean) Log::Warning("[Physics2D] degenerate outline pieces were dropped");
  // Creating fixtures makes Box2D recompute the mass from density, so the requested mass is put
  // back here.
  Impl::ApplyMass(*b);
  b->body->SetAwake(true);
}

int PhysicsWorld2D::ShapeCount(std::uint32_t id) const {
  Body2D* b = impl->Find(id);
  return b ? static_cast<int>(b->fixtures.size()) : 0;
}

void PhysicsWorld2D::SetType(std::uint32_t id, RigidbodyType2D type) {
  Body2D* b = impl->Find(id);
  if (!b) return;
  b->body->SetType(ToB2(type));
  Impl::ApplyMass(*b);
}

void PhysicsWorld2D::SetPose(std::uint32_t id, Vector2 position, float angleDeg) {
  if (Body2D* b = impl->Find(id)) {
    b->body->SetTransform(B2(position), angleDeg * DEG);
    b->body->SetAwake(true);
  }
}

bool PhysicsWorld2D::GetPose(std::uint32_t id, Vector2& position, float& angleDeg) const {
  Body2D* b = impl->Find(id);
  if (!b) return false;
  position = Eng(b->body->GetPosition());
  // Box2D adds up rotation without wrapping: a body that turned twice reports 720 degrees.
  angleDeg = b->body->GetAngle() / DEG;
  return true;
}

void PhysicsWorld2D::MovePose(std::uint32_t id, Vector2 position, float angleDeg, float dt) {
  Body2D* b = impl->Find(id);
  if (!b) return;
  if (b->body->GetType() != b2_kinematicBody || dt <= 0.0f) {
    SetPose(id, position, angleDeg);
    return;
  }
  b2Vec2 d = B2(position) - b->body->GetPosition();
  // Going from x 1.0 to 1.2 with dt 0.02 gives 10 units per second, so the body pushes others on
  // its way. dt must be the one the next Step uses.
  b->body->SetLinearVelocity((1.0f / dt) * d);
  b->body->SetAngularVelocity((angleDeg * DEG - b->body->GetAngle()) / dt);
}

void PhysicsWorld2D::SetMass(std::uint32_t id, float mass) {
  if (Body2D* b = impl->Find(id)) {
    b->mass = mass;
    Impl::ApplyMass(*b);
  }
}

void PhysicsWorld2D::SetGravityScale(std::uint32_t id, float scale) {
  if (Body2D* b = impl->Find(id)) b->body->SetGravityScale(scale);
}

void PhysicsWorld2D::SetDamping(std::uint32_t id, float linear, float angular) {
  if (Body2D* b = impl->Find(id)) {
    b->body->SetLinearDamping(linear);
    b->body->SetAngularDamping(angular);
  }
}

void PhysicsWorld2D::SetFixedRotation(std::uint32_t id, bool fixed) {
  if (Body2D* b = impl->Find(id)) b->body->SetFixedRotation(fixed);
}

Vector2 PhysicsWorld2D::GetVelocity(std::uint32_t id) const {
  Body2D* b = impl->Find(id);
  return b ? Eng(b->body->GetLinearVelocity()) : Vector2();
}

void PhysicsWorld2D::SetVelocity(std::uint32_t id, Vector2 v) {
  if (Body2D* b = impl->Find(id)) b->body->SetLinearVelocity(B2(v));
}

float PhysicsWorld2D::GetAngularVelocity(std::uint32_t id) const {
  Body2D* b = impl->Find(id);
  return b ? b->body->GetAngularVelocity() / DEG : 0.0f;
}

void PhysicsWorld2D::SetAngularVelocity(std::uint32_t id, float w) {
  if (Body2D* b = impl->Find(id)) b->body->SetAngularVelocity(w * DEG);
}

void PhysicsWorld2D::AddForce(std::uint32_t id, Vector2 force, ForceMode2D mode) {
  Body2D* b = impl->Find(id);
  if (!b) return;
  // A force acts over the coming step, an impulse changes the velocity at once. Both act at the
  // centre of mass and add no spin.
  if (mode == ForceMode2D::FORCE)
    b->body->ApplyForceToCenter(B2(force), true);
  else
    b->body->ApplyLinearImpulseToCenter(B2(force), true);
}

void PhysicsWorld2D::AddTorque(std::uint32_t id, float torque, ForceMode2D mode) {
  Body2D* b = impl->Find(id);
  if (!b) return;
  if (mode == ForceMode2D::FORCE)
    b->body->ApplyTorque(torque, true);
  else
    b->body->ApplyAngularImpulse(torque, true);
}

bool PhysicsWorld2D::IsSleeping(std::uint32_t id) const {
  Body2D* b = impl->Find(id);
  return b && !b->body->IsAwake();
}

// Call this after changing the layer matrix; Box2D re-checks the marked contacts and looks for new
// pairs during the next Step.
void PhysicsWorld2D::RefilterPairs() {
  for (auto& [id, b] : impl->bodies)
    for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld2D::Step(float dt) {
  events.clear();
  // The known pairs are kept, so a pause does not turn stays into new enters.
  if (dt <= 0.0f) return;
  impl->world.Step(dt, 8, 3);
  std::map<PairKey2D, PairState2D> now;
  // Scanning the whole list also covers sleeping bodies, whose contacts stay listed as touching.
  for (b2Contact* c = impl->world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    auto* ra = reinterpret_cast<FixtureRec*>(c->GetFixtureA()->GetUserData().pointer);
    auto* rb = reinterpret_cast<FixtureRec*>(c->GetFixtureB()->GetUserData().pointer);
    // Equal keys mean two fixtures of one collider, or two shapes left at the default key 0;
    // neither is reported.
    if (!ra || !rb || ra->key == rb->key) continue;
    PairState2D s;
    s.trigger = ra->trigger || rb->trigger;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    s.normal = Eng(wm.normal);
    if (c->GetManifold()->pointCount > 0) s.point = Eng(wm.points[0]);
    s.relativeVelocity =
        Eng(c->GetFixtureA()->GetBody()->GetLinearVelocity() - c->GetFixtureB()->GetBody()->GetLinearVelocity());
    PairKey2D key{ra->key, rb->key};
    // Keys 7 and 3 become a = 3 and b = 7. That swaps the sides, so the vectors flip too.
    if (rb->key < ra->key) {
      key = {rb->key, ra->key};
      s.normal = -s.normal;
      s.relativeVelocity = -s.relativeVelocity;
    }
    now.emplace(key, s);  // several fixtures of one collider: the first counts
  }
  for (auto& [key, s] : now) {
    ContactEvent2D e;
    e.phase = impl->pairs.count(key) ? ContactPhase::STAY : ContactPhase::ENTER;
    e.trigger = s.trigger;
    e.shapeA = key.a;
    e.shapeB = key.b;
    e.point = s.point;
    e.normal = s.normal;
    e.relativeVelocity = s.relativeVelocity;
    events.push_back(e);
  }
  // An exit has the keys and trigger flag of the last touching step; its other values keep their
  // defaults.
  for (auto& [key, s] : impl->pairs) {
    if (now.count(key)) continue;
    if (!impl->liveKeys.count(key.a) || !impl->liveKeys.count(key.b)) continue;  // removed: no exit
    ContactEvent2D e;
    e.phase = ContactPhase::EXIT;
    e.trigger = s.trigger;
    e.shapeA = key.a;
    e.shapeB = key.b;
    events.push_back(e);
  }
  // Pairs of removed colliders drop out here too, so a collider that returns under the same key
  // starts with an enter.
  impl->pairs.swap(now);
}

}  // namespace engine
