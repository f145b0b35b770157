/*
 * Checks a link, records the outcome and, where permitted, passes it to the system's opener.
 * OpenURL runs IsAllowed first, and a refused link goes no further than the log and the record.
 * The record and the permission flag are process-wide and unlocked; Reset clears the record but
 * leaves the flag as it was.
 */
#include "platform/sdk/links/StoreLinks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/engine/app/Application.h"
#include "platform/engine/log/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace Brivolt::SDK {
namespace {

std::vector<OpenedLink> opened;
bool systemOpenAllowed = true;

#ifdef __EMSCRIPTEN__
// The browser opens the link in a new tab; a blocked pop-up only loses the tab.
bool HandToSystem(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
}
#else
// Empty PATH entries are skipped, so the current directory is not searched through them. The first
// executable match wins, as in a shell.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

bool HandToSystem(const std::string& url) {
  const std::string opener = FindOnPath("xdg-open");
  if (opener.empty()) {
    engine::Log::Info("[Links] xdg-open not found; link only recorded");
    return false;
  }
  // argv needs writable char pointers, so the texts are copied into local strings that outlive the
  // spawn call.
  std::string arg0 = "xdg-open";
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Error("[Links] could not start xdg-open");
    return false;
  }
  // xdg-open hands over to the browser and exits; reap it off the main thread.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // True means the opener was started, not that a page was shown; its exit status is not examined.
  return true;
}
#endif

}  // namespace

bool StoreLinks::IsAllowed(const std::string& url, std::string* scheme) {
  const auto sep = url.find("://");
  if (sep == std::string::npos || sep == 0 || sep + 3 >= url.size()) return false;
  std::string s = url.substr(0, sep);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (s != "http" && s != "https" && s != "market") return false;
  // Bytes above 0x7F pass, so unescaped UTF-8 in a link is accepted. The scheme output is written
  // only after this check succeeds.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  if (scheme) *scheme = s;
  return true;
}

bool StoreLinks::OpenURL(const std::string& url) {
  std::string scheme;
  OpenedLink link{url, IsAllowed(url, &scheme), false};
  if (!link.accepted) {
    engine::Log::Error("[Links] refused to open a link that is not http, https or market");
    opened.push_back(link);
    return false;
  }
  engine::Log::Important("[Links] open " + url);
  // Accepted links return true even when this step is skipped or fails; handedToSystem tells the
  // difference.
  if (scheme != "market" && systemOpenAllowed && engine::Application::runMode() == engine::RunMode::WINDOW)
    link.handedToSystem = HandToSystem(url);
  opened.push_back(link);
  return true;
}

std::string StoreLinks::StoreLink(const std::string& packageName) { return "market://details?id=" + packageName; }
const std::vector<OpenedLink>& StoreLinks::Opened() { return opened; }
void StoreLinks::Reset() { opened.clear(); }
void StoreLinks::SetSystemOpenAllowed(bool allowed) { systemOpenAllowed = allowed; }

}  // namespace Brivolt::SDK
