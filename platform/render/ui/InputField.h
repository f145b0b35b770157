// A one-line text input: a click focuses it; typed characters go in until Return, a click
// elsewhere, or the character limit. Shows the placeholder while empty.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Behaviour, public IPointerClickHandler {
 public:
  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;
  int characterLimit = 0;  // code points; 0 = none
  bool interactable = true;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
  float blink_ = 0;
};

}  // namespace engine
