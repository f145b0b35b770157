// A small particle display: bursts and a steady rate of camera-facing sprites that fly out in
// a cone, fall with gravity and change colour over their life.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/scene/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  float duration = 1.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;
  float startSpeed = 3.0f;
  float startSize = 0.2f;
  float endSizeFactor = 1.0f;  // size at the end of life, times startSize
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);  // colour over life: startColor to endColor
  float gravityModifier = 0.0f;
  float rateOverTime = 10.0f;
  float coneAngle = 25.0f;  // degrees around the object's up
  int maxParticles = 200;
  SpritePtr sprite;  // null draws a soft round dot
  uint32_t seed = 1;

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing; }
  int particleCount() const { return static_cast<int>(particles.size()); }
  // Advances the simulation (called once per frame; tests call it directly).
  void Simulate(float deltaTime);

  void Collect(const Camera& camera, DrawCollector& out) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime;
  };
  float Random01();
  std::vector<Particle> particles;
  bool playing = false;
  float elapsed = 0;
  float emitDebt = 0;
  uint32_t state = 0;
};

}  // namespace engine
