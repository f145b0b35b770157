#include "server/Service.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "server/Dashboard.h"
#include "server/Endpoints.h"

namespace LooService {

Service::Service(ServiceSettings s, Store& st) : settings(std::move(s)), store(st) {
  if (settings.Https())
    server = std::make_unique<httplib::SSLServer>(settings.Resolve(settings.certificate).c_str(),
                                                  settings.Resolve(settings.privateKey).c_str());
  else
    server = std::make_unique<httplib::Server>();
  const int threads = settings.threads;
  server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  server->set_payload_max_length(settings.maxBodyBytes);
  // The library listens with a backlog of 5, which drops connections when many players arrive
  // at once; the socket is kept here so that Bind can listen again with a longer queue.
  server->set_socket_options([this](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket = sock;
  });
  server->set_read_timeout(10, 0);
  server->set_write_timeout(10, 0);
  Install();
}

Service::~Service() { Stop(); }

bool Service::Bind(std::string& error) {
  if (!server->is_valid()) {
    error = "the certificate or its key cannot be read";
    return false;
  }
  if (settings.port == 0) {
    port = server->bind_to_any_port(settings.host);
  } else {
    port = server->bind_to_port(settings.host, settings.port) ? settings.port : -1;
  }
  if (port <= 0) {
    error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port);
    return false;
  }
  if (listenSocket >= 0) ::listen(listenSocket, 1024);
  return true;
}

std::string Service::BaseUrl() const {
  return std::string(settings.Https() ? "https://" : "http://") + settings.host + ":" + std::to_string(port) + "/";
}

void Service::Serve() { server->listen_after_bind(); }
void Service::Stop() {
  if (server) server->stop();
}

void Service::Install() {
  auto& s = *server;
  const bool accessLog = settings.accessLog;
  const std::size_t limit = settings.maxBodyBytes;
  // cpp-httplib answers an over-long body itself (413); our clients get a 400 with the reason.
  s.set_error_handler([limit](const httplib::Request&, httplib::Response& res) {
    if (res.status == 413) {
      res.status = 400;
      res.set_content("the body is over " + std::to_string(limit) + " bytes\n", "text/plain");
    } else if (res.status == 404 && res.body.empty()) {
      res.set_content("no such endpoint\n", "text/plain");
    }
  });
  s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    std::fprintf(stderr, "loolevels-service: %s %s failed\n", req.method.c_str(), req.path.c_str());
    res.status = 500;
    res.set_content("internal error\n", "text/plain");
  });
  if (accessLog)
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      // Path and status only: headers carry tokens and queries may carry the dashboard key.
      std::fprintf(stderr, "loolevels-service: %s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });
  endpoints = InstallEndpoints(s, settings, store);
  InstallDashboard(s, settings, store);
}

}  // namespace LooService
