/*
 * Connects a process-wide registry of scene builders to the scene bookkeeping of each world. The
 * static SceneManager calls forward to the current world's SceneState and return an empty result
 * when there is no world. A synchronous load goes straight to Activate, while asynchronous
 * requests wait in pending_ until Step carries them out through the same Activate and UnloadNow.
 * Handles count up from 1 and records are kept after unloading, so an old Scene value can still be
 * named but cannot come to mean a newer scene.
 */
#include "platform/engine/scene/SceneManager.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {

// The map has no order of its own, so order remembers the sequence of first registration.
struct Registry {
  std::vector<std::string> order;
  std::unordered_map<std::string, SceneBuilder> builders;
};

Registry& Reg() {
  static Registry r;
  return r;
}

SceneState* Current() {
  World* w = World::Current();
  return w ? &w->scenes() : nullptr;
}

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// ---- Scene ----

bool Scene::IsValid() const {
  // Stays true after the scene is unloaded, because its record remains; isLoaded tells the two
  // apart.
  SceneState* s = Current();
  return s && handle != 0 && s->NameOf(handle) != nullptr;
}

const std::string& Scene::name() const {
  SceneState* s = Current();
  const std::string* n = s ? s->NameOf(handle) : nullptr;
  return n ? *n : EmptyName();
}

bool Scene::isLoaded() const {
  SceneState* s = Current();
  return s && s->IsLoaded(handle);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  World* w = World::Current();
  // Handle 0 marks loose objects, which belong to no scene and must not be listed as its roots.
  if (!w || handle == 0) return roots;
  const auto& objs = w->objects();
  for (std::size_t i = 0; i < objs.size(); ++i) {
    GameObject* o = objs[i];
    // Slots can be null, and objects already being destroyed are left out. The result is a
    // separate list, so UnloadNow can destroy objects while walking it.
    if (o && !o->IsDestroying() && o->sceneHandle() == handle && !o->transform->parent()) roots.push_back(o);
  }
  return roots;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

// ---- AsyncOperation ----

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  // Calling an empty std::function would throw, so it is dropped here.
  if (!callback) return;
  if (done_)
    callback(*this);
  else
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  progress_ = 1.0f;
  done_ = true;
  // The list is moved out before it is run. As done_ is already set, a callback that registers
  // another one has it run at once instead of growing the list being walked.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& c : callbacks) c(*this);
}

// ---- SceneState ----

SceneState::SceneState(World& world) : world_(world) {}
SceneState::~SceneState() = default;

// The pointer leads into records_ and holds only until another record is appended, by Activate or
// by the first call of Persistent.
SceneState::Record* SceneState::Find(std::uint32_t h) {
  for (Record& r : records_)
    if (r.handle == h) return &r;
  return nullptr;
}
const SceneState::Record* SceneState::Find(std::uint32_t h) const {
  for (const Record& r : records_)
    if (r.handle == h) return &r;
  return nullptr;
}

const std::string* SceneState::NameOf(std::uint32_t h) const {
  const Record* r = Find(h);
  return r ? &r->name : nullptr;
}

bool SceneState::IsLoaded(std::uint32_t h) const {
  const Record* r = Find(h);
  return r && r->loaded;
}

int SceneState::LoadRank(std::uint32_t handle) const {
  for (int i = loadedCount() - 1; i >= 0; --i)
    if (LoadedAt(i).handle == handle) return i;
  return -1;
}

Scene SceneState::LoadedAt(int index) const {
  if (index < 0 || index >= loadedCount()) {
    Log::Error("SceneManager::GetSceneAt: index " + std::to_string(index) + " out of range");
    return {};
  }
  return {loaded_[index]};
}

Scene SceneState::ByName(const std::string& name) const {
  // Each handle in loaded_ has a record, so the result of Find needs no check. Among copies with
  // the same name, the one loaded first wins.
  for (std::uint32_t h : loaded_)
    if (Find(h)->name == name) return {h};
  return {};
}

