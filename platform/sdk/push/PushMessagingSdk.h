#pragma once
// The push-messaging library as the game sees it: an asynchronous dependency check ("available"
// or another status), a registration-token event and a message-received event (sender, title,
// body). The stand-in answers the check after a delay, issues a token a while after the
// handlers are registered, and delivers notifications that tests (or the --push option) send.
//
// The real library calls its handlers on its own threads; the stand-in calls them on the main
// thread from SdkTimers, which the handlers must tolerate equally.
#include <functional>
#include <string>
#include <vector>

namespace Brivolt::SDK {

struct PushNotification {
  std::string sender;
  std::string title;
  std::string body;
};

struct PushKnobs {
  std::string dependencyStatus = "available";  // anything else: the library is unusable
  double dependencyDelay = 0.2;
  std::string token = "local-push-token-0001";  // "" never issues one
  double tokenDelay = 1.0;                      // after the token handler is registered
  bool throwOnCheck = false;                    // the check fails to start
};

class PushMessagingSdk {
 public:
  using DependencyAnswer = std::function<void(const std::string& status)>;
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushNotification& message)>;

  static PushKnobs& Knobs();
  // Forgets handlers, pending answers and the delivery log; takes new knobs.
  static void Reset(PushKnobs knobs = {});

  // Throws std::runtime_error when throwOnCheck is set; otherwise answers after dependencyDelay.
  static void CheckAndFixDependenciesAsync(DependencyAnswer answer);
  static void SetTokenReceivedHandler(TokenHandler handler);
  static void SetMessageReceivedHandler(MessageHandler handler);

  // Delivers at the next frame; false (dropped, as a device without the library) when no
  // message handler is registered.
  static bool Deliver(PushNotification message);
  // A fresh token for the registered handler at the next frame (the library's token refresh).
  static void RefreshToken(const std::string& token);

  static bool HasMessageHandler();
  static int DeliveredCount();
};

// The text of "--push TEXT" or "--push=TEXT" among the program arguments, or "" when absent.
std::string PushOptionText(const std::vector<std::string>& args);

}  // namespace Brivolt::SDK
