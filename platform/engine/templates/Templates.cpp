/*
 * Keeps a process-wide table from path to builder function and turns a path into an object tree.
 * Both Instantiate forms go through Build, which answers an unknown path or a missing world with a
 * log line and null. Otherwise it creates the root, places it and runs the builder, all between
 * BeginBuild and EndBuild.
 */
#include "platform/engine/templates/Templates.h"

#include <unordered_map>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {
struct Registry {
  std::vector<std::string> order;
  std::unordered_map<std::string, TemplateBuilder> builders;
};
Registry& Reg() {
  // Created on first use, so templates can be registered while static objects of other files are
  // still being initialised.
  static Registry r;
  return r;
}

GameObject* Build(const std::string& path, Transform* parent, bool worldPositionStays, const Vector3* position,
                  const Quaternion* rotation) {
  auto& b = Reg().builders;
  auto it = b.find(path);
  if (it == b.end()) {
    Log::Error("Templates::Instantiate: no template at '" + path + "'");
    return nullptr;
  }
  World* w = World::Current();
  if (!w) {
    Log::Error("Templates::Instantiate: no current world");
    return nullptr;
  }
  std::size_t slash = path.find_last_of('/');
  // "Menu/Panel" gives "Panel"; a path without a slash is used whole.
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  TemplateBuilder builder = it->second;  // a copy: the function may register templates itself
  w->BeginBuild();
  GameObject* root = w->CreateGameObject(std::move(name));
  if (parent) root->transform->SetParent(parent, worldPositionStays);
  if (position) root->transform->SetPosition(*position);
  if (rotation) root->transform->SetRotation(*rotation);
  builder(*root);
  w->EndBuild();
  return root;
}
}  // namespace

void Templates::Register(const std::string& path, TemplateBuilder builder) {
  Registry& r = Reg();
  // Replacing a template keeps its first place in the order and adds no second entry.
  if (!r.builders.count(path)) r.order.push_back(path);
  r.builders[path] = std::move(builder);
}

bool Templates::IsRegistered(const std::string& path) { return Reg().builders.count(path) != 0; }

std::vector<std::string> Templates::RegisteredPaths() { return Reg().order; }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, bool worldPositionStays) {
  return Build(path, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Templates::Instantiate(const std::string& path, Vector3 position, Quaternion rotation, Transform* parent) {
  return Build(path, parent, true, &position, &rotation);
}

}  // namespace engine
