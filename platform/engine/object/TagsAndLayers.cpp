/*
 * Keeps the process-wide name tables behind tags and layers. Tag names get consecutive 16-bit ids
 * as they are first interned and can be looked up in either direction; layer names sit in a fixed
 * array that is searched linearly. Both tables are function-local statics, built on first use with
 * their default names in place.
 */
#include "platform/engine/object/TagsAndLayers.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "platform/engine/log/Log.h"

namespace engine {

namespace {

// A name's index in names is its id, and nothing is ever removed, so an id stays valid for the
// whole run.
struct TagTable {
  std::vector<std::string> names;
  std::unordered_map<std::string, std::uint16_t> ids;
  TagTable() {
    for (const char* n : {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"})
      Add(n);
  }
  std::uint16_t Add(std::string_view n) {
    auto id = static_cast<std::uint16_t>(names.size());
    names.emplace_back(n);
    ids.emplace(names.back(), id);
    return id;
  }
};

TagTable& Tagz() {
  static TagTable t;
  return t;
}

std::array<std::string, LayerMask::LAYER_COUNT>& Layerz() {
  static std::array<std::string, LayerMask::LAYER_COUNT> layers = [] {
    std::array<std::string, LayerMask::LAYER_COUNT> l;
    l[0] = "Default";
    l[1] = "TransparentFX";
    l[2] = "Ignore Raycast";
    l[4] = "Water";
    l[5] = "UI";
    return l;
  }();
  return layers;
}

}  // namespace

std::uint16_t Tags::Intern(std::string_view name) {
  TagTable& t = Tagz();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // Stops at 65535 names: the last id given is 65534, so the cast in Add cannot wrap onto an
  // existing tag.
  if (t.names.size() >= 0xFFFF) {
    Log::Error("Tags: too many tags; using Untagged");
    return 0;
  }
  return t.Add(name);
}

int Tags::Find(std::string_view name) {
  TagTable& t = Tagz();
  auto it = t.ids.find(std::string(name));
  return it == t.ids.end() ? -1 : it->second;
}

const std::string& Tags::Name(std::uint16_t id) {
  TagTable& t = Tagz();
  return id < t.names.size() ? t.names[id] : t.names[0];
}

int LayerMask::NameToLayer(std::string_view name) {
  auto& l = Layerz();
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
  // slot 3 by default.
  if (name.empty()) return -1;
  for (int i = 0; i < LAYER_COUNT; ++i)
    if (l[i] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= LAYER_COUNT) return empty;
  return Layerz()[layer];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view n : names) {
    int l = NameToLayer(n);
    // With the default names, Water and UI give 16 | 32 = 48; the unsigned 1 keeps the shift valid
    // for slot 31.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

void LayerMask::DefineLayer(int layer, std::string_view name) {
  if (layer < 0 || layer >= LAYER_COUNT) {
    Log::Error("LayerMask::DefineLayer: layer " + std::to_string(layer) + " is out of range 0..31");
    return;
  }
  Layerz()[layer] = std::string(name);
}

}  // namespace engine
