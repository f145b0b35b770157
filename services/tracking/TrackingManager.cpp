/*
 * Stamps named events, queues them and passes them to the service in batches. Both send methods go
 * through Record and then Trigger, which starts either SendingLoop or a CountDown that ends in a
 * forced Trigger. SendingLoop moves events from the queue to inFlight, and SendBatch empties
 * inFlight once the answer is in, putting the events back on failure. The main queue is read from
 * its file by MainChannel and written by SaveQueue, so code that adds to or saves that queue must
 * get it through MainChannel.
 */
#include "services/tracking/TrackingManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "framework/common/Utils.h"
#include "framework/common/UtilsObjectFile.h"
#include "platform/engine/math/NumberText.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/device/BrivoltSDK.h"
#include "platform/sdk/device/FacebookAppEvents.h"
#include "platform/sdk/device/Guid.h"
#include "services/common/ServiceJson.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"
#include "services/device/DeviceInfo.h"

namespace Brivolt {
namespace {

constexpr std::string_view TAG = "[Brivolt]";

}  // namespace

std::optional<double> TrackingManager::ValueToSum(std::string_view value) {
  if (value.empty()) return std::nullopt;
  double number = 0;
  // Infinity and NaN count as no number, so one odd value cannot spoil the sum.
  if (!engine::ParseReal(value, number) || !std::isfinite(number)) return std::nullopt;
  return number;
}

void TrackingManager::Awake() {
  SingletonPersistentAutoCreate::Awake();
  gameInfo = GameInfo::Current();
  // An id set before Awake wins over the stored one.
  if (cfgId.empty()) cfgId = OfflineData::GetString("CFGID", "localConfig");
  GenerateUID();
}

void TrackingManager::Initialize(GameInfo info) { gameInfo = std::move(info); }

void TrackingManager::SetBVUID(std::string uid) {
  // SendingLoop ends at once while the id is empty, so events recorded until now are waiting; the
  // forced triggers send them without a count-down.
  bvUID = std::move(uid);
  StartCheckSendEvents(true);
  StartCheckSendXPromoEvents(true);
}

TrackingManager::Channel& TrackingManager::MainChannel() {
  if (queueLoaded) return main;
  // Set before the file is read, so a missing or unreadable file is tried once and not again at
  // each event.
  queueLoaded = true;
  if (!Utils::IsSaveFileExist(TRACKING_SAVE)) return main;
  const auto object = Utils::LoadFileObject(TRACKING_SAVE);
  if (!object || !object->is_array()) {
    Logger::Error(std::string(TRACKING_SAVE) + " cannot be read; starting with an empty queue", TAG);
    return main;
  }
  for (const auto& element : *object)
    if (auto event = TrackingEvent::FromJson(element)) main.queue.push_back(std::move(*event));
  return main;
}

const std::deque<TrackingEvent>& TrackingManager::Queue() { return MainChannel().queue; }

void TrackingManager::SendEvent(const std::string& eventName, std::optional<std::string> eventValue) {
  Channel& channel = MainChannel();
  Record(channel, eventName, eventValue);
  // With 3000 events queued, recording one more makes 3001 and drops the oldest.
  if (channel.queue.size() > MAX_QUEUE) channel.queue.pop_front();
  StartCheckSendEvents(false);
}

void TrackingManager::SendCrossPromoEvent(const std::string& eventName, std::optional<std::string> eventValue) {
  Record(xPromo, eventName, eventValue);
  StartCheckSendXPromoEvents(false);
}

void TrackingManager::Record(Channel& channel, const std::string& eventName,
                             const std::optional<std::string>& eventValue) {
  // The mirror is made at recording time, so a batch that fails and is sent again is not reported
  // to Facebook twice.
  if (SDK::FacebookAppEvents::IsInitialized())
    SDK::FacebookAppEvents::LogAppEvent(eventName, ValueToSum(eventValue.value_or("")));
  TrackingEvent event;
  event.eventName = eventName;
  event.value = eventValue.value_or("");
  event.timeInMs = Utils::GetTimeStamp();
  // The session id is fixed here; an event sent in a later session still carries the one it was
  // recorded in.
  event.id = id;
  event.cfgId = cfgId;
  event.appVersion = gameInfo.buildVersion + "-" + gameInfo.buildNumber;
  channel.queue.push_back(std::move(event));
}

void TrackingManager::FBAppActive(std::function<void()> callback) {
  if (SDK::FacebookAppEvents::IsInitialized()) {
    SDK::FacebookAppEvents::ActivateApp();
    if (callback) callback();
    return;
  }
  SDK::FacebookAppEvents::Init([callback] {
    SDK::FacebookAppEvents::ActivateApp();
    if (callback) callback();
  });
}

void TrackingManager::Trigger(Channel& channel, bool forceSendAll) {
  // MAX_EVENTS - 1 is 4, so the fifth queued event starts the loop without waiting for the
  // count-down.
  if (channel.queue.size() > static_cast<size_t>(MAX_EVENTS - 1) || forceSendAll) {
    // The running loop rereads the queue after each batch and will pick up the new events. A
    // second loop would overwrite inFlight while its batch is unanswered.
    if (channel.isSending) return;
    if (channel.countDown.IsRunning()) StopCoroutine(channel.countDown);
    channel.countDown = {};
    StartCoroutine(SendingLoop(&channel));
  } else if (!channel.countDown.IsRunning() && !channel.queue.empty()) {
    channel.countDown = StartCoroutine(CountDown(&channel));
  }
}

engine::Coroutine TrackingManager::CountDown(Channel* channel) {
  co_await engine::WaitSecondsRealtime(WAITING_TIME);
  // Must be cleared before Trigger, which stops a count-down that is still running: here that
  // would be this very sequence.
  channel->countDown = {};
  Trigger(*channel, true);
}

engine::Coroutine TrackingManager::SendingLoop(Channel* channel) {
  // Leaves before isSending is set, so a trigger made once the id is known can start a loop.
  if (bvUID.empty()) co_return;
  channel->isSending = true;
  // Clears the flag on every way out, including an exception or the sequence being destroyed
  // during a wait. A flag left set would block this channel's later sends.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{channel->isSending};
  const bool reachable = SDK::BrivoltSDK::IsInternetConnected();
  if (!reachable) Logger::Error("Cannot send event when you're offline", TAG);
  while (reachable && !channel->queue.empty()) {
    channel->inFlight.clear();
    // Twelve queued events go out as batches of 5, 5 and 2.
    while (!channel->queue.empty() && channel->inFlight.size() < static_cast<size_t>(MAX_EVENTS)) {
      channel->inFlight.push_back(std::move(channel->queue.front()));
      channel->queue.pop_front();
    }
    auto send = SendBatch(channel);
    co_await send;
    // A failed batch is back in the queue by now, so it too is tried again after the pause.
    if (!channel->queue.empty()) co_await engine::WaitSecondsRealtime(1.0f);
  }
  channel->isSending = false;
}

engine::Coroutine TrackingManager::SendBatch(Channel* channel) {
  const std::string url =
      gameInfo.ApiUrl() + (channel->isMain ? gameInfo.trackingEventAPI : std::string(xPromoEndpoint));
  DeviceInfo& device = *DeviceInfo::Instance();
  TrackingMessage message;
  message.bundleId = BundleId();
  message.country = device.Country();
  message.device = device.DeviceModel();
  message.platform = device.Platform();
  message.bvUid = device.BVUID();
  message.osVersion = device.OsVersion();
  message.bvSdkVersion = std::string(SDK::BrivoltSDK::VERSION);
  // Copied rather than moved: inFlight must stay filled until the answer, both for SaveQueue and
  // for putting the events back.
  message.subMessages = channel->inFlight;
  auto handle = SendRequest(Utils::GetRequest(url, "POST", gameInfo.brivoltToken,
                                              Utils::GetBodyRawFromSerializeClass(message), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  std::vector<TrackingEvent> answered = std::move(channel->inFlight);
  // Emptied before SaveQueue can run below, since that writes whatever inFlight holds.
  channel->inFlight.clear();
  if (IsNetworkError(response) || IsHttpError(response)) {
    Logger::Error(std::to_string(response.status) + " - Send event Error: " + response.error, TAG);
    // The file needs no rewrite here: if it was saved during the send, it still holds this batch,
    // which remains unsent.
    for (auto& event : answered) channel->queue.push_back(std::move(event));
  } else if (channel->savedWithInFlight) {
    SaveQueue();  // the file must not bring the acknowledged batch back at the next start
  }
  channel->savedWithInFlight = false;
}

void TrackingManager::GenerateUID() {
  const int64_t now = engine::Time::UtcNowMilliseconds();
  // The limit is 60 * 1000 = 60000 ms, so an absence of exactly 60 seconds keeps the session and
  // 60001 ms starts a new one.
  if (id.empty() || now - startPauseTime > MAX_SESSION_INTERRUPTED_TIME * 1000) {
    id = SDK::NewSessionGuid();
    startPauseTime = now;
  }
}

void TrackingManager::SaveQueue() {
  Channel& channel = MainChannel();
  // Tells SendBatch whether the file includes the batch on its way and so must be rewritten after
  // a good answer.
  channel.savedWithInFlight = !channel.inFlight.empty();
  if (channel.queue.empty() && channel.inFlight.empty()) {
    // Without the deletion, an older file would bring events already sent back into the queue at
    // the next start.
    Utils::DeleteSaveFile(TRACKING_SAVE);
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  // The batch on its way is older than anything queued: it goes first, as it was taken.
  for (const auto& event : channel.inFlight) list.push_back(nlohmann::json(ToJson(event)));
  for (const auto& event : channel.queue) list.push_back(nlohmann::json(ToJson(event)));
  if (!Utils::SaveFileObject(list, TRACKING_SAVE))
    Logger::Error("[TrackingEvents]: " + std::string(TRACKING_SAVE) + " could not be written", TAG);
}

void TrackingManager::OnApplicationPause(bool paused) {
  if (paused) {
    // GenerateUID measures the absence from this moment when the game returns.
    startPauseTime = engine::Time::UtcNowMilliseconds();
    SaveQueue();
    return;
  }
  // Comes first, so that events recorded from here on carry the right session id.
  GenerateUID();
  FBAppActive();
  StartCheckSendEvents(true);
  StartCheckSendXPromoEvents(true);
}

// If the queue was never loaded, nothing was added to it and the file still holds the earlier
// events, so it is left alone.
void TrackingManager::OnDestroy() {
  // Quitting keeps the queue too, not only a trip to the background.
  if (queueLoaded) SaveQueue();
}

}  // namespace Brivolt
