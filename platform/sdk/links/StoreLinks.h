#pragma once
// The operating system's link opener: store pages ("market://details?id=...") and web pages.
// The stand-in logs and records every link it is asked to open. Only http, https and market
// links are accepted; anything else is refused (logged, recorded as refused). In a window, an
// http or https link is also handed to xdg-open when it exists (as one argument, no shell); a
// market link is never handed on.
#include <string>
#include <vector>

namespace Brivolt::SDK {

struct OpenedLink {
  std::string url;
  bool accepted = false;
  bool handedToSystem = false;
};

class StoreLinks {
 public:
  // False when the link was refused.
  static bool OpenURL(const std::string& url);
  // "market://details?id=" + package.
  static std::string StoreLink(const std::string& packageName);

  static const std::vector<OpenedLink>& Opened();
  static void Reset();
  // Off: window runs never start xdg-open either (tests, kiosks).
  static void SetSystemOpenAllowed(bool allowed);

  // "http", "https" or "market" (lower-cased scheme) followed by "://" and a non-empty rest with
  // no spaces or control characters.
  static bool IsAllowed(const std::string& url, std::string* scheme = nullptr);
};

}  // namespace Brivolt::SDK
