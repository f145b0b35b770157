/*
 * Simulates particles in world space and draws them as quads facing the camera. Update feeds the
 * frame time to Simulate, which moves and ages particles, removes expired ones and then calls Emit
 * for new ones; Collect turns the living into one piece of geometry. Random01 and its state drive
 * the directions, so the same seed and the same calls repeat them.
 */
#include "platform/render/scene/ParticleSystem.h"

#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/DrawCollector.h"

namespace engine {

void ParticleSystem::Awake() {
  state = seed ? seed : 1;
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

float ParticleSystem::Random01() {
  // Xorshift: a state of 0 would stay 0, so Awake, Play and Emit replace it first. The low 24 bits
  // give a result from 0 to 1, both included.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return (state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Play() {
  if (!state) state = seed ? seed : 1;
  playing = true;
  // Restarts the clock and the emission remainder, but keeps particles still alive.
  elapsed = 0;
  emitDebt = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing = false;
  if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
  if (!state) state = seed ? seed : 1;
  Vector3 origin = transform->position();
  Quaternion rot = transform->rotation();
  // Particles over the cap are dropped, not postponed, since Simulate has already taken them off
  // its debt.
  for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    // A direction inside the cone around local up.
    float theta = Random01() * 2.0f * Mathf::PI;
    float cosMax = std::cos(coneAngle * Mathf::Deg2Rad);
    // An even pick of the height, not the angle, spreads directions evenly over the cone instead
    // of crowding its axis. At 60 degrees cosMax is 0.5, so a random 0.5 gives z = 0.75.
    float z = cosMax + (1.0f - cosMax) * Random01();
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 dir = rot * Vector3(r * std::cos(theta), z, r * std::sin(theta));
    particles.push_back({origin, dir * startSpeed, 0.0f, startLifetime});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  Vector3 gravity(0, -9.81f * gravityModifier, 0);
  for (Particle& p : particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing) return;
  elapsed += dt;
  // Only emission ends here; living particles keep moving in later calls.
  if (!loop && elapsed > duration) {
    playing = false;
    return;
  }
  // The fraction is carried over: 10 per second at dt 0.25 is 2.5, so 2 are emitted now and 3 next
  // time.
  emitDebt += rateOverTime * dt;
  int n = static_cast<int>(emitDebt);
  emitDebt -= n;
  Emit(n);
}

void ParticleSystem::Collect(const Camera& camera, DrawCollector& out) {
  if (particles.empty()) return;
  // Built once, on the first draw that has particles, and shared by all systems without a sprite.
  static SpritePtr dot = Sprite::Create(TextureFactory::Circle(32, Color::white()));
  const SpritePtr& s = sprite ? sprite : dot;
  Vector3 right = camera.transform->right(), up = camera.transform->up();
  Rect uv = s->UvRect();
  std::vector<BatchVertex> v;
  std::vector<uint32_t> idx;
  v.reserve(particles.size() * 4);
  idx.reserve(particles.size() * 6);
  Color tint = sharedMaterial() ? sharedMaterial()->color() : Color::white();
  for (const Particle& p : particles) {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    // Half the edge length: startSize 2 with endSizeFactor 0 gives 0.5 at t = 0.5.
    float half = startSize * (1 + (endSizeFactor - 1) * t) * 0.5f;
    Color32 c = Color32::From(Color::Lerp(startColor, endColor, t) * tint);
    Vector3 a = right * half, b = up * half;
    uint32_t base = static_cast<uint32_t>(v.size());
    v.push_back({p.position - a - b, {uv.x, uv.y}, c});
    v.push_back({p.position + a - b, {uv.x + uv.width, uv.y}, c});
    v.push_back({p.position + a + b, {uv.x + uv.width, uv.y + uv.height}, c});
    v.push_back({p.position - a + b, {uv.x, uv.y + uv.height}, c});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  BlendMode blend =
      sharedMaterial() && sharedMaterial()->blend == BlendMode::ADDITIVE ? BlendMode::ADDITIVE : BlendMode::ALPHA;
  // The whole system sorts by its emitter's depth; the particles themselves stay in list order.
  out.AddGeometry(s->texture.get(), blend, v.data(), v.size(), idx.data(), idx.size(), sortingOrder,
                  out.DepthOf(transform->position()));
}

}  // namespace engine
