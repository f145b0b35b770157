// The two switches between the "poop" and the "booger" look of a level, read at creation from
// the application's content flag. The framework cannot see the application, so the application
// layer installs the flag's source; with none installed (no application) the booger look shows.
#pragma once

#include <functional>
#include <optional>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Brivolt {

namespace ContentFlag {
// Empty when there is no application; else its hasPoop.
using Source = std::function<std::optional<bool>()>;
void SetSource(Source source);
// True only when an application exists and its hasPoop is true.
bool HasPoop();
}  // namespace ContentFlag

class ColorCheck : public engine::Behaviour {
 public:
  engine::Color _poopColor = engine::Color::FromHex(0x8B5A2B);
  engine::Color _boogerColor = engine::Color::FromHex(0x8DB600);
  engine::Ref<engine::SpriteRenderer> _spRenderer;

 protected:
  void Awake() override;
};

class PoopCheck : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> objPoop;
  engine::Ref<engine::GameObject> objBooger;

 protected:
  void Awake() override;
};

}  // namespace Brivolt
