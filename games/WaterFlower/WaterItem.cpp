/*
 * Decides what a drop's contacts mean and reports them to the controller. Goal and obstacles
 * arrive through the trigger handler, fire through the collision handler; both ignore a drop
 * without a controller or already deleted. A drop is removed before the controller is told, so it
 * is out of play by then.
 */
#include "games/WaterFlower/WaterItem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "games/WaterFlower/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/liquid/MetaballLiquid.h"
#include "presentation/sound/SoundSystem.h"

namespace WaterFlower {

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

void WaterItem::Remove() {
  if (IsDeleted()) return;
  Delete();
  gameObject->SetActive(false);
}

void WaterItem::OnTriggerEnter2D(engine::Collider2D& other) {
  Game* g = GetGame();
  if (!g || IsDeleted()) return;
  if (Lower(other.gameObject->name) == GOAL_NAME) {
    Remove();
    if (isWater)
      g->OnWillWin();
    else
      g->OnWillLose();
    return;
  }
  // isStuck lets one drop cost one chance only, however many obstacles it touches.
  if (isWater && !isStuck && other.gameObject->CompareTag(OBSTACLE_TAG)) {
    isStuck = true;
    // Caught: the drop stays where the obstacle took it.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
      body->SetVelocity({0, 0});
      body->SetBodyType(engine::RigidbodyType2D::KINEMATIC);
    }
    g->OnWaterStuck();
  }
}

void WaterItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  Game* g = GetGame();
  if (!g || IsDeleted()) return;
  if (isWater) {
    // Fire drops carry a different tag, so that meeting is settled once, on the fire drop's side.
    if (collision.otherTag == FIRE_TAG) {
      Remove();
      if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_POP_BUBBLE_1);
      g->OnWaterGone();
    }
    return;
  }
  if (collision.otherTag != engine::MetaballLiquid::LIQUID_TAG) return;
  // Exactly one water drop goes out with this fire drop: the one it met, when still in play.
  engine::GameObject* other = collision.gameObject.Get();
  WaterItem* water = other ? other->GetComponent<WaterItem>() : nullptr;
  // If another fire drop has already put this water out, the present one stays in play.
  if (!water || !water->isWater || !water->IsLive() || water->GetGame() != g) return;
  Remove();
  water->Remove();
  g->OnWaterDestroy();
  g->OnWaterGone();
}

}  // namespace WaterFlower
