#pragma once
// Asks which save to keep when the online copy differs from this device's: both records side by
// side, each with its own keep button. Shown on the cloud save's conflict event; closes after the
// choice.
#include "framework/views/UIView.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/Text.h"

class ConflictView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/SaveConflict";

  engine::Ref<engine::Text> localCurrency;
  engine::Ref<engine::Text> onlineCurrency;

  void OnLoaded() override;
  void OnKeepLocal();
  void OnKeepOnline();

 private:
  bool chosen = false;
};
