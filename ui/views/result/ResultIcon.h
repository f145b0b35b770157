#pragma once
// The animated win or lose icon the game view plays before the result view. Its animation
// calls FinishPlayAnimation at its end, which hands over to OnFinishPlaying.
#include <functional>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

class ResultIcon : public engine::Behaviour {
 public:
  std::function<void()> OnFinishPlaying;

  void SetActive(bool value);
  void PlayAnimation(bool isWin);
  void FinishPlayAnimation();
  engine::Animator* GetAnimator() const { return animator.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Animator> animator;
};

// A fill bar: the mask's fill amount shows the progress.
class ProgressBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Component> mask;  // an engine::Image

  void SetProgress(float p);
};
