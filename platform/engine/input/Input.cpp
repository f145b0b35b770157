/*
 * Turns queued input events into a per-frame snapshot that game code reads through static Input
 * calls. Injection builds events and passes them through the optional filter into the queue; once
 * a frame Latch clears the one-frame flags, applies the events in order and then smooths the axes.
 * The getters only read that snapshot, so answers stay the same between two latches. With no
 * current world, reads come from an empty state.
 */
#include "platform/engine/input/Input.h"

#include <algorithm>

#include "platform/engine/world/World.h"

namespace engine {

namespace {
// Held lasts until the key goes up; pressed and released are cleared by the next Latch.
constexpr std::uint8_t KEY_HELD = 1, KEY_PRESSED = 2, KEY_RELEASED = 4;
// Smoothing of keyboard axes, in units per second (towards the pressed direction and back to 0).
constexpr float AXIS_SENSITIVITY = 3.0f;
constexpr float AXIS_GRAVITY = 3.0f;

// Codes outside the table share slot 0 (NONE), which keeps every array access in range.
int KeyIndex(int key) { return key >= 0 && key < KeyCode::KEY_LIMIT ? key : 0; }
}  // namespace

// The filter runs at injection time, not at latching, so a dropped event never enters the queue.
void InputQueue::Push(const InputEvent& e) {
  if (!filter_ || filter_(e)) events_.push_back(e);
}
void InputQueue::InjectPointerDown(Vector2 p, int id) { Push({InputEvent::Type::POINTER_DOWN, id, p, 0, 0}); }
void InputQueue::InjectPointerMove(Vector2 p, int id) { Push({InputEvent::Type::POINTER_MOVE, id, p, 0, 0}); }
void InputQueue::InjectPointerUp(Vector2 p, int id) { Push({InputEvent::Type::POINTER_UP, id, p, 0, 0}); }
void InputQueue::InjectPointerCancel(int id) { Push({InputEvent::Type::POINTER_CANCEL, id, {}, 0, 0}); }
void InputQueue::InjectKeyDown(int key) { Push({InputEvent::Type::KEY_DOWN, key, {}, 0, 0}); }
void InputQueue::InjectKeyUp(int key) { Push({InputEvent::Type::KEY_UP, key, {}, 0, 0}); }
void InputQueue::InjectAxis(int axis, float value) {
  // The mask folds any axis number onto 0 or 1.
  Push({InputEvent::Type::AXIS, axis & 1, {}, std::clamp(value, -1.0f, 1.0f), 0});
}
void InputQueue::InjectText(char32_t c) { Push({InputEvent::Type::TEXT, 0, {}, 0, c}); }

void InputState::Reset() { *this = InputState(); }

void InputState::Latch(InputQueue& queue, float dt) {
  for (Pointer& p : pointers_) {
    if (p.released) p.active = false;  // an ended touch is reported for one frame
    p.pressed = p.released = p.moved = false;
    // Start of this frame's movement; GetTouch subtracts it from the final position.
    p.lastPosition = p.position;
  }
  // Must come before the events are applied, or a press from the last frame would be reported
  // again.
  for (std::uint8_t& k : keys_) k &= KEY_HELD;
  text_.clear();

  auto& events = queue.events_;
  while (!events.empty()) {
    const InputEvent& e = events.front();
    bool isRelease = e.type == InputEvent::Type::POINTER_UP || e.type == InputEvent::Type::POINTER_CANCEL;
    // For a down and up queued together, the up stays at the front of the queue. The next Latch
    // has cleared pressed by the time it looks again, so the release goes through then. Later
    // events wait as well, which keeps their order.
    if (isRelease && pointers_[Slot(e.id)].pressed) break;  // hold back to the next frame
    // The same rule for keys: a key tapped between two frames is seen pressed in one and released
    // in the next.
    if (e.type == InputEvent::Type::KEY_UP && (keys_[KeyIndex(e.id)] & KEY_PRESSED)) break;
    switch (e.type) {
      case InputEvent::Type::POINTER_DOWN: {
        Pointer& p = pointers_[Slot(e.id)];
        // A second down on a held pointer only moves it; it is not a new press.
        if (!p.held) {
          p.held = p.pressed = p.active = true;
          // Starts the delta at the touch point, so a new touch does not report a jump from where
          // the pointer was last.
          p.lastPosition = e.position;
        }
        p.position = e.position;
        break;
      }
      case InputEvent::Type::POINTER_MOVE: {
        Pointer& p = pointers_[Slot(e.id)];
        if (!(p.position == e.position)) p.moved = true;
        p.position = e.position;
        break;
      }
      case InputEvent::Type::POINTER_UP:
      case InputEvent::Type::POINTER_CANCEL: {
        Pointer& p = pointers_[Slot(e.id)];
        if (p.held) {
          p.held = false;
          p.released = true;
        }
        // A cancel carries no position of its own, so the last known one is kept.
        if (e.type == InputEvent::Type::POINTER_UP) p.position = e.position;
        break;
      }
      case InputEvent::Type::KEY_DOWN: {
        std::uint8_t& k = keys_[KeyIndex(e.id)];
        // Repeated downs of a held key, such as auto-repeat, do not count as new presses.
        if (!(k & KEY_HELD)) k |= KEY_HELD | KEY_PRESSED;
        break;
      }
      case InputEvent::Type::KEY_UP: {
        std::uint8_t& k = keys_[KeyIndex(e.id)];
        if (k & KEY_HELD) k = static_cast<std::uint8_t>((k & ~KEY_HELD) | KEY_RELEASED);
        break;
      }
      case InputEvent::Type::AXIS:
        axisInjected_[e.id & 1] = e.value;
        // Injecting 0 hands the axis back to the keys; the smoothed value then falls to 0 from
        // where it was.
        axisIsInjected_[e.id & 1] = e.value != 0.0f;
        break;
      case InputEvent::Type::TEXT:
        text_.push_back(e.character);
        break;
    }
    events.pop_front();
  }

  // Runs after the events so that keys changed this frame already count.
  for (int a = 0; a < 2; ++a) {
    float target = AxisRaw(a);
    float& v = axisSmoothed_[a];
    // Injected values skip the smoothing and take effect at once.
    if (axisIsInjected_[a]) {
      v = target;
      continue;
    }
    if (target != 0.0f) {
      if (v * target < 0.0f) v = 0.0f;  // snap on reversing
      // At dt 0.02 a held key adds 0.06 a frame, reaching full deflection after about a third of a
      // second. Reversing from 0.6 gives -0.06 at once, because the old direction was dropped
      // above.
      v = std::clamp(v + target * AXIS_SENSITIVITY * dt, -1.0f, 1.0f);
      if ((target > 0 && v > target) || (target < 0 && v < target)) v = target;
    } else {
      float step = AXIS_GRAVITY * dt;
      // Within one step of zero the value lands exactly on 0; subtracting a full step would
      // overshoot and swing around it.
      v = std::abs(v) <= step ? 0.0f : v - (v > 0 ? step : -step);
    }
  }
}

bool InputState::KeyHeld(int key) const { return keys_[KeyIndex(key)] & KEY_HELD; }
bool InputState::KeyPressed(int key) const { return keys_[KeyIndex(key)] & KEY_PRESSED; }
bool InputState::KeyReleased(int key) const { return keys_[KeyIndex(key)] & KEY_RELEASED; }

// Opposite keys cancel to 0, and an arrow held together with its letter still counts once.
float InputState::AxisRaw(int axis) const {
  axis &= 1;
  if (axisIsInjected_[axis]) return axisInjected_[axis];
  float v = 0.0f;
  if (axis == 0) {
    if (KeyHeld(KeyCode::RIGHT_ARROW) || KeyHeld('d')) v += 1.0f;
    if (KeyHeld(KeyCode::LEFT_ARROW) || KeyHeld('a')) v -= 1.0f;
  } else {
    if (KeyHeld(KeyCode::UP_ARROW) || KeyHeld('w')) v += 1.0f;
    if (KeyHeld(KeyCode::DOWN_ARROW) || KeyHeld('s')) v -= 1.0f;
  }
  return v;
}

int InputState::TouchCount() const {
  int n = 0;
  for (const Pointer& p : pointers_) n += p.active;
  return n;
}

// index counts active pointers in slot order and is not a finger id: with slots 0 and 2 active,
// GetTouch(1) returns finger 2. Past the end it returns a default Touch whose phase is BEGAN, so
// keep index below TouchCount().
Touch InputState::GetTouch(int index) const {
  int n = 0;
  for (int i = 0; i < MAX_POINTERS; ++i) {
    const Pointer& p = pointers_[i];
    if (!p.active) continue;
    if (n++ != index) continue;
    Touch t;
    t.fingerId = i;
    t.position = p.position;
    t.deltaPosition = p.position - p.lastPosition;
    t.phase = p.pressed    ? TouchPhase::BEGAN
              : p.released ? TouchPhase::ENDED
              : p.moved    ? TouchPhase::MOVED
                           : TouchPhase::STATIONARY;
    return t;
  }
  return {};
}

// ---- facade ----

namespace {
const InputState& State() {
  static const InputState none;
  World* w = World::Current();
  return w ? w->input() : none;
}
// Mouse button 0 is the primary pointer; the other buttons have no source yet.
bool ValidButton(int b) { return b == 0; }
// Any name other than "Vertical" reads the horizontal axis.
int AxisIndex(std::string_view name) { return name == "Vertical" ? 1 : 0; }
}  // namespace

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && State().pointer(0).pressed; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && State().pointer(0).held; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && State().pointer(0).released; }
Vector3 Input::mousePosition() {
  Vector2 p = State().primaryPosition();
  return {p.x, p.y, 0.0f};
}
int Input::touchCount() { return State().TouchCount(); }
Touch Input::GetTouch(int index) { return State().GetTouch(index); }
bool Input::GetKeyDown(int key) { return State().KeyPressed(key); }
bool Input::GetKey(int key) { return State().KeyHeld(key); }
bool Input::GetKeyUp(int key) { return State().KeyReleased(key); }
float Input::GetAxis(std::string_view name) { return State().Axis(AxisIndex(name)); }
float Input::GetAxisRaw(std::string_view name) { return State().AxisRaw(AxisIndex(name)); }
const std::u32string& Input::inputString() { return State().textThisFrame(); }
InputQueue& Input::Queue() {
  static InputQueue orphan;  // no world: events go nowhere
  World* w = World::Current();
  return w ? w->inputQueue() : orphan;
}

}  // namespace engine
