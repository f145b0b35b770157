// The testers' debug view ("UI/Views/Debug", foreground), opened by the game view's debug button
// in debug mode: the console's log in rich-text colours, a command line, the content switch
// (poop or booger look), the top bar's visibility and a progress reset.
#pragma once

#include <string>

#include "framework/views/UIView.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Text;
class InputField;
class ScrollRect;
class GameObject;
class RectTransform;
}  // namespace engine
class GameView;

class DebugView : public UIView {
 public:
  static constexpr const char* PATH = "UI/Views/Debug";

  engine::Ref<engine::Text> logText;
  engine::Ref<engine::RectTransform> logContent;  // sized to the log's lines
  engine::Ref<GameView> hud;
  engine::Ref<engine::InputField> commandInput;
  engine::Ref<engine::Text> lTextPoop;
  engine::Ref<engine::GameObject> consolePanel;
  engine::Ref<engine::ScrollRect> logScrollRect;
  bool showConsole = false;
  float lineHeight = 30.0f;

  void Init(GameView* gameView) { hud = gameView; }
  void OnLoaded() override;
  void OnUnloaded() override;
  void ToggleConsole();
  void ToggleHUD();
  void ResetGame();
  void EnterCommand();
  void OnTogglePoop();
  // The console's own window over the game (the Dear ImGui one), for typing at length.
  void ToggleTerminalWindow();

  // "<color=#RRGGBB>text</color>\n" per entry, in order.
  static std::string BuildLog();
  void RebuildLog();

 private:
  void ScrollToBottom();
  void ShowPoopText();
  int subscription = 0;
};

void RegisterDebugViewTemplate();
