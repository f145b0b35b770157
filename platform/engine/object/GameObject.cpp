/*
 * Implements a game object's own state and the lookups by name and tag. Creation and activation
 * are handed to the world, while tag and layer are stored here as small numbers. The lookups scan
 * the world's object list in order and skip entries that are null, inactive or being destroyed, so
 * with duplicates the earliest in the list wins.
 */
#include "platform/engine/object/GameObject.h"

#include "platform/engine/log/Log.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/engine/world/World.h"

namespace engine {

// Only the address of transformStorage_ is taken at first, since it is declared last and so
// constructed last; by the time the body runs it exists and takes slot 0.
GameObject::GameObject(World* world, std::string n)
    : name(std::move(n)), transform(&transformStorage_), world_(world), transformStorage_(this) {
  components_.push_back(&transformStorage_);
}

GameObject::~GameObject() {
  // Starts at 1 because slot 0 is the transform, a member that was not allocated with new.
  for (std::size_t i = 1; i < components_.size(); ++i) delete components_[i];
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  World* w = World::Current();
  if (!w) {
    Log::Error("GameObject::Create: no current world");
    return nullptr;
  }
  return w->CreateGameObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform->parent();
  // A root has no parent to hold it inactive, so true is passed for it.
  world_->RefreshActive(this, p ? p->gameObject->activeInHierarchy_ : true);
}

const std::string& GameObject::tag() const { return Tags::Name(tag_); }
void GameObject::SetTag(const std::string& t) { tag_ = Tags::Intern(t); }
bool GameObject::CompareTag(const std::string& t) const {
  int id = Tags::Find(t);
  if (id < 0) Log::Warning("CompareTag: tag '" + t + "' is not defined");
  // An undefined tag has a negative id, which cannot equal the unsigned tag_, so the answer is
  // false.
  return id == tag_;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerMask::LAYER_COUNT) {
    Log::Error("SetLayer: layer " + std::to_string(layer) + " must be 0..31");
    return;
  }
  layer_ = static_cast<std::uint8_t>(layer);
}

const GameObject* GameObject::ParentObject() const {
  Transform* p = transform->parent();
  return p ? p->gameObject : nullptr;
}

namespace {
bool Findable(const GameObject* o) { return o && o->activeInHierarchy() && !o->IsDestroying(); }
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
  World* w = World::Current();
  if (!w) return nullptr;
  std::size_t slash = path.find('/');
  std::string_view first = slash == std::string_view::npos ? path : path.substr(0, slash);
  bool fromRoot = !path.empty() && path[0] == '/';
  if (fromRoot) {
    path.remove_prefix(1);
    slash = path.find('/');
    first = slash == std::string_view::npos ? path : path.substr(0, slash);
  }
  const auto& objs = w->objects();
  for (std::size_t i = 0; i < objs.size(); ++i) {
    GameObject* o = objs[i];
    if (!Findable(o)) continue;
    if (slash == std::string_view::npos) {
      if (o->name == path) return o;
      continue;
    }
    // Only a root can match the first part: for "A/B/C", first is "A" and that root's transform is
    // asked for "B/C".
    if (o->transform->parent() || o->name != first) continue;
    Transform* t = o->transform->Find(path.substr(slash + 1));
    // A miss does not end the search, because another root of the same name may hold the path.
    if (t && Findable(t->gameObject)) return t->gameObject;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  World* w = World::Current();
  int id = Tags::Find(tag);
  if (!w || id < 0) return nullptr;
  const auto& objs = w->objects();
  for (std::size_t i = 0; i < objs.size(); ++i)
    if (Findable(objs[i]) && objs[i]->tag_ == id) return objs[i];
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  World* w = World::Current();
  int id = Tags::Find(tag);
  if (!w || id < 0) return out;
  const auto& objs = w->objects();
  for (std::size_t i = 0; i < objs.size(); ++i)
    if (Findable(objs[i]) && objs[i]->tag_ == id) out.push_back(objs[i]);
  return out;
}

}  // namespace engine
