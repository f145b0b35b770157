// The toilet-paper roll both paper runners roll along the floor, and the paper its trail is made
// of: a white roll lying on its side with the cardboard core and the dark hole at both ends and a
// loose sheet edge, so it reads as a roll and its turning shows.
#pragma once

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/render/scene/Material.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace LooGames {

// Under `parent`: the object that turns about the roll's axis (its local x), placed at the roll's
// radius above the parent so the roll rests on the parent's origin.
engine::GameObject* PaperRollDisplay(engine::Transform* parent, float radius, float length);
// White paper with faint perforation lines one unit apart (the trail's texture coordinates are
// world units).
engine::MaterialPtr PaperTrailMaterial();

// Turns its object about its local x by the ground distance it travelled, as a rolling roll of
// that radius does (a roll that stops stops turning).
class RollSpin : public engine::Behaviour {
 public:
  float radius = 0.5f;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 last;
  float angle = 0;
};

}  // namespace LooGames
