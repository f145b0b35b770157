/*
 * Slides the stack and settles contact between the falling item and the attached ones. Each
 * overlap is resolved along the axis where it is smaller, and the outcome goes to the controller,
 * which spawns, scores or fails.
 */
#include "games/PoopFallGame/Stack.h"

#include <algorithm>

#include "games/PoopFallGame/Game.h"
#include "games/PoopFallGame/StackItem.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "presentation/sound/SoundSystem.h"

namespace PoopFallGame {

using engine::Vector2;

void Stack::BeginGame() {
  GameItem::BeginGame();
  offsetX = 0.0f;
}

void Stack::Attach(StackItem* item) {
  if (!item) return;
  item->transform->SetParent(transform, false);
  // Cancels the stack's current offset, which the new child would otherwise take on.
  item->Move({-offsetX, 0});
  items.push_back(item);
}

void Stack::Move(float dx) {
  offsetX = engine::Mathf::Clamp(offsetX + dx, -offsetRange, offsetRange);
  engine::Vector3 p = transform->localPosition();
  transform->SetLocalPosition({offsetX, p.y, p.z});
}

void Stack::CheckFallingItem(StackItem* other) {
  Game* g = GetGame();
  if (!other || !g) return;
  SoundSystem* sound = SoundSystem::Instance();
  bool top = true;
  // Goes from the last attached item down; top is true only for that one, even if it is skipped.
  for (int k = static_cast<int>(items.size()) - 1; k >= 0; --k, top = false) {
    StackItem* s = items[k].Get();
    if (!s) continue;
    // Attached bounds leave out the slide, so it is added before comparing.
    Vector2 smin = s->min + Vector2(offsetX, 0), smax = s->max + Vector2(offsetX, 0);
    float overlapX = std::min(other->max.x, smax.x) - std::max(other->min.x, smin.x);
    float overlapY = std::min(other->max.y, smax.y) - std::max(other->min.y, smin.y);
    if (overlapX <= 0 || overlapY <= 0) continue;
    if (overlapY <= overlapX) {
      float up = smax.y - other->min.y, down = other->max.y - smin.y;
      // With a top at 1.2 and an item bottom at 1.1, up is 0.1 and the item is lifted onto the
      // top.
      if (up <= down) {
        other->Move({0, up});
        if (other->isHarmful) {
          g->NotifyGameLose();
          other->Delete();
        } else if (top) {
          other->Delete();
          if (sound) sound->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
          // Must come before OnScore: in the other order, SWITCH_ITEM would replace a WIN just
          // set.
          g->NotifyItemHit();
          g->OnScore();
          return;
        } else {
          other->Disappear();
          g->NotifyItenReset();
        }
      } else {
        other->Move({0, -down});
      }
    } else {
      float r = smax.x - other->min.x, l = other->max.x - smin.x;
      other->Move({r <= l ? -r : l, 0});
      if (other->isHarmful) {
        g->NotifyGameLose();
        other->Delete();
      }
    }
  }
  // The deleted check keeps a harmful item already caught from being handled again at the floor.
  if (other->min.y <= 0 && !other->IsDeleted()) {
    if (!other->isHarmful) {
      other->Disappear();
      g->NotifyItenReset();
    } else {
      if (sound) sound->PlayRandomSFX(SoundIDs::SFX_IMPACT_SQUISHY_1, SoundIDs::SFX_IMPACT_SQUISHY_3);
      other->Delete();
      g->NotifyItemHit();
    }
  }
}

}  // namespace PoopFallGame
