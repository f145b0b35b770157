#include "games/common/ViewHooks.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/templates/Templates.h"

namespace LooGames::ViewHooks {

namespace {
Hooks& Installed() {
  static Hooks hooks;
  return hooks;
}
engine::Ref<engine::GameObject>& LastMade() {
  static engine::Ref<engine::GameObject> view;
  return view;
}
}  // namespace

void Install(Hooks hooks) { Installed() = std::move(hooks); }

void PushForeground(const std::string& path, ViewCallback done) {
  if (Installed().pushForeground) return Installed().pushForeground(path, std::move(done));
  engine::GameObject* view = engine::Templates::Instantiate(path);
  LastMade() = view;
  if (done) done(view);
}

void TopForeground(ViewCallback done) {
  if (Installed().topForeground) return Installed().topForeground(std::move(done));
  if (done) done(LastMade().Get());
}

void PopForeground() {
  if (Installed().popForeground) return Installed().popForeground();
  if (engine::GameObject* view = LastMade().Get()) engine::Object::Destroy(view);
  LastMade().Reset();
}

}  // namespace LooGames::ViewHooks
