/*
 * Turns a loss into a pause and a restart a little further back. OnLose raises willWin, which
 * makes the base game stop moving the roll and ignore presses, then hands over to the Respawn
 * coroutine, which puts body, visual, camera and trail back in stages and lowers the flag near the
 * end.
 */
#include "games/TPJumpGame/EndLess.h"

#include "framework/behaviours/Followers.h"
#include "framework/common/Logger.h"
#include "games/TPJumpGame/ToiletPaperItem.h"
#include "games/TPJumpGame/TrailMesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace TPJumpGame {

using engine::Vector3;

void EndLess::OnLose() {
  if (willWin || willShowWin) return;
  willWin = true;
  StopFollowing();
  Brivolt::Logger::Error("loswing now");
  // Where the roll itself fell: the visual only ever sits at the roll's origin.
  if (engine::Transform* roll = tfToiletPaper.Get()) lastPos = roll->localPosition();
  lastPos.y = 0;  // back on the floor, even when it fell mid-hop
  ++falls;
  // Unlike Game::OnLose this does not call StopAllCoroutines, and the OnCancelJump that
  // ToiletPaperItem::OnContact makes next stops only the hop, so Respawn runs on.
  StartCoroutine(Respawn());
}

engine::Coroutine EndLess::Respawn() {
  co_await engine::WaitSeconds(FALL_WAIT);
  if (TrailMesh* trail = _trailMesh.Get()) trail->SetReady(false);
  ToiletPaperItem* item = rollItem.Get();
  auto* body = item ? item->GetComponent<engine::Rigidbody>() : nullptr;
  if (body) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->SetKinematic(true);
  }
  if (engine::Collider* own = item ? item->contact.Get() : nullptr) own->SetTrigger(true);
  co_await engine::WaitSeconds(SETTLE_WAIT);

  if (engine::Transform* visual = tfScaleTP.Get()) visual->SetLocalScale({1, 1, 1});
  if (engine::Transform* roll = tfToiletPaper.Get()) {
    // A fall at z 23.4 brings the roll back at 18.4.
    roll->SetLocalPosition(lastPos + Vector3(0, 0, -STEP_BACK));
    roll->SetLocalEulerAngles({0, 0, 0});
  }
  if (auto* rig = objFollow.Get()) rig->SetEnabled(true);
  if (TrailMesh* trail = _trailMesh.Get()) {
    trail->Reset();
    trail->SetReady(true);
  }
  if (ToiletPaperItem* roll = rollItem.Get()) roll->OnReset();
  co_await engine::WaitSeconds(BACK_WAIT);

  if (auto* rig = objFollow.Get()) rig->SetEnabled(true);
  // A hop cut short by the fall does not reach its own reset of isJump; left true, it would refuse
  // every later press.
  isJump = false;
  willWin = false;
  if (ToiletPaperItem* roll = rollItem.Get()) roll->OnStopRolling(true);
}

}  // namespace TPJumpGame
