/*
 * Keeps a list of named commands, turns typed lines into calls on them, and reports through a
 * bounded log buffer. EnterCommand drives the main path: it splits the line, echoes and records
 * it, looks up the command, checks the argument count and runs the action. Log and Clear change
 * the buffer, and both end in Changed, which calls the subscribers. Enabled consoles register in
 * one process-wide list, which Current searches by world.
 */
#include "platform/console/Console.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/World.h"

namespace engine {

namespace {
// Holds plain pointers and owns nothing, so a console has to leave the list through OnDisable
// before it is destroyed.
std::vector<Console*>& Live() {
  static std::vector<Console*> consoles;
  return consoles;
}
}  // namespace

void Console::Awake() {
  AddCommand(
      "help",
      [this](const std::vector<std::string>&) {
        for (const Command& c : commands) Log(ConsoleEntryType::SHELL_MESSAGE, c.name + ": " + c.help);
      },
      0, 0, "List the commands");
}

void Console::OnEnable() { Live().push_back(this); }
void Console::OnDisable() { Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end()); }

// If several enabled consoles share the current world, the one enabled earliest wins, because
// OnEnable appends.
Console* Console::Current() {
  for (Console* c : Live())
    if (c->gameObject->world() == World::Current()) return c;
  return nullptr;
}

bool Console::AddCommand(const std::string& name, Action action, int minArgs, int maxArgs, const std::string& help) {
  // SplitLine drops every double quote, so a name holding one could never match a typed word.
  const bool badName = name.empty() || name.find_first_of(" \t\"") != std::string::npos;
  if (badName || !action || minArgs < 0 || maxArgs < minArgs || FindCommand(name)) {
    Log(ConsoleEntryType::ERROR, "Cannot add command '" + name + "'");
    return false;
  }
  commands.push_back({name, std::move(action), minArgs, maxArgs, help});
  return true;
}

// The pointer leads into the commands vector and is valid only until the next AddCommand, which
// may reallocate it.
const Console::Command* Console::FindCommand(const std::string& name) const {
  for (const Command& c : commands)
    if (c.name == name) return &c;
  return nullptr;
}

// Quotes toggle grouping and do not end a word: say "a b"c "" gives three words, say, a bc and an
// empty one. An unclosed quote runs to the end of the line.
std::vector<std::string> Console::SplitLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      inWord = true;  // "" is an empty argument
    } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool Console::EnterCommand(const std::string& line) {
  std::vector<std::string> words = SplitLine(line);
  if (words.empty()) return false;
  Log(ConsoleEntryType::INPUT, line);
  if (history.empty() || history.back() != line) history.push_back(line);
  // Each call adds at most one line, so dropping one is enough to stay within the limit.
  if (history.size() > MAX_HISTORY) history.erase(history.begin());
  // The lookup comes after the echo because Log runs listeners; one that added a command could
  // move the list and leave an earlier pointer dangling.
  const Command* c = FindCommand(words.front());
  if (!c) {
    Log(ConsoleEntryType::ERROR, "Unknown command: " + words.front() + " (\"help\" lists them)");
    return false;
  }
  const int n = static_cast<int>(words.size()) - 1;
  if (n < c->minArgs || n > c->maxArgs) {
    std::string range = c->minArgs == c->maxArgs ? std::to_string(c->minArgs)
                                                 : std::to_string(c->minArgs) + " to " + std::to_string(c->maxArgs);
    Log(ConsoleEntryType::ERROR,
        c->name + " takes " + range + " argument(s), not " + std::to_string(n) + ": " + c->help);
    return false;
  }
  // Copy what the call needs: the action may add commands and move the list.
  Action action = c->action;
  action(std::vector<std::string>(words.begin() + 1, words.end()));
  return true;
}

void Console::Log(ConsoleEntryType type, const std::string& text) {
  // The deque sheds its oldest entries from the front, so the 501st entry pushes out the first.
  entries.push_back({type, text});
  while (entries.size() > MAX_ENTRIES) entries.pop_front();
  Changed();
}

void Console::Clear() {
  entries.clear();
  Changed();
}

Color Console::ColorOf(ConsoleEntryType type) const {
  switch (type) {
    case ConsoleEntryType::WARNING:
      return warningColor;
    case ConsoleEntryType::MESSAGE:
      return messageColor;
    case ConsoleEntryType::INPUT:
      return inputColor;
    case ConsoleEntryType::SHELL_MESSAGE:
      return shellColor;
    default:
      return errorColor;  // errors, asserts and exceptions
  }
}

int Console::Subscribe(std::function<void()> onChanged) {
  // Tokens count up from 1 and are not handed out again, so an old token cannot remove a later
  // subscriber.
  listeners.emplace_back(nextToken, std::move(onChanged));
  return nextToken++;
}

void Console::Unsubscribe(int token) {
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&](const auto& l) { return l.first == token; }),
                  listeners.end());
}

void Console::Changed() {
  // By token, so a listener removed during the walk is skipped and the list may change under us.
  std::vector<int> tokens;
  for (const auto& l : listeners) tokens.push_back(l.first);
  for (int t : tokens)
    for (const auto& l : listeners)
      if (l.first == t) {
        // The call runs on a copy, since a listener that unsubscribes itself would otherwise
        // destroy the function being executed. The break then leaves the inner loop, whose
        // iterators the call may have invalidated.
        std::function<void()> call = l.second;
        call();
        break;
      }
}

}  // namespace engine
