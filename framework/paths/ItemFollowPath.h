#pragma once
// Runners along paths: ItemFollowPath moves its object along one of its paths (picked at random)
// in 1 / speed seconds, each segment taking an equal share, then runs its finish actions and goes
// back to its local origin. FollowPathItems starts its children's runners in turn.
#include <vector>

#include "framework/events/EventResponse.h"
#include "framework/paths/PathBezierCreator.h"
#include "platform/engine/object/Ref.h"

class ItemFollowPath : public engine::Behaviour {
 public:
  std::vector<engine::Ref<PathBezierCreator>> pathCreator;
  float speed = 1.0f;  // whole runs per second
  Brivolt::EventResponse<> finishActions;

  // Starts a run unless one is under way.
  void TriggerRunning();
  // Stops the run, leaving the object where it is.
  void CancelRunning();
  bool IsRunning() const { return static_cast<bool>(run); }

 private:
  engine::Coroutine Run(int pathIndex);
  void Finish();

  engine::SequenceHandle run;
};

class FollowPathItems : public engine::Behaviour {
 public:
  std::vector<engine::Ref<ItemFollowPath>> items;
  int index = -1;

  // Advances the index and starts that runner.
  void TriggerNextItem();
  // Advances the index as TriggerNextItem does and returns it, starting nothing (-1 with no runners).
  int NextIndex();

 protected:
  void Start() override;
};
