#pragma once
// Templates: functions registered by path ("UI/Views/Result") that build an object tree.
//
// Instantiate creates a root GameObject named after the last part of the path, places it under
// the parent, and calls the template's function on it inside a build: Awake and OnEnable of the
// whole tree run after the function returns, so fields set by the function are seen by Awake.
// The root takes the parent's scene, or the active scene when there is no parent.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math/Quaternion.h"

namespace engine {

class GameObject;
class Transform;

using TemplateBuilder = std::function<void(GameObject& root)>;

namespace Templates {
// Registers (or replaces) the template at the path. Process-wide.
void Register(const std::string& path, TemplateBuilder builder);
bool IsRegistered(const std::string& path);
std::vector<std::string> RegisteredPaths();

// Null (and a log line) for an unknown path. With worldPositionStays the root keeps a world
// placement of identity (as if created at the origin), else its local placement is identity.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const std::string& path, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
}  // namespace Templates

}  // namespace engine
