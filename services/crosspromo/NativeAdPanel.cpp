/*
 * Hands a native ad the objects that make up its layout, then copies the ad's texts into the
 * labels the panel has. Views that are not set are skipped.
 */
#include "services/crosspromo/NativeAdPanel.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "platform/sdk/nativead/NativeAd.h"

namespace Brivolt {

void NativeAdPanel::Setup(const std::shared_ptr<SDK::NativeAd>& ad) {
  if (!ad) return;
  // An unset view goes in as null, so a partial layout can still be registered.
  ad->RegisterGameObjectsForInteraction(mediaView ? mediaView->gameObject : nullptr,
                                        callToActionButton ? callToActionButton->gameObject : nullptr,
                                        iconImage ? iconImage->gameObject : nullptr, uiCamera.Get());
  if (adChoices) ad->AttachAdChoices(adChoices.Get());
  if (advertiserName) advertiserName->text = ad->AdvertiserName();
  if (socialContext) socialContext->text = ad->SocialContext();
  if (body) body->text = ad->Body();
  if (sponsored) sponsored->text = ad->SponsoredLabel();
  // The call-to-action text belongs to a label below the button, so it is looked up among the
  // button's children.
  if (callToActionButton)
    if (auto* label = callToActionButton->gameObject->GetComponentInChildren<engine::Text>())
      label->text = ad->CallToAction();
}

}  // namespace Brivolt