Scene SceneState::Persistent() {
  // Created on first use and entered in records_ but not in loaded_, which keeps it out of counts,
  // indexes and the unloading done by SINGLE loads.
  if (!persistent_) {
    persistent_ = nextHandle_++;
    records_.push_back({persistent_, "DontDestroyOnLoad", true});
  }
  return {persistent_};
}

bool SceneState::SetActive(Scene scene) {
  // The persistent scene's record says loaded, so it has to be refused separately.
  if (!IsLoaded(scene.handle) || scene.handle == persistent_) {
    Log::Error("SceneManager::SetActiveScene: the scene is not loaded");
    return false;
  }
  active_ = scene.handle;
  return true;
}

Scene SceneState::Activate(const std::string& name, LoadSceneMode mode) {
  const SceneBuilder* builder = SceneManager::Builder(name);
  std::uint32_t h = nextHandle_++;
  // Entered before the builder runs, so the builder can already query its own scene, and the first
  // scene loaded is active during its own build.
  records_.push_back({h, name, true});
  loaded_.push_back(h);
  if (!active_) active_ = h;
  // A builder may itself load a scene. If the builder of scene 1 loads scene 2, building_ goes 1,
  // 2, 1, and objects created afterwards go to scene 1 again.
  std::uint32_t previousBuilding = building_;
  building_ = h;
  world_.BeginBuild();
  if (builder && *builder) (*builder)(Scene{h});
  world_.EndBuild();
  building_ = previousBuilding;
  if (mode == LoadSceneMode::SINGLE) {
    // The old scenes go only after the new one is built, so both exist during the build. Setting
    // active_ first keeps UnloadNow from choosing a replacement.
    active_ = h;
    // Collected first because UnloadNow erases from loaded_.
    std::vector<std::uint32_t> others;
    for (std::uint32_t o : loaded_)
      if (o != h) others.push_back(o);
    for (std::uint32_t o : others) UnloadNow(o);
  }
  return {h};
}

Scene SceneState::Load(const std::string& name, LoadSceneMode mode) {
  if (!SceneManager::IsRegistered(name)) {
    Log::Error("SceneManager: no scene named '" + name + "' is registered");
    return {};
  }
  return Activate(name, mode);
}

AsyncOperationPtr SceneState::LoadAsync(const std::string& name, LoadSceneMode mode) {
  if (!SceneManager::IsRegistered(name)) {
    Log::Error("SceneManager: no scene named '" + name + "' is registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({op, name, mode, 0, false, 0, false});
  return op;
}

AsyncOperationPtr SceneState::UnloadAsync(Scene scene) {
  if (!IsLoaded(scene.handle) || scene.handle == persistent_) {
    Log::Error("SceneManager::UnloadSceneAsync: the scene is not loaded");
    return nullptr;
  }
  // Counts the scenes that would remain once this unload and those already queued are done. With A
  // and B loaded and A's unload queued, a request for B counts 0 and is refused.
  int stillLoaded = 0;
  for (std::uint32_t h : loaded_) {
    bool goingAway = false;
    for (const Pending& p : pending_)
      if (p.unload && p.target == h) goingAway = true;
    if (h != scene.handle && !goingAway) ++stillLoaded;
  }
  if (stillLoaded == 0) {
    Log::Error("SceneManager::UnloadSceneAsync: the last loaded scene cannot be unloaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  // Known at once for an unload; a load gets its scene only when Step activates it.
  op->scene_ = scene;
  pending_.push_back({op, "", LoadSceneMode::ADDITIVE, 0, true, scene.handle, false});
  return op;
}

AsyncOperationPtr SceneState::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({op, "", LoadSceneMode::ADDITIVE, 0, false, 0, true});
  return op;
}

void SceneState::UnloadNow(std::uint32_t h) {
  Record* r = Find(h);
  // The scene may already be gone through an earlier request or a SINGLE load; the operation in
  // Step still completes.
  if (!r || !r->loaded) return;
  for (GameObject* root : Scene{h}.GetRootGameObjects()) world_.DestroyImmediate(root);
  r->loaded = false;
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), h), loaded_.end());
  // Falls back to the scene loaded longest ago, or to 0 when none is left.
  if (active_ == h) active_ = loaded_.empty() ? 0 : loaded_.front();
}

