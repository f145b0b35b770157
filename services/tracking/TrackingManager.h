#pragma once
// Records named events, stamps them (time, session id, configuration id, app version) and sends
// them to the service in batches; mirrors each to Facebook app events when that SDK is up.
// Two channels, each with its own queue, sending loop and count-down: the main one (persisted in
// "tracking.bin" on each move to the background, capped at MAX_QUEUE) and the cross-promotion
// one (memory only, endpoint "tracking/xpromo").
//
// Send trigger of a channel: more than 4 queued events, or a forced trigger, start its sending
// loop (unless one runs) and cancel its count-down; otherwise a non-empty queue starts a
// WAITING_TIME count-down (unless one runs) that ends in a forced trigger. The loop sends nothing
// while the player id is empty; offline it logs once and ends; otherwise it sends batches of at
// most MAX_EVENTS, one second apart, until the queue is empty. A batch that fails with a network
// or HTTP error goes back to the tail of its queue (behind events recorded meanwhile); any other
// reply ends it. Timers run on unscaled time, so the game's time scale never holds events back.
// The batch on its way is saved with the queue (ahead of it), so going to the background or
// quitting mid-send loses nothing; once the service has answered it, a file written meanwhile is
// written again without it, so an acknowledged batch is never sent a second time.
//
// A scene component created on first use (SingletonPersistentAutoCreate), surviving scene
// changes. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/Singleton.h"
#include "platform/engine/sequence/Coroutine.h"
#include "services/common/GameInfo.h"
#include "services/tracking/TrackingEvent.h"

namespace Brivolt {

class TrackingManager : public Utilities::SingletonPersistentAutoCreate<TrackingManager> {
 public:
  static constexpr int MAX_EVENTS = 5;
  static constexpr size_t MAX_QUEUE = 3000;
  static constexpr float WAITING_TIME = 10.0f;
  static constexpr int64_t MAX_SESSION_INTERRUPTED_TIME = 60;  // seconds
  static constexpr std::string_view TRACKING_SAVE = "tracking.bin";
  static constexpr std::string_view xPromoEndpoint = "tracking/xpromo";

  void Initialize(GameInfo info);
  void SetBVUID(std::string uid);
  void SetCFGID(std::string id) { cfgId = std::move(id); }
  void SendEvent(const std::string& eventName, std::optional<std::string> eventValue = std::nullopt);
  void SendCrossPromoEvent(const std::string& eventName, std::optional<std::string> eventValue = std::nullopt);
  // Initialises the Facebook SDK when needed, reports the activation, then calls back.
  void FBAppActive(std::function<void()> callback = {});
  void StartCheckSendEvents(bool forceSendAll = false) { Trigger(main, forceSendAll); }
  void StartCheckSendXPromoEvents(bool forceSendAll = false) { Trigger(xPromo, forceSendAll); }

  // The main queue, loaded from "tracking.bin" on first use.
  const std::deque<TrackingEvent>& Queue();
  const std::deque<TrackingEvent>& XPromoQueue() const { return xPromo.queue; }
  bool IsSendingEvent() const { return main.isSending; }
  bool IsSendingXpromoEvent() const { return xPromo.isSending; }
  const std::string& SessionId() const { return id; }
  const std::string& CfgId() const { return cfgId; }
  const std::string& BVUID() const { return bvUID; }

  // The number the Facebook mirror sums: the whole text read as a decimal number, else none.
  static std::optional<double> ValueToSum(std::string_view value);

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  struct Channel {
    explicit Channel(bool main) : isMain(main) {}
    bool isMain;
    std::deque<TrackingEvent> queue;
    std::vector<TrackingEvent> inFlight;  // the batch sent and not yet answered
    bool savedWithInFlight = false;       // the queue file holds inFlight
    bool isSending = false;
    engine::SequenceHandle countDown;
  };

  Channel& MainChannel();
  void Record(Channel& channel, const std::string& eventName, const std::optional<std::string>& eventValue);
  void Trigger(Channel& channel, bool forceSendAll);
  engine::Coroutine CountDown(Channel* channel);
  engine::Coroutine SendingLoop(Channel* channel);
  engine::Coroutine SendBatch(Channel* channel);
  void GenerateUID();
  void SaveQueue();

  Channel main = Channel(true);
  Channel xPromo = Channel(false);
  bool queueLoaded = false;
  std::string bvUID;
  std::string id;
  std::string cfgId;
  GameInfo gameInfo;
  int64_t startPauseTime = 0;  // UTC milliseconds
};

}  // namespace Brivolt
