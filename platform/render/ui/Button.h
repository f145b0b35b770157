// A pressable screen element: tints its graphic by state, squashes to 92 % while pressed and
// calls onClick when released over itself (not after a drag, never while not interactable).
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  static constexpr float PRESSED_SCALE = 0.92f;

  UiAction onClick;
  Graphic* targetGraphic = nullptr;  // the graphic on the same object when left null
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool squash = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Release();
  void ApplyTint();
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  Vector3 restScale_;
};

}  // namespace engine
