/*
 * Creates, reads and hands on the service's settings. InitFolder lays out a new folder with random
 * tokens, LoadSettings reads service.json back over the defaults in ServiceSettings, and
 * WriteGameSettings turns the loaded tokens and a base address into the file the game reads.
 * Functions that can fail on files or input return false with a reason in `error`. Files that hold
 * tokens are created empty and restricted to the owner before their content is written.
 */
#include "server/ServiceSettings.h"

#include <openssl/rand.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace LooService {
namespace {

bool ReadText(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Truncating an existing file keeps its mode, so the permissions set beforehand by
// WriteGameSettings and InitFolder still hold afterwards.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// With dir "/srv/loo", "artwork" becomes "/srv/loo/artwork", while "/data/art" stays as it is.
std::filesystem::path ServiceSettings::Resolve(const std::string& path) const {
  std::filesystem::path p(path);
  return p.is_absolute() ? p : dir / p;
}

bool WriteGameSettings(const std::filesystem::path& file, const ServiceSettings& settings, const std::string& baseUrl,
                       std::string& error) {
  static const char* B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  // Base64: three bytes form 24 bits, read out as four 6-bit indexes, with "=" for bytes beyond
  // the end. "http" gives "aHR0" for "htt" and "cA==" for the lone "p".
  for (std::size_t i = 0; i < baseUrl.size(); i += 3) {
    // Without the unsigned char cast, a byte above 127 could turn negative and spill ones into the
    // higher bits.
    unsigned v = static_cast<unsigned char>(baseUrl[i]) << 16;
    if (i + 1 < baseUrl.size()) v |= static_cast<unsigned char>(baseUrl[i + 1]) << 8;
    if (i + 2 < baseUrl.size()) v |= static_cast<unsigned char>(baseUrl[i + 2]);
    encoded += B64[(v >> 18) & 63];
    encoded += B64[(v >> 12) & 63];
    encoded += i + 1 < baseUrl.size() ? B64[(v >> 6) & 63] : '=';
    encoded += i + 2 < baseUrl.size() ? B64[v & 63] : '=';
  }
  nlohmann::ordered_json game = {{"apiURL", encoded},
                                 {"playerAuthAPI", "player/auth"},
                                 {"remoteConfigAPI", "rc/config"},
                                 {"trackingEventAPI", "tracking/event"},
                                 {"brivoltToken", settings.eventToken},
                                 {"brivoltToken_android", settings.appToken}};
  // Sits next to the target so that the rename stays within one file system and replaces the old
  // file in a single step; a reader sees either the old or the new settings.
  const std::string partial = file.string() + ".partial";
  {
    std::ofstream made(partial, std::ios::trunc);
    if (!made) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  ::chmod(partial.c_str(), 0600);
  // The rename is tried only after WriteText reports success, and the renamed file keeps its
  // owner-only mode.
  if (!WriteText(partial, game.dump(2) + "\n") || std::rename(partial.c_str(), file.c_str()) != 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// The text is twice as long as the byte count: 16 bytes make 32 characters. If the generator fails
// the process aborts, since going on would yield a predictable all-zero token.
std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) std::abort();
  static const char* HEX = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    // High half first, so byte 0xAF becomes "af"; the unsigned loop variable keeps the index
    // within 0 to 15.
    out += HEX[c >> 4];
    out += HEX[c & 15];
  }
  return out;
}

// Members missing from the file leave the fields of `out` untouched, so defaults survive. On
// failure `out` may be partly filled and should not be used.
bool LoadSettings(const std::filesystem::path& file, ServiceSettings& out, std::string& error) {
  std::string text;
  if (!ReadText(file, text)) {
    error = "cannot read " + file.string();
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Also catches malformed JSON, because a discarded value is not an object.
  if (!j.is_object()) {
    error = file.string() + " is not a JSON object";
    return false;
  }
  // Made absolute so that Resolve keeps working if the process later changes its working
  // directory.
  out.dir = std::filesystem::absolute(file).parent_path();
  auto text_member = [&](const char* name, std::string& field) {
    if (!j.contains(name)) return true;
    if (!j[name].is_string()) {
      error = file.string() + ": \"" + name + "\" must be text";
      return false;
    }
    field = j[name].get<std::string>();
    return true;
  };
  // Both bounds are inclusive and checked as long long before the cast to the field's own type.
  // For "port", 0 and 65535 pass and 65536 is refused.
  auto int_member = [&](const char* name, auto& field, long long low, long long high) {
    if (!j.contains(name)) return true;
    if (!j[name].is_number_integer() || j[name].get<long long>() < low || j[name].get<long long>() > high) {
      error = file.string() + ": \"" + name + "\" must be an integer from " + std::to_string(low) + " to " +
              std::to_string(high);
      return false;
    }
    field = static_cast<std::remove_reference_t<decltype(field)>>(j[name].get<long long>());
    return true;
  };
  // The chain stops at the first bad member, so `error` names that one. The upper limit for
  // maxBodyBytes, 64 << 20, is 67108864 bytes.
  if (!text_member("host", out.host) || !int_member("port", out.port, 0, 65535) ||
      !text_member("publicUrl", out.publicUrl) || !text_member("database", out.database) ||
      !text_member("sqliteFile", out.sqliteFile) || !text_member("dashboardKey", out.dashboardKey) ||
      !text_member("certificate", out.certificate) || !text_member("privateKey", out.privateKey) ||
      !text_member("documents", out.documents) || !text_member("configuration", out.configuration) ||
      !text_member("promotions", out.promotions) || !text_member("artwork", out.artwork) ||
      !text_member("storeBuildNumber", out.storeBuildNumber) ||
      !int_member("maxBodyBytes", out.maxBodyBytes, 1024, 64 << 20) || !int_member("threads", out.threads, 1, 4096))
    return false;
  if (j.contains("accessLog")) {
    if (!j["accessLog"].is_boolean()) {
      error = file.string() + ": \"accessLog\" must be true or false";
      return false;
    }
    out.accessLog = j["accessLog"].get<bool>();
  }
  if (j.contains("tokens")) {
    const auto& t = j["tokens"];
    // The types are settled first because value() below throws on a non-object or on a member that
    // is not text.
    if (!t.is_object() || (t.contains("brivoltToken") && !t["brivoltToken"].is_string()) ||
        (t.contains("brivoltToken_android") && !t["brivoltToken_android"].is_string())) {
      error = file.string() + ": \"tokens\" must be an object of texts";
      return false;
    }
    out.eventToken = t.value("brivoltToken", std::string());
    out.appToken = t.value("brivoltToken_android", std::string());
  }
  // Covers a missing "tokens" object, a missing token and an empty one alike.
  if (out.eventToken.empty() || out.appToken.empty()) {
    error = file.string() + ": tokens.brivoltToken and tokens.brivoltToken_android must be set (--init makes them)";
    return false;
  }
  // Applied last so that it wins over the file; a variable set to nothing counts as unset.
  if (const char* url = std::getenv("LOOLEVELS_SERVICE_DATABASE"); url && *url) out.database = url;
  return true;
}

bool InitFolder(const std::filesystem::path& dir, const std::filesystem::path& configSource,
                const std::filesystem::path& artworkSource, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir / "documents", ec);
  std::filesystem::create_directories(dir / "artwork", ec);
  const auto settingsFile = dir / "service.json";
  // Checked before any file is written: new tokens would no longer match game settings already
  // made from the old ones.
  if (std::filesystem::exists(settingsFile)) {
    error = settingsFile.string() + " exists already";
    return false;
  }
  // Values must pass the type and range checks in LoadSettings, which reads this file back.
  nlohmann::ordered_json settings = {
      {"host", "127.0.0.1"},
      {"port", 8421},
      {"publicUrl", ""},
      {"database", ""},
      {"sqliteFile", "loolevels-service.db"},
      {"tokens", {{"brivoltToken", RandomHex(16)}, {"brivoltToken_android", RandomHex(16)}}},
      {"dashboardKey", RandomHex(16)},
      {"certificate", ""},
      {"privateKey", ""},
      {"documents", "documents"},
      {"configuration", "default.json"},
      {"promotions", "promotions.json"},
      {"artwork", "artwork"},
      {"storeBuildNumber", "1"},
      {"maxBodyBytes", 65536},
      {"threads", 32},
      {"accessLog", false},
  };
  {
    // Created owner-only before the tokens go in.
    std::ofstream made(settingsFile);
    if (!made) {
      error = "cannot write " + settingsFile.string();
      return false;
    }
  }
  ::chmod(settingsFile.c_str(), 0600);
  if (!WriteText(settingsFile, settings.dump(2) + "\n")) {
    error = "cannot write " + settingsFile.string();
    return false;
  }
  std::string document = R"({"cfgId":"service-default"})";
  if (!configSource.empty()) {
    std::string text;
    nlohmann::ordered_json j;
    // The parse runs only if the file could be read, and its result is tested in the same
    // condition; arrays and bare values are refused too.
    if (!ReadText(configSource, text) || !(j = nlohmann::ordered_json::parse(text, nullptr, false)).is_object()) {
      error = "cannot read a JSON object from " + configSource.string();
      return false;
    }
    // A source with cfgId "launch" is served as "service-launch"; one without a cfgId becomes
    // "service-default".
    j["cfgId"] = "service-" + j.value("cfgId", std::string("default"));
    document = j.dump();
  }
  // The path has to agree with the "documents" and "configuration" members written above.
  if (!WriteText(dir / "documents" / "default.json", document + "\n")) {
    error = "cannot write the configuration document";
    return false;
  }
  nlohmann::ordered_json promotion = {{"name", "Tub Tumble"},   {"campaignId", "tubtumble-launch"},
                              {"bundleId", "com.brivolt.tubtumble"}, {"appId", ""},
                              {"resolution", "128x128"}};
  if (!artworkSource.empty()) {
    std::filesystem::copy_file(artworkSource, dir / "artwork" / "tubtumble.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "cannot copy " + artworkSource.string() + ": " + ec.message();
      return false;
    }
    // Set only once the copy has succeeded, so the promotion names no image when no artwork was
    // given.
    promotion["image"] = "tubtumble.png";
  }
  // The explicit array() keeps the file a list even though it holds a single promotion.
  if (!WriteText(dir / "promotions.json", nlohmann::ordered_json::array({promotion}).dump(2) + "\n")) {
    error = "cannot write promotions.json";
    return false;
  }
  return true;
}

}  // namespace LooService
