/*
 * Tracks pushed views by handle, so a pop can be asked before the push has delivered its view.
 * PushForeground files an entry, and Shown later fills it, or removes it and reports null when a
 * pop came first or no view was made. Installed hooks and the template fallback share this
 * bookkeeping.
 */
#include "games/common/ViewHooks.h"

#include <unordered_map>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/templates/Templates.h"

namespace LooGames::ViewHooks {

namespace {
struct Pushed {
  engine::Ref<engine::GameObject> view;
  bool shown = false;
  bool popAsked = false;
};

Hooks& Installed() {
  static Hooks hooks;
  return hooks;
}
engine::Ref<engine::GameObject>& LastMade() {
  static engine::Ref<engine::GameObject> view;
  return view;
}
std::unordered_map<ViewHandle, Pushed>& Views() {
  static std::unordered_map<ViewHandle, Pushed> views;
  return views;
}
ViewHandle nextHandle = 1;

void PopNow(engine::GameObject* view) {
  if (!view) return;
  if (Installed().popView) return Installed().popView(view);
  // Forgotten before it is destroyed, so TopForeground stops answering with this view.
  if (LastMade().Get() == view) LastMade().Reset();
  engine::Object::Destroy(view);
}

void Shown(ViewHandle handle, engine::GameObject* view, const ViewCallback& done) {
  auto it = Views().find(handle);
  if (it == Views().end()) return;
  if (it->second.popAsked || !view) {
    // The entry goes before any outside code runs, so a Pop with this handle from inside `done`
    // finds nothing.
    Views().erase(it);
    PopNow(view);
    if (done) done(nullptr);
    return;
  }
  it->second.view = view;
  it->second.shown = true;
  if (done) done(view);
}
}  // namespace

void Install(Hooks hooks) { Installed() = std::move(hooks); }

ViewHandle PushForeground(const std::string& path, ViewCallback done) {
  const ViewHandle handle = nextHandle++;
  // The entry has to exist before the hook is called: the hook may answer at once, and Shown
  // ignores handles it does not find.
  Views()[handle] = {};
  if (Installed().pushForeground) {
    Installed().pushForeground(path, [handle, done](engine::GameObject* view) { Shown(handle, view, done); });
    return handle;
  }
  engine::GameObject* view = engine::Templates::Instantiate(path);
  LastMade() = view;
  // Here `done` runs before the caller has received the handle.
  Shown(handle, view, done);
  return handle;
}

void TopForeground(ViewCallback done) {
  if (Installed().topForeground) return Installed().topForeground(std::move(done));
  if (done) done(LastMade().Get());
}

engine::GameObject* ViewOf(ViewHandle handle) {
  auto it = Views().find(handle);
  return it == Views().end() ? nullptr : it->second.view.Get();
}

void Pop(ViewHandle handle) {
  auto it = Views().find(handle);
  if (it == Views().end()) return;
  if (!it->second.shown) {
    // Nothing to take off yet; the entry stays so that Shown sees the request.
    it->second.popAsked = true;
    return;
  }
  engine::GameObject* view = it->second.view.Get();
  Views().erase(it);
  PopNow(view);
}

}  // namespace LooGames::ViewHooks
