#pragma once
// The language list: one flag button per supported language; the current one is shown enabled
// and does nothing. Choosing another loads it, announces the change, closes the list and then
// lets the engine release what nothing uses any more.
#include <string>

#include "framework/views/UIView.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Transform.h"

class CustomizeButton;

class LanguagesView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/LanguagesView";
  static constexpr const char* BUTTON_TEMPLATE = "UI/Widgets/LanguageButton";

  std::string buttonTemplate = BUTTON_TEMPLATE;
  engine::Ref<engine::Transform> Content;

  void OnLoaded() override;
  void InitButtons();

 private:
  void OnLanguagePressed(CustomizeButton* button);
};
