#pragma once
// Tag and layer names, process-wide (content defines them once at start-up).
//
// Tags: "Untagged" is id 0; the engine's usual tags (Respawn, Finish, EditorOnly, MainCamera,
// Player, GameController) exist from the start; SetTag with a new name defines it.
// Layers: 32 slots; 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace Tags {
// Id of the tag, defining it when new.
std::uint16_t Intern(std::string_view name);
// Id of a defined tag, or -1.
int Find(std::string_view name);
const std::string& Name(std::uint16_t id);
}  // namespace Tags

namespace LayerMask {
inline constexpr int LAYER_COUNT = 32;
// Index of the named layer, or -1.
int NameToLayer(std::string_view name);
// Name of the layer, or "" for an unnamed slot or an index out of range.
const std::string& LayerToName(int layer);
// Bit mask of the named layers; unknown names are skipped.
std::uint32_t GetMask(std::initializer_list<std::string_view> names);
// Names a layer slot (content start-up); logs and ignores an index out of range.
void DefineLayer(int layer, std::string_view name);
}  // namespace LayerMask

}  // namespace engine
