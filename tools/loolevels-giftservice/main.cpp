// A small local stand-in for the publisher's message and cloud-save endpoints, for the pictures
// of the social panel:
//   loolevels-giftservice PORT_FILE
// Listens on 127.0.0.1 on a port the system picks (written to PORT_FILE once it listens) and
// answers "player/messages", "player/messages/send", "player/messages/mark", "player/data/fetch"
// and "player/data/save" as the game's client expects; anything else gets 404. Seeded so the
// pictures show something: three gifts waiting for the packaged profile file's default account and
// an online save that differs from a fresh device's. Runs until killed.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Mail {
  std::string id, from, to;
  bool read = false;
};

constexpr const char* PLAYER = "100001";

std::mutex mutex;
std::vector<Mail> mail{{"g1", "100002", PLAYER}, {"g2", "100004", PLAYER}, {"g3", "100005", PLAYER}};
std::map<std::string, std::string> saves{{PLAYER, R"({"Currency":40})"}};

std::string Text(const nlohmann::json& body, const char* name) {
  return body.is_object() && body.contains(name) && body[name].is_string() ? body[name].get<std::string>() : "";
}

void Reply(httplib::Response& res, const nlohmann::json& body) { res.set_content(body.dump(), "application/json"); }

using Handler = void (*)(const nlohmann::json&, httplib::Response&);

void Route(httplib::Server& server, const char* path, Handler handler) {
  server.Post(path, [handler](const httplib::Request& req, httplib::Response& res) {
    const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    std::lock_guard<std::mutex> lock(mutex);
    handler(body, res);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: loolevels-giftservice PORT_FILE\n");
    return 2;
  }
  httplib::Server server;
  Route(server, "/player/messages", [](const nlohmann::json& body, httplib::Response& res) {
    nlohmann::json list = nlohmann::json::array();
    for (const Mail& m : mail)
      if (!m.read && m.to == Text(body, "facebookId"))
        list.push_back({{"messageId", m.id}, {"fromFacebookId", m.from}, {"message", "1 heart"},
                        {"messageType", "gift"}, {"expiredAt", 1767225600000LL}, {"messageState", "unread"}});
    Reply(res, list);
  });
  Route(server, "/player/messages/send", [](const nlohmann::json& body, httplib::Response& res) {
    Mail m;
    m.id = "g";
    m.id += std::to_string(mail.size() + 1);
    m.from = Text(body, "fromFacebookId");
    m.to = Text(body, "toFacebookId");
    mail.push_back(std::move(m));
    Reply(res, nlohmann::json::object());
  });
  Route(server, "/player/messages/mark", [](const nlohmann::json& body, httplib::Response& res) {
    for (Mail& m : mail)
      if (m.id == Text(body, "messageId")) m.read = true;
    Reply(res, nlohmann::json::object());
  });
  Route(server, "/player/data/fetch", [](const nlohmann::json& body, httplib::Response& res) {
    auto it = saves.find(Text(body, "facebookId"));
    Reply(res, {{"data", it == saves.end() ? std::string() : it->second}});
  });
  Route(server, "/player/data/save", [](const nlohmann::json& body, httplib::Response& res) {
    saves[Text(body, "facebookId")] = Text(body, "data");
    Reply(res, nlohmann::json::object());
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "loolevels-giftservice: cannot bind\n");
    return 1;
  }
  {
    // Written whole under another name, then renamed: a reader never sees half a number.
    const std::string tmp = std::string(argv[1]) + ".tmp";
    std::ofstream(tmp) << port;
    std::rename(tmp.c_str(), argv[1]);
  }
  return server.listen_after_bind() ? 0 : 1;
}
