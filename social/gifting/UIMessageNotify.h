#pragma once
// The small banner that shows the text of an incoming push notification: sets the label and
// fires the animation trigger "Show" of the animator on the same object.
#include <memory>
#include <string>

#include "framework/events/Channels.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/Text.h"

namespace Brivolt {

class UIMessageNotify : public engine::Behaviour, public IEventReceiver<std::string> {
 public:
  engine::Ref<engine::Text> content;

  void OnMessageNotify(const std::string& message);
  // Binds the banner to the notification channel (the scene's wiring).
  void ListenTo(const std::shared_ptr<StringEvent>& channel);
  void OnEventRaised(const std::string& message) override { OnMessageNotify(message); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> animator;
  std::shared_ptr<StringEvent> bound;
};

}  // namespace Brivolt
