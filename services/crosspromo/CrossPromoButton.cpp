/*
 * Builds the promotion button's object tree and switches it between two faces: a promotion's
 * animated sprite sheet with its name, or a native ad. Create makes a background and hands it to
 * Attach, which adds the layout and binds the press. The SetContent overloads then choose the face
 * and set index and hasContent, which Update and OnButtonPressed test before they act. Texture,
 * name and grid of a promotion are read from CrossPromo by index, while a native ad is held as a
 * shared item whose use begins and ends here.
 */
#include "services/crosspromo/CrossPromoButton.h"

#include <cmath>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "services/crosspromo/CrossPromo.h"
#include "services/crosspromo/NativeAdItem.h"
#include "services/crosspromo/NativeAdPanel.h"
#include "services/crosspromo/PromoRawImage.h"

namespace Brivolt {

using engine::Palette::INK;
using engine::Palette::WHITE;

CrossPromoButton* CrossPromoButton::Create(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 size,
                                           engine::Vector2 position) {
  engine::Image* background = engine::UiBuilder::CreateImage(
      "CrossPromoButton", parent, engine::UiBuilder::RoundedSprite(24), WHITE, anchor, size, position);
  return Attach(background->gameObject);
}

// Can be called again on the same object: a button already there is returned unchanged, so the
// layout is built once. A null object gives null. RectTransform and Button are added just where
// they are missing.
CrossPromoButton* CrossPromoButton::Attach(engine::GameObject* object) {
  if (!object) return nullptr;
  if (auto* existing = object->GetComponent<CrossPromoButton>()) return existing;
  if (!object->GetComponent<engine::RectTransform>()) object->AddComponent<engine::RectTransform>();
  if (!object->GetComponent<engine::Button>()) object->AddComponent<engine::Button>();
  engine::Transform* root = object->transform;

  engine::RectTransform* normal = engine::UiBuilder::CreateRect("NormalPanel", root);
  normal->Stretch();
  engine::RectTransform* artRect = engine::UiBuilder::CreateRect("Artwork", normal->gameObject->transform);
  artRect->Stretch(10, 44, 10, 10);
  auto* art = artRect->gameObject->AddComponent<PromoRawImage>();
  // The artwork and the texts take no pointer hits, so a press reaches the Button on the root
  // object.
  art->raycastTarget = false;
  engine::Text* name = engine::UiBuilder::CreateText("GameName", normal->gameObject->transform, "", 26, INK,
                                                     {0.5f, 0.0f}, {170, 36}, {0, 22});
  name->alignment = engine::TextAnchor::MIDDLE_CENTER;
  name->wrap = false;
  name->raycastTarget = false;

  engine::RectTransform* adRect = engine::UiBuilder::CreateRect("NativeAdPanel", root);
  adRect->Stretch();
  auto* panel = adRect->gameObject->AddComponent<NativeAdPanel>();
  engine::Transform* ad = adRect->gameObject->transform;
  auto label = [&](const char* labelName, int fontSize, engine::Vector2 position) {
    engine::Text* t =
        engine::UiBuilder::CreateText(labelName, ad, "", fontSize, INK, {0.5f, 0.5f}, {170, 28}, position);
    t->alignment = engine::TextAnchor::MIDDLE_CENTER;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
  };
  panel->advertiserName = label("AdvertiserName", 22, {0, 74});
  panel->socialContext = label("SocialContext", 16, {0, 52});
  panel->iconImage = engine::UiBuilder::CreateImage("Icon", ad, engine::UiBuilder::RoundedSprite(8),
                                                    engine::Palette::SKY_TEAL, {0.0f, 1.0f}, {32, 32}, {24, -24});
  panel->mediaView = engine::UiBuilder::CreateImage("Media", ad, engine::UiBuilder::RoundedSprite(8),
                                                    engine::Palette::PORCELAIN, {0.5f, 0.5f}, {150, 54}, {0, 8});
  panel->body = label("Body", 14, {0, -32});
  panel->sponsored = label("Sponsored", 12, {0, -50});
  panel->callToActionButton = engine::UiBuilder::CreateButton("CallToAction", ad, "", engine::Palette::SUCCESS_GREEN,
                                                              {0.5f, 0.0f}, {150, 30}, {0, 18});
  if (auto* ctaLabel = panel->callToActionButton->gameObject->GetComponentInChildren<engine::Text>())
    ctaLabel->fontSize = 18;
  engine::Text* choices = engine::UiBuilder::CreateText("AdChoices", ad, "i", 16, engine::Palette::COOL_GREY,
                                                        {1.0f, 1.0f}, {24, 24}, {-14, -14});
  choices->gameObject->SetActive(false);
  panel->adChoices = choices->gameObject;
  // The ad face starts hidden; SetContent with an item turns it on.
  adRect->gameObject->SetActive(false);

  auto* button = object->AddComponent<CrossPromoButton>();
  button->GameName = name;
  button->image = art;
  button->normalPanel = normal->gameObject;
  button->nativeAdPanel = panel;
  button->Bind();  // the fields are set only now
  return button;
}

void CrossPromoButton::Awake() { Bind(); }

// Runs from Awake and again at the end of Attach, because Awake may come before the image field is
// filled. The two flags keep a repeated call from copying the material again or adding a second
// listener, which would handle one press twice.
void CrossPromoButton::Bind() {
  if (image && !materialCopied) {
    image->UsePrivateMaterial();
    materialCopied = true;
  }
  if (pressBound) return;
  if (auto* press = GetComponent<engine::Button>()) {
    pressBound = true;
    // The listener belongs to the Button component, so it holds a Ref and checks it instead of
    // relying on a raw this.
    engine::Ref<CrossPromoButton> self(this);
    press->onClick.AddListener([self] {
      if (self) self->OnButtonPressed();
    });
  }
}

void CrossPromoButton::SetContent(int promoIndex) {
  CrossPromo* promo = CrossPromo::Instance();
  gameObject->SetActive(true);
  if (replacementObject) replacementObject->SetActive(false);
  if (normalPanel) normalPanel->SetActive(true);
  if (nativeAdPanel) nativeAdPanel->gameObject->SetActive(false);
  // A button that was showing an ad gives its item back here, so the item is not held while a
  // promotion is on display.
  if (nativeAdItem) ReleaseNativeAd();

  index = promoIndex;
  if (image) image->SetTexture(promo ? promo->GetTexture(index) : nullptr);
  if (GameName) GameName->text = promo ? promo->GetGameName(index) : std::string();
  const engine::Vector2 grid = promo ? promo->GetGridSize(index) : engine::Vector2{};
  // The grid arrives as floats; rounding keeps 3.9999 at 4 columns, where a plain cast would give
  // 3.
  crossPromoCol = static_cast<int>(std::lround(grid.x));
  crossPromoRow = static_cast<int>(std::lround(grid.y));
  // Share of the sheet that one cell covers: 4 columns and 2 rows give 0.25 by 0.5. A zero on
  // either side selects the whole texture and avoids the division.
  crossPromoScale = (crossPromoCol == 0 || crossPromoRow == 0)
                        ? engine::Vector2{1.0f, 1.0f}
                        : engine::Vector2{1.0f / crossPromoCol, 1.0f / crossPromoRow};
  crossPromoTime = 0.0f;
  crossPromoFrame = 0;
  hasContent = true;
  // Draws the first cell at once, since Update redraws only when the frame number changes and
  // would leave the previous offset in place until then.
  DrawFrame();
  Trigger("show");
}

void CrossPromoButton::SetContent(const std::shared_ptr<NativeAdItem>& item) {
  gameObject->SetActive(true);
  if (replacementObject) replacementObject->SetActive(false);
  if (nativeAdPanel) nativeAdPanel->gameObject->SetActive(true);
  if (normalPanel) normalPanel->SetActive(false);
  if (nativeAdItem && nativeAdItem != item) nativeAdItem->EndUse();
  nativeAdItem = item;
  if (nativeAdItem) nativeAdItem->BeginUse();
  // This index makes Update and OnButtonPressed return early: there is no sheet to animate and no
  // store page to open.
  index = NATIVE_AD_INDEX;
  if (image) image->SetTexture(nullptr);
  if (GameName) GameName->text.clear();
  if (nativeAdPanel && nativeAdItem) nativeAdPanel->Setup(nativeAdItem->ad);
  hasContent = true;
}

// Clearing hasContent stops animation and presses. The index and a held ad item stay as they are;
// the item is given back by a later SetContent or by OnDestroy.
void CrossPromoButton::Hide() {
  Trigger("hide");
  gameObject->SetActive(false);
  if (replacementObject) replacementObject->SetActive(true);
  hasContent = false;
  if (image) image->SetTexture(nullptr);
}

void CrossPromoButton::OnButtonPressed() {
  if (!hasContent || index == NATIVE_AD_INDEX) return;
  if (CrossPromo* promo = CrossPromo::Instance()) promo->OnCrossPromoTap(index);
}

void CrossPromoButton::Update() {
  if (!hasContent || index == NATIVE_AD_INDEX) return;
  // A sheet without a grid shows whole and stands still.
  if (crossPromoCol <= 0 || crossPromoRow <= 0) return;
  const int previous = crossPromoFrame;
  crossPromoTime += engine::Time::deltaTime();
  // Catches up after a slow frame and carries the remainder over: 0.12 s advances two cells and
  // leaves 0.02 s for the next call.
  while (crossPromoTime > CROSS_PROMO_FRAME_TIME) {
    crossPromoTime -= CROSS_PROMO_FRAME_TIME;
    ++crossPromoFrame;
  }
  // Wraps after the last cell, so with 8 cells frame 9 becomes 1. The grid check above keeps the
  // divisor from being zero.
  crossPromoFrame %= crossPromoCol * crossPromoRow;
  if (crossPromoFrame != previous) DrawFrame();
}

void CrossPromoButton::OnDestroy() {
  if (nativeAdItem) ReleaseNativeAd();
}

// Needs a non-null nativeAdItem, which both callers check. The item is dropped before CrossPromo
// is told, so the button no longer holds it during that call.
void CrossPromoButton::ReleaseNativeAd() {
  nativeAdItem->EndUse();
  nativeAdItem.reset();
  if (CrossPromo* promo = CrossPromo::Instance()) promo->ClearActiveNativeAdButton(this);
}

void CrossPromoButton::DrawFrame() {
  if (!image) return;
  engine::Vector4 st{1.0f, 1.0f, 0.0f, 0.0f};
  if (crossPromoCol > 0 && crossPromoRow > 0) {
    // Texture rows count from the bottom, frames from the top row.
    const int column = crossPromoFrame % crossPromoCol;
    // For 4 columns and 2 rows, frame 5 is column 1 of row 1, giving offset (0.25, 0); frame 0
    // gives (0, 0.5), the upper left cell.
    const int row = crossPromoFrame / crossPromoCol;
    st = {crossPromoScale.x, crossPromoScale.y, crossPromoScale.x * column,
          crossPromoScale.y * static_cast<float>(crossPromoRow - 1 - row)};
  }
  // Written to the material itself, so the private copy made in Bind is what keeps buttons from
  // moving each other's artwork.
  image->material->SetVector(PromoRawImage::TEXTURE_ST, st);
}

void CrossPromoButton::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

}  // namespace Brivolt
