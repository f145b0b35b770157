#pragma once
// The promotion button itself: plays a promotion's artwork as a sprite-sheet animation (cells
// left to right, top row first, CROSS_PROMO_FRAME_TIME each) with the game's name, or shows a
// native ad in its ad panel. CrossPromo decides what it shows; a press on a promotion opens the
// promoted game's store page (native-ad taps go to the ad client through its registered views).
//
// Build one with Create (a fresh layout) or Attach (the layout added to an existing button
// object), or set the fields by hand. At creation the artwork image gets a private copy of its
// material, so every button animates on its own.
#include <memory>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Brivolt {

class NativeAdPanel;
class PromoRawImage;
struct NativeAdItem;

class CrossPromoButton : public engine::Behaviour {
 public:
  static constexpr int NATIVE_AD_INDEX = -2;
  static constexpr float CROSS_PROMO_FRAME_TIME = 0.05f;

  engine::Ref<engine::Text> GameName;
  engine::Ref<PromoRawImage> image;
  engine::Ref<engine::Animator> animator;  // optional; triggers "show" and "hide"
  int index = -1;
  engine::Vector2 crossPromoScale{1.0f, 1.0f};
  int crossPromoRow = 0;
  int crossPromoCol = 0;
  float crossPromoTime = 0.0f;
  int crossPromoFrame = 0;
  bool hasContent = false;
  engine::Ref<engine::GameObject> normalPanel;
  engine::Ref<NativeAdPanel> nativeAdPanel;
  engine::Ref<engine::GameObject> replacementObject;  // optional; shown while the button is hidden
  std::shared_ptr<NativeAdItem> nativeAdItem;

  // A button of the given size with the artwork, name and native-ad layouts.
  static CrossPromoButton* Create(engine::Transform* parent, engine::Vector2 anchor = {0.5f, 0.5f},
                                  engine::Vector2 size = {180, 180}, engine::Vector2 position = {});
  // The button of that object, made (layout included, filling the object's rectangle) on first use.
  static CrossPromoButton* Attach(engine::GameObject* object);

  // A promotion (-1 the default) from CrossPromo's list.
  void SetContent(int promoIndex);
  void SetContent(const std::shared_ptr<NativeAdItem>& item);
  void Hide();
  void OnButtonPressed();
  bool IsShowingNativeAd() const { return index == NATIVE_AD_INDEX; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReleaseNativeAd();
  void DrawFrame();
  void Trigger(const char* name);
  void Bind();
  bool pressBound = false;
  bool materialCopied = false;
};

}  // namespace Brivolt
