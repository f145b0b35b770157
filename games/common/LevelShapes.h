// Small builders the level scenes share: grid meshes from a parametric surface, generated dirt
// pictures, and objects with a mesh, a material and optional collider in one call.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Material.h"

namespace engine {
class AnimatorController;
class GameObject;
class Transform;
}  // namespace engine

namespace LooGames::Shapes {

// (cols x rows) quads over the surface f(u, v) for u, v in [0, 1]; texture coordinates (u, v).
// Triangles wind so the surface faces -z (the default camera) when f keeps x rightward, y up.
std::shared_ptr<engine::Mesh> Grid(int cols, int rows, const std::function<engine::Vector3(float u, float v)>& f);

// A dirt mask: desaturated browns and greens, nearly opaque, in blotches (deterministic).
engine::TexturePtr DirtMask(int size, int seed, engine::Color a, engine::Color b);
// Square tiles with grout lines, for wall backgrounds.
engine::TexturePtr Tiles(int size, int tilesAcross, engine::Color tile, engine::Color grout);

engine::GameObject* MeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               engine::MaterialPtr material, engine::Vector3 position,
                               engine::Transform* parent = nullptr, engine::Vector3 euler = {});
// A sprite of an emoji at a world height in units (a coloured disc when the emoji is missing).
engine::GameObject* EmojiObject(const std::string& name, const char* utf8, float worldSize, engine::Vector3 position,
                                engine::Transform* parent = nullptr, engine::Color fallback = engine::Color::white());
engine::SpritePtr EmojiSprite(const char* utf8, float worldSize, engine::Color fallback);
// The reaction face's animation: a "show" trigger pops it from 30 % through 120 % to full size.
std::shared_ptr<engine::AnimatorController> FacePopController();

}  // namespace LooGames::Shapes
