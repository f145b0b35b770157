#pragma once
// Pressing on-screen buttons the way a finger does: a tap at the centre of the button's screen
// rectangle, injected into the input queue, only when that point really reaches the button
// (nothing drawn over it takes the hit).
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Button;
}

namespace Autoplay {

// The button is active, interactable and the topmost screen element at its centre.
bool CanTap(const engine::Button& button, engine::Vector2& centre);
// Injects down then up at the button's centre; false (nothing injected) when it cannot be tapped.
bool TapButton(engine::InputQueue& queue, const engine::Button& button);

}  // namespace Autoplay
