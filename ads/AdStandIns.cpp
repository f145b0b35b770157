#include "ads/AdStandIns.h"

#include "ads/AdCardPresenter.h"
#include "framework/common/Logger.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/object/GameObject.h"
#include "platform/sdk/mediation/SimulatedAdNetwork.h"
#include "platform/sdk/push/PushMessagingSdk.h"
#include "services/common/Settings.h"

namespace Brivolt::AdStandIns {
namespace {

// Waits for the messaging handler (push starts only after enough levels), then delivers.
class PendingPush : public engine::Behaviour {
 public:
  std::string body;

 private:
  void Update() override {
    // Checked again every frame, with no time limit.
    if (!SDK::PushMessagingSdk::HasMessageHandler()) return;
    SDK::PushMessagingSdk::Deliver({"--push", "Loo Levels", body});
    // Removing the object after the delivery keeps the message from being sent again on the next
    // frame.
    engine::Object::Destroy(gameObject);
  }
};

}  // namespace

void Install(const Settings& s) {
  SDK::AdNetworkKnobs knobs;
  // Each knob's current value is passed as the fallback, so a missing setting leaves the default
  // unchanged.
  knobs.initDelay = s.GetDouble("mediationInitDelay", knobs.initDelay);
  knobs.loadDelay = s.GetDouble("mediationLoadDelay", knobs.loadDelay);
  knobs.fillRate = s.GetDouble("mediationFillRate", knobs.fillRate);
  knobs.loadErrorCode = static_cast<int>(s.GetInt("mediationLoadErrorCode", knobs.loadErrorCode));
  knobs.displayErrorCode = static_cast<int>(s.GetInt("mediationDisplayErrorCode", knobs.displayErrorCode));
  knobs.adSeconds = s.GetDouble("mediationAdSeconds", knobs.adSeconds);
  knobs.autoCloseSeconds = s.GetDouble("mediationAutoCloseSeconds", knobs.autoCloseSeconds);
  SDK::SimulatedAdNetwork::Instance().Reset(knobs);

  SDK::PushKnobs push;
  push.dependencyStatus = s.GetString("pushDependencyStatus", push.dependencyStatus);
  push.tokenDelay = s.GetDouble("pushTokenDelay", push.tokenDelay);
  SDK::PushMessagingSdk::Reset(push);

  // Comes after the Reset above, so the presenter joins a network that already has its knobs.
  if (engine::Application::runMode() != engine::RunMode::HEADLESS) AdCardPresenter::Create();
}

void DeliverPushWhenReady(const std::string& body) {
  // An empty body means there is nothing to deliver, so no object is created.
  if (body.empty()) return;
  engine::GameObject* go = engine::GameObject::Create("PendingPush");
  engine::Object::DontDestroyOnLoad(go);
  go->AddComponent<PendingPush>()->body = body;
  Logger::Info("notification from the command line waits for push messaging", "[FIREBASE]");
}

}  // namespace Brivolt::AdStandIns
