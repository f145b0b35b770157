/*
 * Only starts the fall; ShoppingItem handles points, shake and tag.
 */
#include "games/ShoppingGame/ObstacleItem.h"

#include "platform/engine/anim/Animator.h"

namespace ShoppingGame {

void ObstacleItem::OnCollisionMe() {
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger("die");
}

}  // namespace ShoppingGame
