/*
 * Answers the messenger's and the cloud save's POST paths from an in-memory mailbox and save map,
 * so a test can send mail, fetch it again and look at what arrived. The constructor registers one
 * handler per path; it takes the lock, gives back a canned reply if one is set, and otherwise
 * parses the body and runs the path's own lambda. Handlers and accessors share one State behind a
 * mutex, and the accessors hand out copies. While a canned reply is set the path's lambda does not
 * run, so nothing is filed, marked or stored.
 */
#pragma once
// The message and cloud-save endpoints of the test publisher service, with a real mailbox:
//   POST player/messages        the unread messages of that type addressed to "facebookId"
//   POST player/messages/send   files a message for "toFacebookId" (ids "m1", "m2", ...)
//   POST player/messages/mark   marks "messageId" read
//   POST player/data/fetch      {"data": the copy saved under "facebookId", or ""}
//   POST player/data/save       keeps "data" under "facebookId"
// A reply set with SetReply replaces the normal answer of that path (until cleared).
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/PublisherService.h"

namespace socialtest {

class SocialEndpoints {
 public:
  static constexpr const char* MESSAGES = "player/messages";
  static constexpr const char* SEND = "player/messages/send";
  static constexpr const char* MARK = "player/messages/mark";
  static constexpr const char* FETCH = "player/data/fetch";
  static constexpr const char* SAVE = "player/data/save";

  // The handlers hold the State through their own shared_ptr and do not capture this, so it stays
  // alive as long as the service keeps them.
  explicit SocialEndpoints(testsupport::PublisherService& service) : state(std::make_shared<State>()) {
    auto s = state;
    auto route = [&service, s](const char* path, std::function<testsupport::HttpReply(const nlohmann::json&)> normal) {
      const std::string key = path;
      service.AddRoute("POST", path, [s, key, normal](const testsupport::RecordedRequest& request) {
        // Held while the path's lambda runs, which is why the lambdas below use mail and saves
        // without locking. Locking again inside one would deadlock, since std::mutex is not
        // recursive.
        std::lock_guard<std::mutex> lock(s->mutex);
        if (auto it = s->replies.find(key); it != s->replies.end()) return it->second;
        return normal(nlohmann::json::parse(request.body, nullptr, false));
      });
    };
    route(MESSAGES, [s](const nlohmann::json& body) {
      // Starting from an explicit array makes an empty result "[]"; a default json value would be
      // written as "null".
      nlohmann::json list = nlohmann::json::array();
      for (const auto& m : s->mail)
        if (!m.read && m.to == body.value("facebookId", "") && m.type == body.value("messageType", ""))
          list.push_back({{"messageId", m.id}, {"fromFacebookId", m.from}, {"message", m.message},
                          {"messageType", m.type}, {"expiredAt", "1767225600000"}, {"messageState", "unread"}});
      return testsupport::HttpReply{200, list.dump()};
    });
    route(SEND, [s](const nlohmann::json& body) {
      Mail m;
      // Mail is never removed, only flagged as read, so size + 1 gives a new id each time: the
      // third message is m3 even after m1 was collected.
      m.id = "m" + std::to_string(s->mail.size() + 1);
      m.from = body.value("fromFacebookId", "");
      m.to = body.value("toFacebookId", "");
      m.message = body.value("message", "");
      m.type = body.value("messageType", "");
      m.text = body.value("text", "");
      s->mail.push_back(m);
      return testsupport::HttpReply{200, "{}"};
    });
    route(MARK, [s](const nlohmann::json& body) {
      // An unknown id changes nothing and still gets a 200.
      for (auto& m : s->mail)
        if (m.id == body.value("messageId", "")) m.read = true;
      return testsupport::HttpReply{200, "{}"};
    });
    route(FETCH, [s](const nlohmann::json& body) {
      auto it = s->saves.find(body.value("facebookId", ""));
      nlohmann::json reply = {{"data", it == s->saves.end() ? std::string() : it->second}};
      return testsupport::HttpReply{200, reply.dump()};
    });
    route(SAVE, [s](const nlohmann::json& body) {
      s->saves[body.value("facebookId", "")] = body.value("data", "");
      return testsupport::HttpReply{200, "{}"};
    });
  }

  // Fetching leaves read untouched, so a message is delivered again on later fetches until it is
  // marked.
  struct Mail {
    std::string id, from, to, message, type, text;
    bool read = false;
  };

  // The path must match one of the constants above, as it is the lookup key; a second call for the
  // same path replaces the first reply.
  void SetReply(const std::string& path, testsupport::HttpReply reply) {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->replies[path] = std::move(reply);
  }
  void ClearReply(const std::string& path) {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->replies.erase(path);
  }
  void SetSaved(const std::string& facebookId, const std::string& data) {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->saves[facebookId] = data;
  }
  // Returns nullopt when nothing was saved, which keeps that apart from an empty text that was
  // saved.
  std::optional<std::string> Saved(const std::string& facebookId) const {
    std::lock_guard<std::mutex> lock(state->mutex);
    auto it = state->saves.find(facebookId);
    if (it == state->saves.end()) return std::nullopt;
    return it->second;
  }
  // Returns a copy made under the lock, so a test can go through it while further requests are
  // handled.
  std::vector<Mail> Mailbox() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->mail;
  }

 private:
  struct State {
    mutable std::mutex mutex;
    std::vector<Mail> mail;
    std::map<std::string, std::string> saves;
    std::map<std::string, testsupport::HttpReply> replies;
  };
  std::shared_ptr<State> state;
};

}  // namespace socialtest
