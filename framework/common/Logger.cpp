/*
 * Builds each line as tag, optional player id in brackets, then message, and hands it to the
 * engine log at the matching level. The id source is asked again for every line, so a changed id
 * appears in the next one.
 */
#include "framework/common/Logger.h"

#include "platform/engine/log/Log.h"

namespace Brivolt {
namespace {

std::function<std::string()>& PlayerIdSource() {
  static std::function<std::string()> source;
  return source;
}

}  // namespace

void Logger::SetPlayerIdSource(std::function<std::string()> source) { PlayerIdSource() = std::move(source); }

std::string Logger::FormatLine(std::string_view message, std::string_view tag) {
  std::string line(tag);
  // Tag "[Net]", id "42" and message "ok" give "[Net][42]ok"; without a source or with an empty id
  // the brackets are left out. The source must not log through Logger, or it would call itself
  // without end.
  if (const auto& source = PlayerIdSource()) {
    const std::string id = source();
    if (!id.empty()) line += "[" + id + "]";
  }
  line += message;
  return line;
}

void Logger::Info(std::string_view message, std::string_view tag, const engine::GameObject*) {
  engine::Log::Info(FormatLine(message, tag));
}

void Logger::Warning(std::string_view message, std::string_view tag, const engine::GameObject*) {
  engine::Log::Warning(FormatLine(message, tag));
}

void Logger::Important(std::string_view message, std::string_view tag, const engine::GameObject*) {
  engine::Log::Important(FormatLine(message, tag));
}

void Logger::Error(std::string_view message, std::string_view tag, const engine::GameObject*) {
  engine::Log::Error(FormatLine(message, tag));
}

}  // namespace Brivolt
