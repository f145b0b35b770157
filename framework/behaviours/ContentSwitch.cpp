/*
 * Chooses a tint or one of two objects once, in Awake, by asking an installed callback for the
 * flag. A source installed later affects only behaviours that wake after it.
 */
#include "framework/behaviours/ContentSwitch.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/SpriteRenderer.h"

namespace Brivolt {

namespace ContentFlag {
namespace {
// A function-local static is built on first call, so SetSource may run during another file's
// static initialisation.
Source& Installed() {
  static Source source;
  return source;
}
}  // namespace
void SetSource(Source source) { Installed() = std::move(source); }
bool HasPoop() {
  if (!Installed()) return false;
  std::optional<bool> v = Installed()();
  return v.has_value() && *v;
}
}  // namespace ContentFlag

void ColorCheck::Awake() {
  if (_spRenderer) _spRenderer->color = ContentFlag::HasPoop() ? _poopColor : _boogerColor;
}

void PoopCheck::Awake() {
  if (objBooger) objBooger->SetActive(false);
  if (objPoop) objPoop->SetActive(false);
  engine::GameObject* show = ContentFlag::HasPoop() ? objPoop.Get() : objBooger.Get();
  if (show) show->SetActive(true);
}

}  // namespace Brivolt
