#pragma once
// Input of the current world, latched once per frame from one injection queue.
//
// Positions are screen pixels with the origin at the bottom left and y up (the reference screen
// is 720x1280 portrait). The window, tests and bots all inject through InputQueue; a pointer id
// of 0 is the mouse's left button or the first finger, the primary pointer the games read.
//
// Latching: the events queued before a frame are applied at the start of it, in order. A release
// of a pointer pressed in that same frame (a tap injected in one go) and everything after it is
// held back to the next frame, so every press is seen as pressed, then released, a frame apart.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/math/Vector3.h"

namespace engine {

enum class TouchPhase : std::uint8_t { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::BEGAN;
  int tapCount = 1;
};

// Key codes: printable keys are their lower-case ASCII code; the rest below.
namespace KeyCode {
inline constexpr int NONE = 0;
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int RETURN = 13;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int DELETE_KEY = 127;
inline constexpr int UP_ARROW = 273;
inline constexpr int DOWN_ARROW = 274;
inline constexpr int RIGHT_ARROW = 275;
inline constexpr int LEFT_ARROW = 276;
inline constexpr int LEFT_SHIFT = 304;
inline constexpr int BACK = 400;  // the phone's back button
inline constexpr int KEY_LIMIT = 512;
}  // namespace KeyCode

struct InputEvent {
  enum class Type : std::uint8_t {
    POINTER_DOWN,
    POINTER_MOVE,
    POINTER_UP,
    POINTER_CANCEL,
    KEY_DOWN,
    KEY_UP,
    AXIS,
    TEXT
  };
  Type type = Type::POINTER_DOWN;
  int id = 0;  // pointer id, key code, or axis (0 horizontal, 1 vertical)
  Vector2 position;
  float value = 0.0f;  // axis value
  char32_t character = 0;
};

class InputQueue {
 public:
  void InjectPointerDown(Vector2 position, int pointerId = 0);
  void InjectPointerMove(Vector2 position, int pointerId = 0);
  void InjectPointerUp(Vector2 position, int pointerId = 0);
  void InjectPointerCancel(int pointerId = 0);
  void InjectKeyDown(int key);
  void InjectKeyUp(int key);
  // Sets an axis until set again (a bot's stick); 0 horizontal, 1 vertical; clamped to -1..1.
  void InjectAxis(int axis, float value);
  void InjectText(char32_t character);
  bool Empty() const { return events_.empty(); }
  void Clear() { events_.clear(); }

  // Sees every event as it is injected, before it is queued; false drops it. Input recording
  // and replay install one (platform/engine/input/record); null keeps every event.
  using Filter = std::function<bool(const InputEvent&)>;
  void SetFilter(Filter filter) { filter_ = std::move(filter); }

 private:
  friend class InputState;
  void Push(const InputEvent& event);
  std::deque<InputEvent> events_;
  Filter filter_;
};

class InputState {
 public:
  static constexpr int MAX_POINTERS = 10;

  // Applies the queued events for the frame starting now (see the latching rule above).
  void Latch(InputQueue& queue, float unscaledDeltaTime);
  void Reset();

  struct Pointer {
    bool held = false, pressed = false, released = false, moved = false, active = false;
    Vector2 position, lastPosition;
  };
  const Pointer& pointer(int id) const { return pointers_[Slot(id)]; }
  bool KeyHeld(int key) const;
  bool KeyPressed(int key) const;
  bool KeyReleased(int key) const;
  float AxisRaw(int axis) const;
  float Axis(int axis) const { return axisSmoothed_[axis & 1]; }
  int TouchCount() const;
  Touch GetTouch(int index) const;
  Vector2 primaryPosition() const { return pointers_[0].position; }
  const std::u32string& textThisFrame() const { return text_; }

 private:
  static int Slot(int id) { return id >= 0 && id < MAX_POINTERS ? id : 0; }
  Pointer pointers_[MAX_POINTERS];
  std::uint8_t keys_[KeyCode::KEY_LIMIT] = {};  // bit 0 held, 1 pressed, 2 released
  float axisInjected_[2] = {0, 0};
  bool axisIsInjected_[2] = {false, false};
  float axisSmoothed_[2] = {0, 0};
  std::u32string text_;
};

// Reads the current world's input state.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool touchSupported() { return true; }
  static bool GetKeyDown(int key);
  static bool GetKey(int key);
  static bool GetKeyUp(int key);
  // "Horizontal" or "Vertical": keys (arrows, A/D, W/S) smoothed toward -1..1, or the injected value.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static const std::u32string& inputString();
  // The current world's queue (tests, bots and the window inject here).
  static InputQueue& Queue();
};

}  // namespace engine
