// The in-game command console: named commands with an argument count range and a help text,
// a command line that runs them, and a log buffer of typed entries with a change notification.
//
// Command lines split on blanks; double quotes keep blanks inside one argument. A line naming no
// command, or with too few or too many arguments, gets an error entry and runs nothing. Every
// entered line is echoed as an INPUT entry first and kept in the history (latest last, no
// immediate repeats). Change listeners are called after each change of the buffer, in the order
// they subscribed; one that unsubscribes during a call is not called again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

namespace engine {

enum class ConsoleEntryType { ERROR, ASSERT, WARNING, MESSAGE, EXCEPTION, INPUT, SHELL_MESSAGE };

struct ConsoleEntry {
  ConsoleEntryType type = ConsoleEntryType::MESSAGE;
  std::string text;
};

class Console : public Behaviour {
 public:
  using Action = std::function<void(const std::vector<std::string>& args)>;
  static constexpr std::size_t MAX_ENTRIES = 500;
  static constexpr std::size_t MAX_HISTORY = 50;

  struct Command {
    std::string name;
    Action action;
    int minArgs = 0, maxArgs = 0;
    std::string help;
  };

  // Colours by kind of entry.
  Color errorColor{1.0f, 0.35f, 0.37f};
  Color warningColor{1.0f, 0.8f, 0.2f};
  Color messageColor{0.92f, 0.92f, 0.92f};
  Color inputColor{0.45f, 0.85f, 1.0f};
  Color shellColor{0.55f, 0.95f, 0.55f};

  // False (and an error entry) when the name is empty, has blanks, is taken, or the range is wrong.
  bool AddCommand(const std::string& name, Action action, int minArgs, int maxArgs, const std::string& help);
  const Command* FindCommand(const std::string& name) const;
  const std::vector<Command>& Commands() const { return commands; }

  // Runs one command line; true when a command ran.
  bool EnterCommand(const std::string& line);
  void Log(ConsoleEntryType type, const std::string& text);
  void Clear();

  const std::deque<ConsoleEntry>& Entries() const { return entries; }
  const std::vector<std::string>& History() const { return history; }
  Color ColorOf(ConsoleEntryType type) const;

  // Subscribe to buffer changes; the token unsubscribes.
  int Subscribe(std::function<void()> onChanged);
  void Unsubscribe(int token);

  // Whether the console's own window is drawn (a window or offscreen run with a renderer).
  bool visible = false;

  // Splits a command line into words (blanks separate, double quotes group).
  static std::vector<std::string> SplitLine(const std::string& line);
  // The console that exists in the current world, or null.
  static Console* Current();

 protected:
  // The console's own "help" comes first: it lists every command with its help text.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();

  std::vector<Command> commands;
  std::deque<ConsoleEntry> entries;
  std::vector<std::string> history;
  std::vector<std::pair<int, std::function<void()>>> listeners;
  int nextToken = 1;
};

}  // namespace engine
