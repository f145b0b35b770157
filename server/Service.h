#pragma once
// The publisher service: the endpoints the game calls, the served documents and artwork, and
// the dashboard, on one cpp-httplib server (HTTPS when the settings name a certificate).
#include <functional>
#include <memory>
#include <string>

#include "server/ServiceSettings.h"
#include "server/Store.h"

namespace httplib {
class Server;
}

namespace LooService {

class Service {
 public:
  Service(ServiceSettings settings, Store& store);
  ~Service();

  // Binds host:port (port 0: one the system picks); false with the reason.
  bool Bind(std::string& error);
  int Port() const { return port; }
  // "http(s)://host:port/".
  std::string BaseUrl() const;
  // Serves until Stop.
  void Serve();
  void Stop();

 private:
  void Install();
  ServiceSettings settings;
  Store& store;
  std::unique_ptr<httplib::Server> server;
  std::shared_ptr<void> endpoints;
  int port = 0;
  int listenSocket = -1;
};

}  // namespace LooService
