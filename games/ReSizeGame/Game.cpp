/*
 * Turns pointer input into resize steps and counts the objects fixed. UpdateGame picks an object
 * on press and, while the pointer is held, passes vertical travel to ResizeItem::OnScale. When a
 * step reaches normal size, the item calls back into OnScore, which retires it and either shows a
 * happy face or wins the level.
 */
#include "games/ReSizeGame/Game.h"

#include <cmath>

#include "framework/behaviours/Emoji.h"
#include "games/ReSizeGame/ResizeItem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/scene/Camera.h"
#include "presentation/sound/SoundSystem.h"

namespace ReSizeGame {

using engine::Input;
using engine::Vector2;

void Game::UpdateGame(float dt) {
  Base::UpdateGame(dt);
  engine::Camera* cam = _mainCamera.Get();
  if (!cam) return;
  const engine::Vector3 m = Input::mousePosition();
  const Vector2 pointer{m.x, m.y};
  if (Input::GetMouseButtonDown(0)) {
    isPlacing = true;
    if (engine::GameObject* tut = objTut.Get()) tut->SetActive(false);
    dragLastScreenPos = pointer;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(cam->ScreenPointToRay(pointer), hit, engine::Physics::INFINITE_DISTANCE, PICK_MASK)) {
      engine::GameObject* picked = hit.collider ? hit.collider->gameObject : nullptr;
      // Pressing the current object again keeps it selected, without another pop sound. A press
      // that hits nothing also keeps the selection, so the next drag still resizes that object.
      if (picked && picked != objCurrent.Get()) {
        objCurrent = picked;
        rsItem = picked->GetComponent<ResizeItem>();
        if (ResizeItem* item = rsItem.Get()) {
          item->OnActive(true);
          if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_POP_BUBBLE_1);
        }
      }
    }
  }
  if (Input::GetMouseButtonUp(0)) isPlacing = false;
  if (!Input::GetMouseButton(0) || !objCurrent) return;
  ResizeItem* item = rsItem.Get();
  // At most one step per frame: with detalY at 10, a jump of 35 pixels gives one step and
  // measuring restarts from the new position.
  if (isPlacing && item && std::abs(pointer.y - dragLastScreenPos.y) >= detalY) {
    const bool up = pointer.y > dragLastScreenPos.y;
    // This may run OnScore and destroy the item, so the lines after it do not use it.
    item->OnScale(up);
    dragLastScreenPos = pointer;
    if (SoundSystem* s = SoundSystem::Instance())
      s->PlaySFX(up ? SoundIDs::SFX_DONUT_UP_1 : SoundIDs::SFX_DONUT_DOWN_1);
  }
  IsWillHaptic = true;
}

void Game::OnScore() {
  if (GetRunState() != ::BaseGame::RunState::RUNNING) return;
  if (ScoreEvent) ScoreEvent->Raise(1);
  ++_score;
  ResizeItem* item = rsItem.Get();
  if (engine::GameObject* current = objCurrent.Get(); item && current) {
    item->OnActive(false);
    engine::Object::Destroy(item);  // only the component goes: the object stays, at its size
    rsItem.Reset();
    // Off the pick layer, the fixed object is no longer hit by the press raycast.
    current->SetLayer(0);
  }
  if (SoundSystem* s = SoundSystem::Instance())
    s->PlayRandomSFX(SoundIDs::SFX_COLLECT_ITEM_1, SoundIDs::SFX_COLLECT_ITEM_4);
  if (_score < CompleteScore) {
    if (Brivolt::Emoji* face = _emoji.Get()) face->OnRandomHappy();
  } else {
    SetWin();
  }
}

}  // namespace ReSizeGame
