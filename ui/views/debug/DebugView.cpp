/*
 * Connects the debug panel with the application's console. OnLoaded builds the log once and
 * subscribes; each console notice then runs RebuildLog, which rewrites the text, resizes the
 * content and scrolls to its end, until OnUnloaded unsubscribes. The buttons act on the
 * application, the console or the view given to Init, and do without whichever is absent.
 */
#include "ui/views/debug/DebugView.h"

#include <cstdio>

#include "app/progression/GameApplication.h"
#include "platform/console/Console.h"
#include "platform/render/ui/InputField.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/ScrollRect.h"
#include "platform/render/ui/Text.h"
#include "ui/views/game/GameView.h"

namespace {

engine::Console* Terminal() {
  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  return app ? app->GetTerminal() : nullptr;
}

std::string Hex(engine::Color c) {
  // Clamps first, so the result stays within two hex digits, then rounds: 0.5 gives 128, written
  // "80".
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // Six digits and the terminating zero need 7 bytes.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

}  // namespace

std::string DebugView::BuildLog() {
  engine::Console* c = Terminal();
  if (!c) return "";
  std::string out;
  for (const engine::ConsoleEntry& e : c->Entries())
    out += "<color=#" + Hex(c->ColorOf(e.type)) + ">" + e.text + "</color>\n";
  return out;
}

void DebugView::RebuildLog() {
  std::string text = BuildLog();
  int lines = 0;
  // Counts line breaks rather than entries, so an entry of several lines gets its full height.
  for (char ch : text) lines += ch == '\n';
  if (engine::Text* t = logText.Get()) t->text = text;
  // Ten lines at the default 30 give 316; an empty log still gets one line. The width is kept.
  if (engine::RectTransform* content = logContent.Get())
    content->sizeDelta = {content->sizeDelta.x, std::max(1, lines) * lineHeight + 16.0f};
  ScrollToBottom();
}

void DebugView::ScrollToBottom() {
  if (engine::ScrollRect* s = logScrollRect.Get()) {
    s->SetVerticalNormalizedPosition(0);
    s->velocity = {0, 1000};
  }
}

void DebugView::ShowPoopText() {
  Brivolt::GameApplication* app = Brivolt::GameApplication::Instance();
  if (engine::Text* t = lTextPoop.Get()) t->text = app && app->hasPoop ? "Poop On" : "Poop Off";
}

void DebugView::OnLoaded() {
  showConsole = false;
  if (engine::GameObject* p = consolePanel.Get()) p->SetActive(false);
  // Shows the entries already in the console; the subscription below covers later changes only.
  RebuildLog();
  if (engine::Console* c = Terminal()) {
    // The callback holds a Ref, so a notice that comes after the view is gone does nothing.
    engine::Ref<DebugView> self = this;
    subscription = c->Subscribe([self] {
      if (DebugView* v = self.Get()) v->RebuildLog();
    });
  }
  ShowPoopText();
}

void DebugView::OnUnloaded() {
  if (engine::Console* c = Terminal()) c->Unsubscribe(subscription);
  subscription = 0;
}

void DebugView::ToggleConsole() {
  showConsole = !showConsole;
  if (engine::GameObject* p = consolePanel.Get()) p->SetActive(showConsole);
  if (showConsole) ScrollToBottom();
}

void DebugView::ToggleHUD() {
  if (GameView* v = hud.Get()) v->ToggleVisible();
}

void DebugView::ResetGame() {
  // The view closes before the reset begins.
  OnClose();
  if (Brivolt::GameApplication* app = Brivolt::GameApplication::Instance()) app->ResetGame();
}

void DebugView::EnterCommand() {
  engine::InputField* in = commandInput.Get();
  engine::Console* c = Terminal();
  if (!in || !c) return;
  c->EnterCommand(in->text());
  // Empties the field for the next command; without a console the typed text is kept, because the
  // method returned above.
  in->SetText("");
}

void DebugView::OnTogglePoop() {
  if (Brivolt::GameApplication* app = Brivolt::GameApplication::Instance()) app->hasPoop = !app->hasPoop;
  ShowPoopText();
}

void DebugView::ToggleTerminalWindow() {
  if (engine::Console* c = Terminal()) c->visible = !c->visible;
}
