#pragma once
// Player-to-player messages through the publisher service; the game uses them for gifts. Keeps
// the inbox of gifts in memory (in the order the service listed them), its count, and whether it
// is current. One instance for the process (persistent singleton).
//
// FetchGifts calls back exactly once per call: at once when the inbox is current, else when the
// fetch ends (a call made while a fetch runs waits for that fetch and gets its result).
// Sends and mark-reads are not limited; only one fetch runs at a time.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/common/Singleton.h"
#include "framework/events/Channels.h"
#include "platform/engine/sequence/Coroutine.h"
#include "services/common/GameInfo.h"
#include "services/messages/MessageInfo.h"

namespace Brivolt {

class Messenger : public Utilities::SingletonPersistent<Messenger> {
 public:
  static constexpr const char* GET_MESSAGES_API = "player/messages";
  static constexpr const char* SEND_MESSAGE_API = "player/messages/send";
  static constexpr const char* MARK_MESSAGE_API = "player/messages/mark";
  static constexpr const char* GIFT = "gift";

  GameInfo gameInfo;
  // Raised with the new count whenever it changes.
  std::shared_ptr<IntEvent> GiftCountChangeEvent;

  void SendMessage(const std::string& fromID, const std::string& toID, const std::string& text,
                   const std::string& message, const std::string& messageType);
  void FetchGifts(const std::string& facebookId, std::function<void(bool)> callbackDone = nullptr);
  void ForEachGift(const std::function<void(const MessageInfo&)>& callback) const;
  int GiftCount() const { return giftCount; }
  void ForceRefreshGifts() { areMessagesFetched = false; }
  void MarkRead(const std::string& messageId);
  // The text of a push notification: one that mentions a gift bumps the count.
  void OnMessageNotify(const std::string& message);

  // The sequences, also run directly by callers that wait for them.
  engine::Coroutine FetchingMessages(std::string facebookId, std::string messageType,
                                     std::function<void(bool)> callbackDone);
  engine::Coroutine SendingMessage(std::string fromID, std::string toID, std::string text, std::string message,
                                   std::string messageType);
  engine::Coroutine MarkReadMessage(std::string messageId);

  bool AreMessagesFetched() const { return areMessagesFetched; }
  bool IsFetchingMessages() const { return isFetchingMessages; }
  std::size_t InboxSize() const { return messages.size(); }
  const MessageInfo* Find(const std::string& messageId) const;

 protected:
  void OnDestroy() override;

 private:
  void SetGiftCount(int count);
  void EndFetch(bool result);

  std::vector<MessageInfo> messages;  // inbox order
  std::unordered_map<std::string, std::size_t> byId;
  int giftCount = 0;
  bool areMessagesFetched = false;
  bool isFetchingMessages = false;
  std::vector<std::function<void(bool)>> waitingCallbacks;
};

}  // namespace Brivolt
