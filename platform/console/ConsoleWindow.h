// Draws the console as a Dear ImGui window over the frame while `Console::visible` is set: the
// log with one colour per kind of entry, kept scrolled to the newest line, and a command line
// with history (up and down). Add it beside the Console component; without a render system
// (headless) it draws nothing and the console works the same.
//
// Its input is the engine's own: pointer 0 and the typed text and keys of the input queue, so a
// window, an offscreen run and a test drive it alike.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {

class Console;

class ConsoleWindow : public Behaviour {
 public:
  Ref<Console> console;
  std::string commandLine;  // what is typed so far

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw(int width, int height);
  int overlayToken = 0;
  int historyPos = -1;
  std::size_t shownEntries = 0;
};

}  // namespace engine
