#include "server/Endpoints.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/RequestBody.h"

namespace LooService {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A message's time, after the last message's: messages sent within one millisecond then list in
// the order they were sent, not in the order of their random ids.
std::int64_t MessageTimeMs() {
  static std::atomic<std::int64_t> last{0};
  const std::int64_t now = NowMs();
  std::int64_t previous = last.load();
  while (true) {
    const std::int64_t next = std::max(now, previous + 1);
    if (last.compare_exchange_weak(previous, next)) return next;
  }
}

bool SameSecret(const std::string& sent, const std::string& expected) {
  return sent.size() == expected.size() && CRYPTO_memcmp(sent.data(), expected.data(), sent.size()) == 0;
}

std::string PublicBase(const ServiceSettings& settings, const httplib::Request& request) {
  if (!settings.publicUrl.empty()) {
    std::string base = settings.publicUrl;
    if (base.back() != '/') base += '/';
    return base;
  }
  std::string host = request.get_header_value("Host");
  if (host.empty() || host.find_first_of("/\\ \"'<>") != std::string::npos)
    host = settings.host + ":" + std::to_string(settings.port);
  return std::string(settings.Https() ? "https://" : "http://") + host + "/";
}

void Reason(httplib::Response& response, int status, const std::string& line) {
  response.status = status;
  response.set_content(line + "\n", "text/plain");
}

std::pair<std::string, std::int64_t> SplitLevel(const std::string& name) {
  const auto at = name.rfind('_');
  if (at == std::string::npos || at == 0 || at + 1 == name.size() || name.size() - at - 1 > 9)
    return {name, -1};
  for (std::size_t i = at + 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return {name, -1};
  return {name.substr(0, at), std::stoll(name.substr(at + 1))};
}

namespace {

void Reply(httplib::Response& response, const ojson& body) {
  response.status = 200;
  response.set_content(body.dump(), "application/json");
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// A served file name: letters, digits, ".", "_" and "-", not starting with a dot (no way out of
// its folder).
bool SafeName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

std::string Fingerprint(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

const char* ContentTypeOf(const std::string& name) {
  auto ends = [&](const char* ext) {
    const std::string e(ext);
    return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".png")) return "image/png";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  if (ends(".json")) return "application/json";
  return "application/octet-stream";
}

constexpr std::size_t MAX_BATCH = 100;

// The insert of `n` events: constant text made once per row count, values always bound.
const char* InsertEvents(std::size_t n) {
  static const std::vector<std::string> statements = [] {
    std::vector<std::string> made(MAX_BATCH + 1);
    for (std::size_t k = 1; k <= MAX_BATCH; ++k) {
      std::string sql =
          "INSERT INTO events (channel, bvuid, bundle_id, country, device, platform, os_version, sdk_version,"
          " event_name, base_name, level, value, time_ms, session_id, cfg_id, app_version, received_ms) VALUES ";
      for (std::size_t r = 0; r < k; ++r) sql += r ? ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                                   : "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
      made[k] = std::move(sql);
    }
    return made;
  }();
  return statements[n].c_str();
}

class Endpoints {
 public:
  Endpoints(httplib::Server& server, const ServiceSettings& settings, Store& store)
      : server(server), settings(settings), store(store) {}

  using Handle = std::function<void(const json& body, const httplib::Request&, httplib::Response&)>;

  // A POST endpoint: the token first (401), then the body's members (400), then the handler.
  void Post(const std::string& path, const std::string& token, std::vector<Member> members, Handle handle) {
    server.Post("/" + path, [this, &token, members = std::move(members), handle = std::move(handle)](
                                const httplib::Request& req, httplib::Response& res) {
      if (!req.has_header("Brivolt-Token") || !SameSecret(req.get_header_value("Brivolt-Token"), token))
        return Reason(res, 401, "wrong Brivolt-Token");
      json body;
      if (std::string why = ReadBody(req.body, body, members); !why.empty()) return Reason(res, 400, why);
      handle(body, req, res);
    });
  }

  // Runs a storage job; false (500 written) when it failed.
  bool Stored(httplib::Response& res, const char* what, Store::Job job) {
    const std::string error = store.Do(std::move(job));
    if (error.empty()) return true;
    std::fprintf(stderr, "loolevels-service: storing %s failed: %s\n", what, error.c_str());
    Reason(res, 500, "storage error");
    return false;
  }

  void Install() {
    const std::string& app = settings.appToken;
    const std::string& events = settings.eventToken;

    Post("player/auth", app,
         {{"advertisingId", Kind::TEXT}, {"developerDeviceId", Kind::TEXT}, {"bundleId", Kind::TEXT},
          {"platform", Kind::TEXT}, {"country", Kind::TEXT}, {"device", Kind::TEXT}, {"osVersion", Kind::TEXT},
          {"bvUid", Kind::TEXT}, {"facebookId", Kind::TEXT}},
         [this](const json& b, const httplib::Request&, httplib::Response& res) { PlayerAuth(b, res); });

    Post("rc/config", app,
         {{"bundleId", Kind::TEXT}, {"bvUid", Kind::TEXT}, {"platform", Kind::TEXT}, {"buildNumber", Kind::INT}},
         [this](const json&, const httplib::Request& req, httplib::Response& res) {
           Reply(res, ojson{{"message", DocumentAddress(req)}});
         });
    // "config/<fingerprint>/<name>": the fingerprint only makes the address change with the content.
    server.Get(R"(/config/(?:[0-9a-f]{16}/)?([A-Za-z0-9_.\-]+))", [this](const httplib::Request& req, httplib::Response& res) {
      ServeDocument(req.matches[1].str(), res);
    });
    // The proxy serves this service's own documents only; it never fetches another address.
    server.Get("/game/proxy", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string link = req.get_param_value("link");
      const auto scheme = link.find("://");
      const auto path = scheme == std::string::npos ? std::string::npos : link.find('/', scheme + 3);
      const std::string prefix = "/config/";
      if (path == std::string::npos || link.compare(path, prefix.size(), prefix) != 0)
        return Reason(res, 404, "not a document of this service");
      std::string name = link.substr(path + prefix.size());
      if (const auto slash = name.find('/'); slash != std::string::npos) name = name.substr(slash + 1);
      ServeDocument(name, res);
    });

    const std::vector<Member> batch = {{"bundleId", Kind::TEXT}, {"country", Kind::TEXT},
                                       {"device", Kind::TEXT},   {"platform", Kind::TEXT},
                                       {"bvUid", Kind::TEXT, true}, {"osVersion", Kind::TEXT},
                                       {"bvSdkVersion", Kind::TEXT}, {"subMessages", Kind::ARRAY}};
    Post("tracking/event", events, batch,
         [this](const json& b, const httplib::Request&, httplib::Response& res) { Events("main", b, res); });
    Post("tracking/xpromo", events, batch,
         [this](const json& b, const httplib::Request&, httplib::Response& res) { Events("xpromo", b, res); });

    Post("player/promo/fetch/v2", events, {{"bvUid", Kind::TEXT}, {"platform", Kind::TEXT}, {"bundleId", Kind::TEXT}},
         [this](const json& b, const httplib::Request& req, httplib::Response& res) { Promotions(b, req, res); });
    server.Get(R"(/promo/art/([A-Za-z0-9_.\-]+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1].str();
      std::string bytes;
      if (!SafeName(name) || !ReadFile(settings.Resolve(settings.artwork) / name, bytes))
        return Reason(res, 404, "no such artwork");
      res.set_content(bytes, ContentTypeOf(name));
    });
    server.Get("/promo/ping", [this](const httplib::Request& req, httplib::Response& res) { Ping(req, res); });

    Post("player/messages", app, {{"bundleId", Kind::TEXT}, {"facebookId", Kind::TEXT}, {"messageType", Kind::TEXT}},
         [this](const json& b, const httplib::Request&, httplib::Response& res) { FetchMessages(b, res); });
    Post("player/messages/send", app,
         {{"bundleId", Kind::TEXT}, {"fromFacebookId", Kind::TEXT, true}, {"toFacebookId", Kind::TEXT, true},
          {"message", Kind::TEXT}, {"messageType", Kind::TEXT, true}, {"text", Kind::TEXT}},
         [this](const json& b, const httplib::Request&, httplib::Response& res) { SendMessage(b, res); });
    Post("player/messages/mark", app, {{"bundleId", Kind::TEXT}, {"messageId", Kind::TEXT, true}},
         [this](const json& b, const httplib::Request&, httplib::Response& res) { MarkMessage(b, res); });

    Post("player/data/fetch", app,
         {{"bvUid", Kind::TEXT}, {"facebookId", Kind::TEXT, true}, {"bundleId", Kind::TEXT}},
         [this](const json& b, const httplib::Request&, httplib::Response& res) { FetchSave(b, res); });
    Post("player/data/save", app,
         {{"bvUid", Kind::TEXT}, {"facebookId", Kind::TEXT, true}, {"bundleId", Kind::TEXT}, {"data", Kind::TEXT}},
         [this](const json& b, const httplib::Request&, httplib::Response& res) { Save(b, res); });

    Post("player/push/registration", app,
         {{"token", Kind::TEXT, true}, {"platform", Kind::TEXT}, {"bvUid", Kind::TEXT}, {"bundleId", Kind::TEXT},
          {"country", Kind::TEXT}},
         [this](const json& b, const httplib::Request&, httplib::Response& res) { PushRegistration(b, res); });

    Post("rc/build", app, {{"bundleId", Kind::TEXT}, {"platform", Kind::TEXT}},
         [this](const json&, const httplib::Request&, httplib::Response& res) {
           Reply(res, ojson{{"message", settings.storeBuildNumber}});
         });
  }

 private:
  static std::string Text(const json& b, const char* name) { return b[name].get<std::string>(); }

  void PlayerAuth(const json& b, httplib::Response& res) {
    const std::string asked = Text(b, "bvUid");
    std::string id;
    const std::int64_t now = NowMs();
    if (!Stored(res, "a player", [&](Database& db) {
          if (!asked.empty() && !db.Query("SELECT bvuid FROM players WHERE bvuid = ?", {asked}).empty()) {
            id = asked;
          } else {
            id = RandomHex(16);
          }
          db.Run("INSERT INTO players (bvuid, bundle_id, platform, country, device, os_version, advertising_id,"
                 " developer_device_id, facebook_id, created_ms, last_seen_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                 " ON CONFLICT (bvuid) DO UPDATE SET platform = excluded.platform, country = excluded.country,"
                 " device = excluded.device, os_version = excluded.os_version,"
                 " advertising_id = excluded.advertising_id, facebook_id = excluded.facebook_id,"
                 " last_seen_ms = excluded.last_seen_ms",
                 {id, Text(b, "bundleId"), Text(b, "platform"), Text(b, "country"), Text(b, "device"),
                  Text(b, "osVersion"), Text(b, "advertisingId"), Text(b, "developerDeviceId"), Text(b, "facebookId"),
                  now, now});
        }))
      return;
    Reply(res, ojson{{"bvuid", id}});
  }

  // The address of the served configuration, with its content fingerprint so that an edited
  // document gets a new address (the game re-downloads only a changed address). "" when none.
  std::string DocumentAddress(const httplib::Request& req) {
    const std::string& name = settings.configuration;
    std::string bytes;
    if (!SafeName(name) || !ReadFile(settings.Resolve(settings.documents) / name, bytes)) {
      std::fprintf(stderr, "loolevels-service: no configuration document %s; the locator names none\n", name.c_str());
      return {};
    }
    if (!json::parse(bytes, nullptr, false).is_object()) {
      std::fprintf(stderr, "loolevels-service: configuration document %s is not a JSON object; the locator names none\n",
                   name.c_str());
      return {};
    }
    // No query in the address: the proxy route gets it appended unencoded to its own query.
    return PublicBase(settings, req) + "config/" + Fingerprint(bytes) + "/" + name;
  }

  void ServeDocument(const std::string& name, httplib::Response& res) {
    std::string bytes;
    if (!SafeName(name) || !ReadFile(settings.Resolve(settings.documents) / name, bytes))
      return Reason(res, 404, "no such document");
    res.set_content(bytes, "application/json");
  }

  void Events(const char* channel, const json& b, httplib::Response& res) {
    const json& events = b["subMessages"];
    if (events.empty()) return Reason(res, 400, "member \"subMessages\" is empty");
    if (events.size() > MAX_BATCH)
      return Reason(res, 400, "member \"subMessages\" holds more than " + std::to_string(MAX_BATCH) + " events");
    static const std::vector<Member> EVENT = {{"eventName", Kind::TEXT, true}, {"value", Kind::TEXT},
                                              {"timeInMs", Kind::INT},         {"id", Kind::TEXT},
                                              {"cfgId", Kind::TEXT},           {"appVersion", Kind::TEXT}};
    for (std::size_t i = 0; i < events.size(); ++i)
      if (std::string why = CheckMembers(events[i], EVENT, "subMessages[" + std::to_string(i) + "]: "); !why.empty())
        return Reason(res, 400, why);
    const std::int64_t now = NowMs();
    if (!Stored(res, "events", [&](Database& db) {
          // One statement for the whole batch: a round trip per batch rather than per event.
          std::vector<DbParam> values;
          values.reserve(events.size() * 17);
          for (const json& e : events) {
            const std::string name = Text(e, "eventName");
            auto [base, level] = SplitLevel(name);
            for (DbParam v : {DbParam(std::string(channel)), DbParam(Text(b, "bvUid")), DbParam(Text(b, "bundleId")),
                              DbParam(Text(b, "country")), DbParam(Text(b, "device")), DbParam(Text(b, "platform")),
                              DbParam(Text(b, "osVersion")), DbParam(Text(b, "bvSdkVersion")), DbParam(name),
                              DbParam(base), level < 0 ? DbParam(nullptr) : DbParam(level), DbParam(Text(e, "value")),
                              DbParam(e["timeInMs"].get<std::int64_t>()), DbParam(Text(e, "id")),
                              DbParam(Text(e, "cfgId")), DbParam(Text(e, "appVersion")), DbParam(now)})
              values.push_back(std::move(v));
          }
          db.Run(InsertEvents(events.size()), values);
          db.Run("UPDATE players SET last_seen_ms = ? WHERE bvuid = ?", {now, Text(b, "bvUid")});
        }))
      return;
    Reply(res, ojson::object());
  }

  void Promotions(const json& b, const httplib::Request& req, httplib::Response& res) {
    ojson list = ojson::array();
    std::string text;
    const auto file = settings.Resolve(settings.promotions);
    json entries;
    if (ReadFile(file, text)) entries = json::parse(text, nullptr, false);
    if (!entries.is_array()) {
      std::fprintf(stderr, "loolevels-service: %s is not a JSON array; no promotions served\n", file.c_str());
      return Reply(res, list);
    }
    const std::string base = PublicBase(settings, req);
    const std::string own = Text(b, "bundleId");
    for (const json& e : entries) {
      if (!e.is_object()) continue;
      auto text_of = [&](const char* name) {
        auto it = e.find(name);
        return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
      };
      if (text_of("bundleId") == own) continue;  // never promote the asking game to itself
      const std::string campaign = text_of("campaignId");
      std::string image = text_of("imageLink");
      if (image.empty() && SafeName(text_of("image"))) image = base + "promo/art/" + text_of("image");
      auto ping = [&](const char* kind, const char* member) {
        std::string link = text_of(member);
        if (link.empty())
          link = base + "promo/ping?kind=" + kind + "&campaign=" + httplib::detail::encode_query_param(campaign);
        return link;
      };
      list.push_back(ojson{{"imageLink", image},
                           {"clickedLink", ping("click", "clickedLink")},
                           {"name", text_of("name")},
                           {"impressionLink", ping("impression", "impressionLink")},
                           {"campaignId", campaign},
                           {"bundleId", text_of("bundleId")},
                           {"appId", text_of("appId")},
                           {"resolution", text_of("resolution")}});
    }
    Reply(res, list);
  }

  void Ping(const httplib::Request& req, httplib::Response& res) {
    const std::string kind = req.get_param_value("kind");
    if (kind != "impression" && kind != "click") return Reason(res, 400, "kind must be impression or click");
    const std::string campaign = req.get_param_value("campaign");
    const std::int64_t now = NowMs();
    if (!Stored(res, "a promotion ping", [&](Database& db) {
          const std::string name = "promo_" + kind;
          db.Run("INSERT INTO events (channel, bvuid, bundle_id, country, device, platform, os_version, sdk_version,"
                 " event_name, base_name, level, value, time_ms, session_id, cfg_id, app_version, received_ms)"
                 " VALUES ('promo', '', '', '', '', '', '', '', ?, ?, NULL, ?, ?, '', '', '', ?)",
                 {name, name, campaign, now, now});
        }))
      return;
    Reply(res, ojson::object());
  }

  void FetchMessages(const json& b, httplib::Response& res) {
    std::vector<DbRow> rows;
    const std::int64_t now = NowMs();
    if (!Stored(res, "a message fetch", [&](Database& db) {
          rows = db.Query(
              "SELECT message_id, from_facebook_id, message, message_type, expires_ms, state FROM messages"
              " WHERE bundle_id = ? AND to_facebook_id = ? AND message_type = ? AND state = 'unread' AND expires_ms > ?"
              " ORDER BY created_ms, message_id LIMIT 500",
              {Text(b, "bundleId"), Text(b, "facebookId"), Text(b, "messageType"), now});
        }))
      return;
    ojson list = ojson::array();
    for (const DbRow& r : rows)
      list.push_back(ojson{{"messageId", *r[0]},
                           {"fromFacebookId", *r[1]},
                           {"message", *r[2]},
                           {"messageType", *r[3]},
                           {"expiredAt", std::stoll(*r[4])},
                           {"messageState", *r[5]}});
    Reply(res, list);
  }

  void SendMessage(const json& b, httplib::Response& res) {
    constexpr std::int64_t WEEK_MS = 7LL * 24 * 3600 * 1000;
    const std::string id = RandomHex(16);
    const std::int64_t now = MessageTimeMs();
    if (!Stored(res, "a message", [&](Database& db) {
          db.Run("INSERT INTO messages (message_id, bundle_id, from_facebook_id, to_facebook_id, message, message_type,"
                 " text, state, created_ms, expires_ms) VALUES (?, ?, ?, ?, ?, ?, ?, 'unread', ?, ?)",
                 {id, Text(b, "bundleId"), Text(b, "fromFacebookId"), Text(b, "toFacebookId"), Text(b, "message"),
                  Text(b, "messageType"), Text(b, "text"), now, now + WEEK_MS});
        }))
      return;
    Reply(res, ojson{{"message", id}});
  }

  void MarkMessage(const json& b, httplib::Response& res) {
    std::int64_t changed = 0;
    if (!Stored(res, "a message state", [&](Database& db) {
          changed = db.Run("UPDATE messages SET state = 'read' WHERE message_id = ? AND bundle_id = ?",
                           {Text(b, "messageId"), Text(b, "bundleId")});
        }))
      return;
    if (changed == 0) return Reason(res, 404, "no such message");
    Reply(res, ojson{{"message", "ok"}});
  }

  void FetchSave(const json& b, httplib::Response& res) {
    std::vector<DbRow> rows;
    if (!Stored(res, "a save fetch", [&](Database& db) {
          rows = db.Query("SELECT data FROM saves WHERE bundle_id = ? AND facebook_id = ?",
                          {Text(b, "bundleId"), Text(b, "facebookId")});
        }))
      return;
    Reply(res, ojson{{"data", rows.empty() || !rows[0][0] ? std::string() : *rows[0][0]}});
  }

  void Save(const json& b, httplib::Response& res) {
    const std::string data = Text(b, "data");
    if (!json::parse(data, nullptr, false).is_object()) return Reason(res, 400, "member \"data\" is not a JSON object text");
    const std::int64_t now = NowMs();
    if (!Stored(res, "a save", [&](Database& db) {
          db.Run("INSERT INTO saves (bundle_id, facebook_id, bvuid, data, updated_ms) VALUES (?, ?, ?, ?, ?)"
                 " ON CONFLICT (bundle_id, facebook_id) DO UPDATE SET bvuid = excluded.bvuid, data = excluded.data,"
                 " updated_ms = excluded.updated_ms",
                 {Text(b, "bundleId"), Text(b, "facebookId"), Text(b, "bvUid"), data, now});
        }))
      return;
    Reply(res, ojson{{"message", "ok"}});
  }

  void PushRegistration(const json& b, httplib::Response& res) {
    const std::int64_t now = NowMs();
    if (!Stored(res, "a push registration", [&](Database& db) {
          db.Run("INSERT INTO push_registrations (bundle_id, token, platform, bvuid, country, updated_ms)"
                 " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (bundle_id, token) DO UPDATE SET platform = excluded.platform,"
                 " bvuid = excluded.bvuid, country = excluded.country, updated_ms = excluded.updated_ms",
                 {Text(b, "bundleId"), Text(b, "token"), Text(b, "platform"), Text(b, "bvUid"), Text(b, "country"),
                  now});
        }))
      return;
    Reply(res, ojson{{"message", "ok"}});
  }

  httplib::Server& server;
  const ServiceSettings& settings;
  Store& store;
};

}  // namespace

std::shared_ptr<void> InstallEndpoints(httplib::Server& server, const ServiceSettings& settings, Store& store) {
  auto endpoints = std::make_shared<Endpoints>(server, settings, store);
  endpoints->Install();
  return endpoints;
}

}  // namespace LooService
