// What the shopping levels are built from: the aisle segment, the cart, the roll template and
// the obstacles, all from procedural meshes (and emoji sprites for the obstacles).
#pragma once

#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/Sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ShoppingGame::Art {

struct AisleColours {
  engine::Color floor, shelf, wood, products;
};

// Registers "Shopping/Roll": a roll with its collider, display, knock-out tumble and item.
void RegisterRollTemplate();
// One 500-unit aisle segment (floor, stepped left shelf, product shelf on the right) at z.
engine::GameObject* BuildAisleSegment(const std::string& name, float z, const AisleColours& colours);
// The cart under the rig; returns its object (swung left and right), with the basket named "Basket".
engine::GameObject* BuildCart(engine::Transform* rig, engine::Color body);
// An obstacle on shelf tier `tier`, its picture a sprite, with the "die" animation.
engine::GameObject* BuildObstacle(engine::Transform* shelf, int tier, const engine::SpritePtr& picture, int index);

// Where the shelf tier's rolls stand (relative to the shelf parent), depth left open.
inline engine::Vector3 TierPosition(int tier) { return {-3.0f - tier, static_cast<float>(tier), 0.0f}; }

}  // namespace ShoppingGame::Art
