// loolevels-service: the publisher service on one machine (see server/README.md).
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "server/Service.h"
#include "server/ServiceSettings.h"
#include "server/Store.h"

namespace {

// Goes to stdout when asked for with --help, and to stderr with exit code 2 when the arguments are
// wrong or --settings is missing.
const char* USAGE =
    "usage: loolevels-service --settings FILE [--port N] [--database URL] [--ready-file FILE]\n"
    "                         [--game-settings FILE]\n"
    "       loolevels-service --init DIR [--config FILE] [--artwork FILE]\n"
    "  --settings FILE    the service's settings (tokens, storage, documents); see server/README.md\n"
    "  --port N           listen on N instead of the settings' port (0: one the system picks)\n"
    "  --database URL     PostgreSQL connection URL (also LOOLEVELS_SERVICE_DATABASE); default SQLite\n"
    "  --ready-file FILE  once listening, write the base URL into FILE\n"
    "  --game-settings FILE  once listening, write the game's --settings file (address, tokens) into FILE\n"
    "  --init DIR         make a new service folder with fresh tokens, then exit\n"
    "  --config FILE      with --init: the configuration document to serve (e.g. content/Config/data.json)\n"
    "  --artwork FILE     with --init: artwork of the sample promotion\n";

// Lets the signal handler, which receives no context of its own, reach the service. It stays null
// until Bind has succeeded.
LooService::Service* running = nullptr;

void OnSignal(int) {
  if (running) running->Stop();
}

}  // namespace

int main(int argc, char** argv) {
  std::string settingsFile, database, readyFile, gameSettings, initDir, config, artwork;
  // Minus one means "not given", because 0 is a valid choice that lets the system pick a port.
  int port = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument as the option's value and moves i past it, so the loop does not
    // read it as an option. It fails when the option comes last.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string number;
    bool ok = true;
    if (a == "--settings") ok = value(settingsFile);
    else if (a == "--database") ok = value(database);
    else if (a == "--ready-file") ok = value(readyFile);
    else if (a == "--game-settings") ok = value(gameSettings);
    else if (a == "--init") ok = value(initDir);
    else if (a == "--config") ok = value(config);
    else if (a == "--artwork") ok = value(artwork);
    else if (a == "--port") {
      // The digit and length checks come before std::stoi, so it can neither throw nor overflow:
      // 65535 passes, 65536 fails the range check and 100000 is already too long.
      ok = value(number) && !number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
           number.size() < 6 && std::stoi(number) <= 65535;
      if (ok) port = std::stoi(number);
    } else if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "loolevels-service: bad argument %s\n%s", a.c_str(), USAGE);
      return 2;
    }
  }
  std::string error;
  // Making a folder needs no existing settings, so this branch comes before the --settings check.
  // The --config and --artwork values are used only here.
  if (!initDir.empty()) {
    if (!LooService::InitFolder(initDir, config, artwork, error)) {
      std::fprintf(stderr, "loolevels-service: %s\n", error.c_str());
      return 1;
    }
    std::printf("loolevels-service: made %s/service.json (tokens inside; keep it private)\n", initDir.c_str());
    return 0;
  }
  if (settingsFile.empty()) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  LooService::ServiceSettings settings;
  if (!LooService::LoadSettings(settingsFile, settings, error)) {
    std::fprintf(stderr, "loolevels-service: %s\n", error.c_str());
    return 1;
  }
  // Applied after loading, so the command line wins over the settings file. An empty --database
  // value counts as not given.
  if (port >= 0) settings.port = port;
  if (!database.empty()) settings.database = database;
  // Declared before the service, which works on this store, so it is destroyed after the service.
  auto store = LooService::Store::Open(settings.Resolve(settings.sqliteFile).string(), settings.database, error);
  if (!store) {
    std::fprintf(stderr, "loolevels-service: cannot open the storage: %s\n", error.c_str());
    return 1;
  }
  LooService::Service service(settings, *store);
  // Binding comes before any announcement, so the address printed and written below is that of a
  // service already bound.
  if (!service.Bind(error)) {
    std::fprintf(stderr, "loolevels-service: %s\n", error.c_str());
    return 1;
  }
  running = &service;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // Writing to a connection the client has closed then returns an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);
  std::printf("loolevels-service: %s storage, listening on %s\n", store->Engine(), service.BaseUrl().c_str());
  // Output to a pipe or file is buffered in blocks; without the flush, whoever started the service
  // would not see this line while it runs.
  std::fflush(stdout);
  if (!gameSettings.empty() && !LooService::WriteGameSettings(gameSettings, settings, service.BaseUrl(), error)) {
    std::fprintf(stderr, "loolevels-service: %s\n", error.c_str());
    return 1;
  }
  // Comes after the game settings, so a program waiting for the ready file finds those already
  // written.
  if (!readyFile.empty()) {
    // Written whole under another name first, so a reader never sees half an address.
    const std::string partial = readyFile + ".partial";
    // The temporary stream closes at the end of this statement, so the content is flushed before
    // the rename.
    std::ofstream(partial) << service.BaseUrl() << "\n";
    std::rename(partial.c_str(), readyFile.c_str());
  }
  service.Serve();
  // A signal arriving from here on must not reach a service that is about to be destroyed.
  running = nullptr;
  std::printf("loolevels-service: stopped\n");
  return 0;
}
