/*
 * Adds up spray time for one item and decides it once when the total passes MAXTIME. Time is kept
 * when the volume leaves, so touches of 0.6 and 0.5 seconds are enough together.
 */
#include "games/ShootPeeGame/ScoreItem.h"

#include "games/ShootPeeGame/Game.h"
#include "games/ShootPeeGame/HPBar.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"

namespace ShootPeeGame {

void ScoreItem::UpdateGame(float dt) {
  Game* g = GetGame();
  if (!g || !isTouchMe || isScore) return;
  // The contact volume stays where the stream last landed; with the water off it wets nothing.
  if (!g->IsSpraying()) return;
  if (totalTime <= MAXTIME) {
    totalTime += dt;
    if (isGoodStuff) {
      // Counting down from 0.4, this upsets the face at roughly 0.4 and 0.8 seconds of spraying.
      timeShowSad -= dt;
      if (timeShowSad < 0) {
        timeShowSad = MaxTimeShowSad;
        g->OnSad();
      }
    }
    // This is the fraction left only because MAXTIME is 1.
    if (HPBar* bar = _hpBar.Get()) bar->OnShowPecent(1.0f - totalTime);
  }
  if (totalTime > MAXTIME) Decide();
}

void ScoreItem::Decide() {
  isScore = true;
  if (HPBar* bar = _hpBar.Get()) engine::Object::Destroy(bar->gameObject);
  Game* g = GetGame();
  if (isGoodStuff) {
    if (g) g->OnFail();
    if (explode) explode->SetActive(true);
    return;
  }
  if (g) g->OnScore();
  engine::Tweens::Scale(transform, 0.0f, 0.5f);
  engine::Tweens::LocalMove(transform, correctPos, 0.5f);
  engine::Tweens::LocalRotate(transform, engine::Vector3::zero(), 0.5f);
}

}  // namespace ShootPeeGame