void SceneState::Step() {
  // New requests made by callbacks below wait for the next frame.
  std::size_t n = pending_.size();
  // Holds back loads only: unloads and asset requests queued behind a held load still finish in
  // this pass.
  bool loadBlocked = false;
  std::vector<std::size_t> finished;
  for (std::size_t i = 0; i < n; ++i) {
    Pending& p = pending_[i];
    if (p.unload) {
      UnloadNow(p.target);
      finished.push_back(i);
      continue;
    }
    if (p.assets) {
      finished.push_back(i);
      continue;
    }
    ++p.frames;
    // At least 1, which also keeps the division below from dividing by zero.
    int frames = std::max(1, loadFrames);
    // With loadFrames at 3, progress reads 0.3, 0.6, 0.9; the min keeps it at 0.9 while a held
    // load goes on counting frames.
    p.op->progress_ = 0.9f * static_cast<float>(std::min(p.frames, frames)) / static_cast<float>(frames);
    if (p.frames < frames || loadBlocked) continue;
    if (!p.op->allowSceneActivation) {
      loadBlocked = true;  // later loads queue behind a held one
      continue;
    }
    p.op->scene_ = Activate(p.name, p.mode);
    finished.push_back(i);
  }
  // Complete after the pass, oldest first; callbacks may queue more work.
  std::vector<AsyncOperationPtr> done;
  // Going backwards keeps the smaller indexes valid while erasing, and inserting at the front
  // restores request order: for 0 and 2, entry 2 is erased first, yet operation 0 completes first.
  for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
    done.insert(done.begin(), pending_[*it].op);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  // done shares ownership of the operations, which are no longer in pending_, so callbacks can add
  // requests without disturbing this loop.
  for (auto& op : done) op->Complete();
}

// ---- SceneManager ----

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  Registry& r = Reg();
  // Registering a name again replaces its builder but keeps its place in the order.
  if (!r.builders.count(name)) r.order.push_back(name);
  r.builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return Reg().builders.count(name) != 0; }

// Entries are not erased and map growth does not move them, so the pointer stays usable;
// registering the name again changes the function it leads to.
const SceneBuilder* SceneManager::Builder(const std::string& name) {
  auto& b = Reg().builders;
  auto it = b.find(name);
  return it == b.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneManager::RegisteredScenes() { return Reg().order; }

Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  SceneState* s = Current();
  return s ? s->Load(name, mode) : Scene{};
}
AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  SceneState* s = Current();
  // Null means either no current world or a refused request, so callers must check before using
  // the operation.
  return s ? s->LoadAsync(name, mode) : nullptr;
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
  SceneState* s = Current();
  return s ? s->UnloadAsync(scene) : nullptr;
}
Scene SceneManager::GetActiveScene() {
  SceneState* s = Current();
  return s ? s->active() : Scene{};
}
bool SceneManager::SetActiveScene(Scene scene) {
  SceneState* s = Current();
  return s && s->SetActive(scene);
}
int SceneManager::sceneCount() {
  SceneState* s = Current();
  return s ? s->loadedCount() : 0;
}
Scene SceneManager::GetSceneAt(int index) {
  SceneState* s = Current();
  return s ? s->LoadedAt(index) : Scene{};
}
Scene SceneManager::GetSceneByName(const std::string& name) {
  SceneState* s = Current();
  return s ? s->ByName(name) : Scene{};
}

AsyncOperationPtr Resources::UnloadUnusedAssets() {
  SceneState* s = Current();
  return s ? s->UnloadUnusedAssets() : nullptr;
}

}  // namespace engine
