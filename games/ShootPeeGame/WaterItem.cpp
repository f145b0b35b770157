/*
 * Passes trigger contacts on to ScoreItem::SetTouch when the other object's name contains "score"
 * in any letter case, as "ScoreTarget1" does.
 */
#include "games/ShootPeeGame/WaterItem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "games/ShootPeeGame/Game.h"
#include "games/ShootPeeGame/ScoreItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace ShootPeeGame {

void WaterItem::Touch(engine::Collider& other, bool touching) {
  if (!GetGame() || !other.gameObject) return;
  std::string lower = other.gameObject->name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.find("score") == std::string::npos) return;
  // Items not attached to a game are skipped, as are matching names without a ScoreItem.
  if (auto* item = other.gameObject->GetComponent<ScoreItem>(); item && item->GetGame()) item->SetTouch(touching);
}

}  // namespace ShootPeeGame
