/*
 * Starts push messaging and posts the device's registration to the publisher service.
 * OnInitializeFireBaseMessenger asks the library for its dependencies and at once starts
 * RegistrationSequence, which sleeps until SetupInfo has run and OnTokenReceived has stored a
 * token, in either order. The token is shared between the library's handlers and the sequence, so
 * it is read and written under tokenMutex. Incoming notifications take a separate path: their body
 * alone goes out through MessageNotifyEvent.
 */
#include "services/push/FireBaseMgr.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "platform/sdk/push/PushMessagingSdk.h"
#include "services/common/ServiceJson.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"
#include "services/device/DeviceInfo.h"

namespace Brivolt {

nlohmann::ordered_json ToJson(const PushRegisterParams& p) {
  nlohmann::ordered_json j;
  j["token"] = p.token;
  j["platform"] = p.platform;
  j["bvUid"] = p.bvUid;
  j["bundleId"] = p.bundleId;
  j["country"] = p.country;
  return j;
}

void FireBaseMgr::SetupInfo(const GameInfo& info, const std::string& BVUID) {
  if (isSetUp) return;
  gameInfo = info;
  bvuid = BVUID;
  isSetUp = true;
}

// Leaving the old channel first keeps the manager registered with one channel at most, so a single
// raise cannot reach it twice. Passing null just unbinds.
void FireBaseMgr::ListenTo(const std::shared_ptr<BasicEvent>& initEvent) {
  if (boundEvent) boundEvent->UnregisterListener(this);
  boundEvent = initEvent;
  if (boundEvent) boundEvent->RegisterListener(this);
}

void FireBaseMgr::OnDestroy() {
  if (boundEvent) boundEvent->UnregisterListener(this);
  boundEvent.reset();
}

void FireBaseMgr::OnInitializeFireBaseMessenger() {
  // Set before any work, so a second raise of the event cannot start a second
  // RegistrationSequence. It stays set even if the library throws below.
  if (isInitCall) return;
  isInitCall = true;
  try {
    // The handlers outlive nothing: they look the manager up, so a destroyed one is simply absent.
    SDK::PushMessagingSdk::CheckAndFixDependenciesAsync([](const std::string& status) {
      FireBaseMgr* self = Instance();
      if (!self) return;
      // Any other status installs no handlers, so no token comes in through them and
      // RegistrationSequence goes on waiting.
      if (status == "available") {
        SDK::PushMessagingSdk::SetTokenReceivedHandler([](const std::string& t) {
          if (FireBaseMgr* m = Instance()) m->OnTokenReceived(t);
        });
        SDK::PushMessagingSdk::SetMessageReceivedHandler([](const SDK::PushNotification& n) {
          if (FireBaseMgr* m = Instance()) m->OnMessageReceived(n.sender, n.title, n.body);
        });
      } else {
        Logger::Error("Could not resolve all Firebase dependencies: " + status, TAG);
      }
    });
  } catch (const std::exception& e) {
    Logger::Error(std::string("Firebase error: ") + e.what(), "[BRIVOLT][FIREBAE]");
  }
  // Not waiting for the dependency answer: the sequence itself waits for the token.
  StartCoroutine(RegistrationSequence());
}

void FireBaseMgr::OnTokenReceived(const std::string& newToken) {
  std::lock_guard<std::mutex> lock(tokenMutex);
  token = newToken;
}

// Returns a copy made under the lock; a reference could be read while a handler replaces the
// string.
std::string FireBaseMgr::Token() const {
  std::lock_guard<std::mutex> lock(tokenMutex);
  return token;
}

void FireBaseMgr::OnMessageReceived(const std::string&, const std::string&, const std::string& body) {
  // An exception from a listener ends here instead of passing into the messaging library that
  // called the handler.
  try {
    if (MessageNotifyEvent) MessageNotifyEvent->Raise(body);
  } catch (const std::exception& e) {
    Logger::Error(e.what(), "[OnMessageReceived]");
  }
}

engine::Coroutine FireBaseMgr::RegistrationSequence() {
  auto ready = [this] { return isSetUp && !Token().empty(); };
  co_await engine::WaitUntil(ready);
  PushRegisterParams params;
  params.token = Token();
  params.bvUid = bvuid;
  params.bundleId = BundleId();
  params.country = DeviceInfo::Instance()->Country();
  const std::string url = gameInfo.ApiUrl() + PUSH_REGISTER_API;
  // Set before the request goes out: it means a registration was attempted, not accepted. A failed
  // answer is logged and leaves it true.
  registrationSent = true;
  auto handle = SendRequest(Utils::GetRequest(url, "POST", gameInfo.GetBVToken(),
                                              Utils::GetBodyRawFromSerializeClass(params), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  if (IsNetworkError(response) || IsHttpError(response))
    Logger::Info("push registration failed: " + response.error, TAG);
  else
    Logger::Info("push registration answered " + std::to_string(response.status), TAG);
  // Released last, because response refers into the handle.
  handle.reset();
}

}  // namespace Brivolt
