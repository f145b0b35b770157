#pragma once
// The update prompt shown when the store has a newer build.
#include "framework/views/UIView.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

class UpdateView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Update";
  engine::Ref<engine::GameObject> crossPromoButton;

  void OnLoaded() override;
  void OnUpdateButtonPressed();
};
