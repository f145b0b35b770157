#pragma once
// The standard show and hide animation of a view: a 0.25 s scale-in that overshoots a little
// (ease-out-back) and a 0.2 s fade. Both report their end through the view's animation events,
// so a view that carries an Animator with this controller never keeps the view stack waiting.
#include <memory>

#include "platform/engine/anim/AnimatorController.h"

namespace ViewAnimation {

inline constexpr float SHOW_SECONDS = 0.25f;
inline constexpr float HIDE_SECONDS = 0.2f;

// Shared by every view; states "Idle", "Show", "Hide", triggers "Show" and "Hide".
std::shared_ptr<const engine::AnimatorController> Standard();

}  // namespace ViewAnimation
