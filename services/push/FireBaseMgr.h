#pragma once
// Push messaging: starts the messaging library once the player has played enough levels,
// registers the device's push token with the publisher service (once per process, after both the
// player id and the token exist), and raises MessageNotifyEvent with the body of every incoming
// notification. One instance for the process (persistent singleton).
//
// The push start is bound to GameApplication::InitFireBaseEvent by ListenTo (the scene's wiring);
// it is not called from game code.
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/common/Singleton.h"
#include "framework/events/Channels.h"
#include "services/common/GameInfo.h"

namespace Brivolt {

// Body of the push registration.
struct PushRegisterParams {
  std::string token;
  std::string platform = "FCM";
  std::string bvUid;
  std::string bundleId;
  std::string country;
};

nlohmann::ordered_json ToJson(const PushRegisterParams& params);

class FireBaseMgr : public Utilities::SingletonPersistent<FireBaseMgr>, public IEventReceiver<> {
 public:
  static constexpr const char* PUSH_REGISTER_API = "player/push/registration";
  static constexpr const char* TAG = "[FIREBASE]";

  std::shared_ptr<StringEvent> MessageNotifyEvent;
  GameInfo gameInfo;
  std::string bvuid;
  bool isSetUp = false;
  bool isInitCall = false;

  // Only the first call counts (its id is kept even when empty).
  void SetupInfo(const GameInfo& info, const std::string& BVUID);
  // The push start; once per process.
  void OnInitializeFireBaseMessenger();
  // Binds the push start to an event channel (GameApplication::InitFireBaseEvent).
  void ListenTo(const std::shared_ptr<BasicEvent>& initEvent);

  // Messaging-library handlers; they may be called off the main thread by a real library.
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& sender, const std::string& title, const std::string& body);

  std::string Token() const;
  bool IsRegistrationSent() const { return registrationSent; }

  void OnEventRaised() override { OnInitializeFireBaseMessenger(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Coroutine RegistrationSequence();

  mutable std::mutex tokenMutex;
  std::string token;
  bool registrationSent = false;
  std::shared_ptr<BasicEvent> boundEvent;
};

}  // namespace Brivolt
