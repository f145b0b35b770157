#pragma once
// Scenes: functions registered by name that build a scene's objects, loaded into the current
// world synchronously or asynchronously and additively, unloaded asynchronously.
//
// Loading: LoadSceneAsync returns an operation whose progress climbs to 0.9 over
// SceneState::loadFrames frames (one by default), starting in the frame after the call. It
// holds at 0.9 while allowSceneActivation is false. Once allowed, at the scene step of a frame
// (after input, before the fixed steps) the scene is activated: it is appended to the loaded
// scenes, its builder runs inside a build (Awake/OnEnable after the builder returns), progress
// becomes 1, isDone true and the completion callbacks run. Loads activate in request order: a
// held load keeps the loads requested after it waiting at 0.9. SINGLE mode then unloads every
// other loaded scene. Loading the same name twice gives two independent copies.
//
// Unloading: UnloadSceneAsync destroys the scene's objects at the next scene step (OnDisable and
// OnDestroy run then), removes it from the loaded scenes and completes. The last loaded scene
// cannot be unloaded (logged, returns null). If the active scene goes, the first loaded scene
// becomes active.
//
// Persistent objects (Object::DontDestroyOnLoad) live in a scene of their own that is never
// counted among the loaded scenes and never unloaded. Objects created with no scene loaded are
// loose (scene handle 0): found by the Find functions, untouched by scene changes.
//
// Registration is process-wide; register scenes at start-up from code that main calls (a static
// initialiser inside a static library may never be linked in).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

struct Scene {
  std::uint32_t handle = 0;

  bool IsValid() const;
  const std::string& name() const;
  bool isLoaded() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  friend bool operator==(Scene a, Scene b) { return a.handle == b.handle; }
  friend bool operator!=(Scene a, Scene b) { return a.handle != b.handle; }
};

class AsyncOperation {
 public:
  // Scene loads only: false holds the load at 0.9 until set to true.
  bool allowSceneActivation = true;

  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // The scene loaded or unloaded (valid once a load has activated).
  Scene scene() const { return scene_; }
  // Runs once when the operation completes; at once when it already has.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

 private:
  friend class SceneState;
  void Complete();
  float progress_ = 0.0f;
  bool done_ = false;
  Scene scene_;
  std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

using SceneBuilder = std::function<void(Scene scene)>;
enum class LoadSceneMode { SINGLE, ADDITIVE };

// The scene bookkeeping of one world.
class SceneState {
 public:
  explicit SceneState(World& world);
  ~SceneState();

  // Frames an asynchronous load takes to reach 0.9.
  int loadFrames = 1;

  Scene Load(const std::string& name, LoadSceneMode mode);
  AsyncOperationPtr LoadAsync(const std::string& name, LoadSceneMode mode);
  AsyncOperationPtr UnloadAsync(Scene scene);
  AsyncOperationPtr UnloadUnusedAssets();
  Scene active() const { return {active_}; }
  bool SetActive(Scene scene);
  int loadedCount() const { return static_cast<int>(loaded_.size()); }
  Scene LoadedAt(int index) const;
  // Position of a scene among the loaded ones, in load order; loose and persistent objects'
  // handles rank -1, below them all. The latest loaded level brings the camera and light in use.
  int LoadRank(std::uint32_t handle) const;
  Scene ByName(const std::string& name) const;
  Scene Persistent();
  // Scene new objects go to now (the one being built, else the active one, else 0).
  std::uint32_t TargetForNewObjects() const { return building_ ? building_ : active_; }

  // Scene record queries (Scene's members use these).
  const std::string* NameOf(std::uint32_t handle) const;
  bool IsLoaded(std::uint32_t handle) const;

  // The scene step of the frame (called by the world).
  void Step();

 private:
  struct Record {
    std::uint32_t handle;
    std::string name;
    bool loaded;
  };
  struct Pending {
    AsyncOperationPtr op;
    std::string name;
    LoadSceneMode mode;
    int frames;
    bool unload;
    std::uint32_t target;
    bool assets;
  };
  Record* Find(std::uint32_t handle);
  const Record* Find(std::uint32_t handle) const;
  Scene Activate(const std::string& name, LoadSceneMode mode);
  void UnloadNow(std::uint32_t handle);

  World& world_;
  std::vector<Record> records_;        // every scene ever loaded, live or not
  std::vector<std::uint32_t> loaded_;  // load order
  std::vector<Pending> pending_;
  std::uint32_t nextHandle_ = 1;
  std::uint32_t active_ = 0;
  std::uint32_t building_ = 0;
  std::uint32_t persistent_ = 0;
};

// The engine-style static front over the current world's scenes and the registry.
class SceneManager {
 public:
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool IsRegistered(const std::string& name);
  static const SceneBuilder* Builder(const std::string& name);
  static std::vector<std::string> RegisteredScenes();  // registration order

  // Builds the scene at once (start-up, tests).
  static Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::SINGLE);
  static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::SINGLE);
  static AsyncOperationPtr UnloadSceneAsync(Scene scene);
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);
};

// Stand-in for releasing unreferenced assets: completes at the next scene step.
class Resources {
 public:
  static AsyncOperationPtr UnloadUnusedAssets();
};

}  // namespace engine
