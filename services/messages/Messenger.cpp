/*
 * Keeps the player's gift inbox and its count in step with the message service. FetchGifts answers
 * from the inbox while areMessagesFetched is set, and otherwise starts a request whose reply
 * replaces the inbox, its index and the count. A gift notification or a successful mark-as-read
 * adjusts the count at once and clears that flag, so the next FetchGifts asks again. Fetches that
 * overlap share one request, with their callbacks parked in waitingCallbacks until EndFetch.
 * Sending a message leaves the inbox alone and only logs failure.
 */
#include "services/messages/Messenger.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "framework/common/Logger.h"
#include "services/common/ServiceJson.h"
#include "services/common/ServiceRequest.h"
#include "services/common/Settings.h"

namespace Brivolt {

void Messenger::SetGiftCount(int count) {
  giftCount = count;
  // Changes to the count go through here so that listeners hear of them; writing giftCount
  // directly would leave them with an old number.
  if (GiftCountChangeEvent) GiftCountChangeEvent->Raise(giftCount);
}

void Messenger::SendMessage(const std::string& fromID, const std::string& toID, const std::string& text,
                            const std::string& message, const std::string& messageType) {
  StartCoroutine(SendingMessage(fromID, toID, text, message, messageType));
}

void Messenger::FetchGifts(const std::string& facebookId, std::function<void(bool)> callbackDone) {
  if (areMessagesFetched) {
    // The callback runs before FetchGifts returns, unlike after a request, so callers must be
    // ready for both.
    if (callbackDone) callbackDone(true);
    return;
  }
  StartCoroutine(FetchingMessages(facebookId, GIFT, std::move(callbackDone)));
}

void Messenger::ForEachGift(const std::function<void(const MessageInfo&)>& callback) const {
  if (!callback) return;
  // A copy: a callback may start a fetch that replaces the inbox.
  const std::vector<MessageInfo> snapshot = messages;
  for (const MessageInfo& m : snapshot) callback(m);
}

const MessageInfo* Messenger::Find(const std::string& messageId) const {
  auto it = byId.find(messageId);
  // The pointer leads into the inbox vector and dangles once a later fetch replaces it. Use it at
  // once or copy the message.
  return it == byId.end() ? nullptr : &messages[it->second];
}

void Messenger::MarkRead(const std::string& messageId) { StartCoroutine(MarkReadMessage(messageId)); }

void Messenger::OnMessageNotify(const std::string& message) {
  std::string lower = message;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The search is on the lowered text, so "New GIFT" counts and a notification without the word
  // changes nothing.
  if (lower.find("gift") == std::string::npos) return;
  SetGiftCount(giftCount + 1);
  // The count is a quick estimate until the next fetch: with 3 gifts a notification shows 4, and a
  // reply of 5 messages then sets it to 5.
  areMessagesFetched = false;
}

void Messenger::EndFetch(bool result) {
  // Cleared before the callbacks run, so one of them may start a new fetch.
  isFetchingMessages = false;
  // Callers that asked while this fetch ran hear its result too, once each.
  std::vector<std::function<void(bool)>> waiting;
  // Swapping empties the member list first. A callback that asks again adds to the new list and
  // does not disturb the loop below.
  waiting.swap(waitingCallbacks);
  for (auto& callback : waiting)
    if (callback) callback(result);
}

void Messenger::OnDestroy() {
  isFetchingMessages = false;
  // Waiting callers are dropped without being called, since what their callbacks refer to may be
  // going away too.
  waitingCallbacks.clear();
}

engine::Coroutine Messenger::FetchingMessages(std::string facebookId, std::string messageType,
                                              std::function<void(bool)> callbackDone) {
  if (isFetchingMessages) {
    // The later caller sends nothing and gets the running fetch's result; its own facebookId and
    // messageType are not used.
    waitingCallbacks.push_back(std::move(callbackDone));
    co_return;
  }
  isFetchingMessages = true;
  // The first caller waits in the same list, so EndFetch has one way to answer everyone.
  waitingCallbacks.push_back(std::move(callbackDone));
  MessageFormRequest body{BundleId(), facebookId, messageType};
  auto handle = SendRequest(Utils::GetRequest(gameInfo.ApiUrl() + GET_MESSAGES_API, "POST", gameInfo.GetBVToken(),
                                              Utils::GetBodyRawFromSerializeClass(body), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  bool result = false;
  if (IsNetworkError(response) || IsHttpError(response)) {
    Logger::Error("[FetchingMessages] Error" + response.error);
  } else if (response.status != 200) {
    Logger::Info("[FetchingMessages] status " + std::to_string(response.status));
  } else if (auto reply = Json::Parse(response.body); !reply || !reply->is_array()) {
    // The inbox and count stay as they were: nothing trustworthy came back.
    Logger::Error("[FetchingMessages] Error the reply is not a JSON array");
  } else {
    // Inbox and index are cleared together, because byId holds positions in messages.
    messages.clear();
    byId.clear();
    for (const nlohmann::json& entry : *reply) {
      std::optional<MessageInfo> info = MessageInfo::FromJson(entry);
      if (!info) {
        Logger::Warning("[FetchingMessages] skipped an entry that is not a message");
        continue;
      }
      // With a repeated id the first entry is kept, so the count does not include duplicates.
      if (byId.count(info->messageId)) continue;
      // The size before the push is the position the message will take: the third one gets 2. This
      // must also come before the move below, which may empty messageId.
      byId[info->messageId] = messages.size();
      messages.push_back(std::move(*info));
    }
    areMessagesFetched = true;
    // Listeners hear the new count before EndFetch runs the fetch callbacks. An empty array is a
    // success too and sets it to 0.
    SetGiftCount(static_cast<int>(messages.size()));
    result = true;
  }
  handle.reset();
  EndFetch(result);
}

engine::Coroutine Messenger::SendingMessage(std::string fromID, std::string toID, std::string text,
                                            std::string message, std::string messageType) {
  // The values follow the struct's member order, not the parameter order: text comes third above
  // but last here. All are strings, so a swap would compile unnoticed.
  SendMessageFormRequest body{BundleId(), fromID, toID, message, messageType, text};
  auto handle = SendRequest(Utils::GetRequest(gameInfo.ApiUrl() + SEND_MESSAGE_API, "POST", gameInfo.GetBVToken(),
                                              Utils::GetBodyRawFromSerializeClass(body), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  if (IsNetworkError(response) || IsHttpError(response)) Logger::Error("[SendingMessage] Error" + response.error);
  handle.reset();
}

engine::Coroutine Messenger::MarkReadMessage(std::string messageId) {
  MarkMessageFormRequest body{BundleId(), messageId};
  auto handle = SendRequest(Utils::GetRequest(gameInfo.ApiUrl() + MARK_MESSAGE_API, "POST", gameInfo.GetBVToken(),
                                              Utils::GetBodyRawFromSerializeClass(body), RequestTimeout()));
  co_await WaitForRequest(handle);
  const engine::net::HttpResponse& response = handle->Response();
  if (IsNetworkError(response) || IsHttpError(response)) {
    Logger::Error("[MarkReadMessage] Error" + response.error);
  } else if (response.status == 200) {
    // The inbox still holds the marked message; clearing the flag makes the next FetchGifts
    // replace it. The count drops right away so the display need not wait.
    areMessagesFetched = false;
    SetGiftCount(giftCount - 1);
  }
  handle.reset();
}

}  // namespace Brivolt
