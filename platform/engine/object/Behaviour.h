#pragma once
// A component with an enabled flag and the per-frame calls.
//
// Order of calls for one behaviour (all on the main thread):
//   Awake                     once, when its object is first active in the hierarchy
//   OnEnable                  each time it becomes enabled and active in the hierarchy
//   Start                     once, before its first FixedUpdate or Update
//   FixedUpdate               at each fixed step of the frame (Time::fixedDeltaTime apart)
//   Update, LateUpdate        once per frame (LateUpdate after every Update and the sequences)
//   OnDisable                 each time it stops being enabled and active (also before destroy)
//   OnDestroy                 once, at the end of the frame Destroy was requested in
//
// A behaviour enabled (or created) during a pass never joins that pass: its Start runs at the
// start of the next fixed-step or update pass, whichever comes first, and it is updated from
// that pass on. One created during Update therefore starts and updates in the next frame; one
// created during FixedUpdate starts in the same frame's update pass. LateUpdate is called only
// after Start ran. Behaviours are called in the order they entered a phase.
//
// Sequences (coroutines) are owned by a behaviour; they stop when it is destroyed (at the
// Destroy request) or its object is deactivated, not when the behaviour is merely disabled.
#include "platform/engine/object/Component.h"
#include "platform/engine/sequence/Coroutine.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy (and not being destroyed).
  bool isActiveAndEnabled() const;

  // Runs the sequence at once up to its first wait, then once per frame (see Coroutine.h).
  // Returns an empty handle (and logs) when the object is inactive.
  SequenceHandle StartCoroutine(Coroutine sequence);
  void StopCoroutine(SequenceHandle sequence);
  void StopAllCoroutines();
  // Calls the action after delaySeconds of game time (then every repeatSeconds), as a sequence of
  // this behaviour: StopCoroutine cancels it and it stops with the owner like any sequence.
  SequenceHandle Invoke(std::function<void()> action, float delaySeconds);
  SequenceHandle InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds);

 protected:
  Behaviour();

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}

 private:
  // The base versions of the three per-frame calls only tell the world that the behaviour does
  // not use that phase, so it is dropped from the phase's list. They are private so an override
  // cannot call them by mistake; overrides may be public or protected.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();

  friend class World;
  friend class GameObject;
  friend class SequenceScheduler;
  bool enabled_ = true;
  bool running_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  std::uint8_t phaseMask_ = 7;  // phases it still implements (bit per Phase)
  std::int32_t listIndex_[3] = {-1, -1, -1};
  std::int32_t startIndex_ = -1;
  std::uint32_t sequenceCount_ = 0;
};

}  // namespace engine
