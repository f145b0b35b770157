#pragma once
// The layout a native ad fills on a promotion button: texts, media view, icon, call-to-action
// button and the ad-choices mark. The views set the fields; Setup fills them from an ad.
#include <memory>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Text;
class Image;
class Button;
class Camera;
class GameObject;
}  // namespace engine

namespace Brivolt {
namespace SDK {
class NativeAd;
}

class NativeAdPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> advertiserName;
  engine::Ref<engine::Text> socialContext;
  engine::Ref<engine::Text> body;
  engine::Ref<engine::Text> sponsored;
  engine::Ref<engine::Image> mediaView;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Button> callToActionButton;
  engine::Ref<engine::GameObject> adChoices;
  // The camera the views are seen through (the UI camera); may stay empty for screen canvases.
  engine::Ref<engine::Camera> uiCamera;

  // Nothing happens without an ad.
  void Setup(const std::shared_ptr<SDK::NativeAd>& ad);
};

}  // namespace Brivolt
