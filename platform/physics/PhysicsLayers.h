#pragma once
// The layer collision matrix of one physics world: which of the 32 layers touch each other.
// All pairs collide until told otherwise; the matrix is symmetric.
#include <array>
#include <cstdint>

namespace engine {

class PhysicsLayers {
 public:
  static constexpr int COUNT = 32;

  PhysicsLayers() { masks.fill(0xFFFFFFFFu); }

  void IgnoreLayerCollision(int a, int b, bool ignore = true) {
    if (a < 0 || a >= COUNT || b < 0 || b >= COUNT) return;
    if (ignore) {
      masks[a] &= ~(1u << b);
      masks[b] &= ~(1u << a);
    } else {
      masks[a] |= 1u << b;
      masks[b] |= 1u << a;
    }
  }
  bool GetIgnoreLayerCollision(int a, int b) const { return !Collide(a, b); }
  bool Collide(int a, int b) const {
    if (a < 0 || a >= COUNT || b < 0 || b >= COUNT) return false;
    return (masks[a] >> b) & 1u;
  }
  // Bits of the layers that layer `a` collides with.
  std::uint32_t GetMask(int a) const { return (a >= 0 && a < COUNT) ? masks[a] : 0u; }

 private:
  std::array<std::uint32_t, COUNT> masks{};
};

}  // namespace engine
