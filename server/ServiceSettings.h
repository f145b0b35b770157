#pragma once
// The service's settings file (JSON). Relative paths in it are taken from the file's own folder,
// where the SQLite file, the configuration documents and the promotions live by default. The
// tokens and the dashboard key sit here and nowhere else; nothing here is ever logged.
#include <cstddef>
#include <filesystem>
#include <string>

namespace LooService {

struct ServiceSettings {
  std::filesystem::path dir;
  std::string host = "127.0.0.1";
  int port = 8421;
  // Base written into document, artwork and ping addresses; empty: taken from the request's Host.
  std::string publicUrl;
  // A PostgreSQL connection URL; empty: the SQLite file. LOOLEVELS_SERVICE_DATABASE overrides it.
  std::string database;
  std::string sqliteFile = "loolevels-service.db";
  std::string eventToken;  // "brivoltToken": event batches and the promotion list
  std::string appToken;    // "brivoltToken_android": every other endpoint
  std::string dashboardKey;
  std::string certificate, privateKey;  // both given: HTTPS
  std::string documents = "documents";
  std::string configuration = "default.json";
  std::string promotions = "promotions.json";
  std::string artwork = "artwork";
  std::string storeBuildNumber = "1";
  std::size_t maxBodyBytes = 65536;
  int threads = 32;
  bool accessLog = false;

  std::filesystem::path Resolve(const std::string& path) const;
  bool Https() const { return !certificate.empty() && !privateKey.empty(); }
};

// Reads the file; false with a one-line reason when it is unreadable, not an object, has a member
// of the wrong type, or lacks a token.
bool LoadSettings(const std::filesystem::path& file, ServiceSettings& out, std::string& error);

// A fresh service folder: settings with new random tokens and dashboard key (file mode 0600), the
// documents folder with `configSource` (or a minimal document) as the served configuration, and a
// promotion whose artwork is `artworkSource` when given. Refuses to overwrite existing settings.
bool InitFolder(const std::filesystem::path& dir, const std::filesystem::path& configSource,
                const std::filesystem::path& artworkSource, std::string& error);

// The game's --settings file for this service at `baseUrl`: its address (Base64), endpoint paths
// and both tokens; owner-only, written whole.
bool WriteGameSettings(const std::filesystem::path& file, const ServiceSettings& settings, const std::string& baseUrl,
                       std::string& error);

// Hex text of `bytes` random bytes from the system's generator.
std::string RandomHex(std::size_t bytes);

}  // namespace LooService
