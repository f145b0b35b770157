// Enabled cameras, lights, renderers and canvases, kept by their OnEnable/OnDisable so a frame
// never searches the object list. Order is enabling order; removal keeps the order.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;
class Canvas;

struct RenderRegistry {
  static inline std::vector<Camera*> cameras;
  static inline std::vector<Light*> lights;
  static inline std::vector<Renderer*> renderers;
  static inline std::vector<Canvas*> canvases;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }
};

}  // namespace engine
