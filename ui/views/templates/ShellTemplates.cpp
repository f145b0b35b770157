/*
 * Gathers the shell's template registrations into a single call and supplies the dimmer shared by
 * its dialogs.
 */
#include "ui/views/templates/ShellTemplates.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"

// Defined in the separate template files and declared here, so a new template needs both a
// declaration and a call below.
void RegisterSplashTemplate();
void RegisterSettingTemplate();
void RegisterLanguagesTemplates();
void RegisterDebugViewTemplate();

void RegisterShellViewTemplates() {
  RegisterSplashTemplate();
  RegisterSettingTemplate();
  RegisterLanguagesTemplates();
  RegisterDebugViewTemplate();
}

namespace ShellLayout {

void AddDimmer(engine::Transform* parent, float alpha) {
  engine::Image* dim =
      engine::UiBuilder::CreateImage("Dimmer", parent, nullptr, engine::Color(0.05f, 0.06f, 0.1f, alpha));
  // Stretches the image over the whole parent. Call this before adding the dialog's panel, so the
  // dimmer stays behind it.
  auto* rt = dim->gameObject->GetComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
}

}  // namespace ShellLayout
