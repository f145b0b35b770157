// A character's face materials and hand anchors, and the relay of its animation events.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/scene/Material.h"

namespace engine {
class Animator;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Brivolt {

// The values index faceMaterials, so HAPPY uses entry 1; reordering them means reordering that
// list too.
enum class FaceID : int { NORMAL = 0, HAPPY = 1, SAD = 2 };

class CharacterPrefab : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::vector<engine::MaterialPtr> faceMaterials;  // by FaceID
  // Attached objects become children of these transforms; while one is null, attaching to that
  // hand does nothing.
  engine::Ref<engine::Transform> rightHandPoint;
  engine::Ref<engine::Transform> leftHandPoint;
  bool IsMaleCharacter = false;
  // Slot of the renderer's material list that SetFace replaces, counted from 0, so the default is
  // the second material.
  int FACE_INDEX = 1;

  void SetFace(FaceID face);
  void AttachedToLeftHand(engine::GameObject* object, bool keepWorldPosition = true);
  void AttachedToRightHand(engine::GameObject* object, bool keepWorldPosition = true);

 protected:
  void Awake() override;

 private:
  // Copy of the renderer's materials taken in Awake and edited by SetFace. A material that other
  // code sets on the renderer afterwards is overwritten by the next SetFace.
  std::vector<engine::MaterialPtr> materials;
  bool hasMaterials = false;
};

// Called by a character's animation at marked moments; each invokes its callback when set.
class HumanAnimationCatcher : public engine::Behaviour {
 public:
  // The callbacks are read at the moment of the event, so they can be set or replaced after
  // BindTo.
  std::function<void()> WinEndEvent, LoseEndEvent, InfectedStandUpEvent, SpittingEvent, AttackHitEvent,
      GiveItemEndEvent, ReceivingEndEvent, StartSlapEvent, SlapHitEvent, EndSlapEvent, WriteEndEvent, DeadEndEvent,
      CatchedEvent, ThrowEvent, PunchHitEvent, PickItemEvent;

  void OnWinEndEvent() { Call(WinEndEvent); }
  void OnLoseEndEvent() { Call(LoseEndEvent); }
  void OnInfectedStandUpEvent() { Call(InfectedStandUpEvent); }
  void OnSpittingEvent() { Call(SpittingEvent); }
  void OnAttackHitEvent() { Call(AttackHitEvent); }
  void OnGiveItemEndEvent() { Call(GiveItemEndEvent); }
  // The callback's name differs from the event's here: OnReceiveItemEndEvent runs
  // ReceivingEndEvent.
  void OnReceiveItemEndEvent() { Call(ReceivingEndEvent); }
  void OnStartSlapping() { Call(StartSlapEvent); }
  void OnSlappingHit() { Call(SlapHitEvent); }
  void OnEndSlapping() { Call(EndSlapEvent); }
  void OnWriteEndEvent() { Call(WriteEndEvent); }
  void OnDeadEndEvent() { Call(DeadEndEvent); }
  void OnCatchedEvent() { Call(CatchedEvent); }
  void OnThrowEvent() { Call(ThrowEvent); }
  void OnPunchHitEvent() { Call(PunchHitEvent); }
  void OnPickItemEvent() { Call(PickItemEvent); }

  // Routes the animator's events of the same names to these methods.
  void BindTo(engine::Animator& animator);

 private:
  // An empty std::function throws std::bad_function_call when invoked, so events without a
  // callback are skipped here.
  static void Call(const std::function<void()>& f) {
    if (f) f();
  }
};

}  // namespace Brivolt
