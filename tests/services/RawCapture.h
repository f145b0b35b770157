#pragma once
// A one-request server that keeps the request's bytes as they came off the wire: the test
// service's parser drops headers with empty values, and those are what some tests look for.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>

namespace servicetest {

class RawCapture {
 public:
  RawCapture() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    ::listen(fd, 1);
    worker = std::thread([this] { Serve(); });
  }
  ~RawCapture() {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    worker.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/raw"; }
  // Valid once the client has its reply.
  const std::string& Bytes() const { return bytes; }

  // The value of the first header line "Name:" (exact case), or none.
  std::optional<std::string> Header(const std::string& name) const {
    const std::string head = bytes.substr(0, bytes.find("\r\n\r\n"));
    size_t at = head.find("\r\n" + name + ":");
    if (at == std::string::npos) return std::nullopt;
    at += 2 + name.size() + 1;
    std::string value = head.substr(at, head.find("\r\n", at) - at);
    while (!value.empty() && value.front() == ' ') value.erase(value.begin());
    return value;
  }
  std::string Body() const {
    const size_t end = bytes.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : bytes.substr(end + 4);
  }

 private:
  void Serve() {
    const int client = ::accept(fd, nullptr, nullptr);
    if (client < 0) return;
    char buffer[4096];
    size_t expected = std::string::npos;
    while (expected == std::string::npos || bytes.size() < expected) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
      const size_t end = bytes.find("\r\n\r\n");
      if (end != std::string::npos && expected == std::string::npos) {
        const auto length = Header("Content-Length");
        expected = end + 4 + (length ? std::stoul(*length) : 0);
      }
    }
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  int fd = -1;
  int port = 0;
  std::string bytes;
  std::thread worker;
};

}  // namespace servicetest
