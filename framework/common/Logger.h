#pragma once
// Tagged log lines through the engine log: tag, then "[player id]" once one is known, then the
// message. Info and Warning pass the engine's debug switch (off in Release); Important and Error
// always reach the log.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Brivolt {

class Logger {
 public:
  static constexpr std::string_view DEFAULT_TAG = "[Brivolt]";

  // The context object is accepted for the callers' sake; the engine log keeps no attachment.
  static void Info(std::string_view message, std::string_view tag = DEFAULT_TAG,
                   const engine::GameObject* context = nullptr);
  static void Warning(std::string_view message, std::string_view tag = DEFAULT_TAG,
                      const engine::GameObject* context = nullptr);
  static void Important(std::string_view message, std::string_view tag = DEFAULT_TAG,
                        const engine::GameObject* context = nullptr);
  static void Error(std::string_view message, std::string_view tag = DEFAULT_TAG,
                    const engine::GameObject* context = nullptr);

  // The device-info record hands over where its player identifier is read; none means unknown.
  static void SetPlayerIdSource(std::function<std::string()> source);

  static std::string FormatLine(std::string_view message, std::string_view tag);
};

}  // namespace Brivolt
