/*
 * Builds the list from the localization data, one template copy per language, and reacts to a
 * press through OnLanguagePressed. The object name of each copy carries the language name from one
 * step to the other.
 */
#include "ui/views/LanguagesView.h"

#include "framework/events/EventListener.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/text/Emoji.h"
#include "presentation/localization/Localization.h"
#include "ui/stack/UIManager.h"
#include "ui/views/CustomizeButton.h"

void LanguagesView::OnLoaded() {
  UIView::OnLoaded();
  InitButtons();
}

void LanguagesView::InitButtons() {
  Localization* loc = Localization::Instance();
  if (!loc || !Content) return;
  for (const LanguageInfo& info : loc->languageData.infos) {
    engine::GameObject* copy = engine::Templates::Instantiate(buttonTemplate, Content.Get());
    if (!copy) continue;
    // This name is the key that OnLanguagePressed passes to LoadLanguage, so it must stay equal to
    // info.Name.
    copy->name = info.Name;
    if (CustomizeButton* b = copy->GetComponent<CustomizeButton>()) {
      engine::SpritePtr flag = engine::Emoji::GetSprite(info.languageSprite);
      // The same flag serves both states, so only the face tint tells the current language apart.
      b->statusIcon[0] = flag;
      b->statusIcon[1] = flag;
      b->pressedAction = [this](CustomizeButton* pressed) { OnLanguagePressed(pressed); };
      b->SetEnable(info.Name == loc->CurrentLanguage());
    }
  }
}

void LanguagesView::OnLanguagePressed(CustomizeButton* button) {
  if (!button || button->Enabled()) return;
  Localization* loc = Localization::Instance();
  if (!loc) return;
  // Listeners and the view stack are told from the load's callback, not straight after the call.
  loc->LoadLanguage(button->gameObject->name, false, [] {
    if (Brivolt::EventListener* events = Brivolt::EventListener::Instance()) events->DispatchLanguageChanged();
    if (UIManager* ui = UIManager::Instance())
      ui->PopView(UILayer::FOREGROUND, [] { engine::Resources::UnloadUnusedAssets(); });
  });
}
