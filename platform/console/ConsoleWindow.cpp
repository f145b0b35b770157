/*
 * Draws a console's log and command line with Dear ImGui, as an overlay callback held by
 * RenderSystem from OnEnable to OnDisable. Each visible frame copies the engine's pointer, keys
 * and text into ImGui's IO, builds one window from the console's entries, and passes a submitted
 * line to EnterCommand. The ImGui context is shared by the process and made on first need, while
 * the typed text and history position stay on the component between frames.
 */
#include "platform/console/ConsoleWindow.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <filesystem>

#include "platform/console/Console.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/RenderSystem.h"

namespace engine {

namespace {

constexpr const char* FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr float FONT_PIXELS = 26.0f;  // readable on the 720-pixel-wide reference screen

// One ImGui context for the process, made at the first drawn frame (a GL context is current then).
bool EnsureImGui() {
  // The outcome is remembered, so a failed start is logged once and later frames return false
  // without trying again.
  static int state = 0;  // 0 not tried, 1 ready, -1 failed
  if (state != 0) return state > 0;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written next to the game
  io.LogFilename = nullptr;
  // With no font added, ImGui falls back to its small built-in one, which is drawn at double size
  // instead.
  if (std::filesystem::exists(FONT))
    io.Fonts->AddFontFromFileTTF(FONT, FONT_PIXELS);
  else
    io.FontGlobalScale = 2.0f;
  const int keys[][2] = {{ImGuiKey_Tab, KeyCode::TAB},
                         {ImGuiKey_LeftArrow, KeyCode::LEFT_ARROW},
                         {ImGuiKey_RightArrow, KeyCode::RIGHT_ARROW},
                         {ImGuiKey_UpArrow, KeyCode::UP_ARROW},
                         {ImGuiKey_DownArrow, KeyCode::DOWN_ARROW},
                         {ImGuiKey_Delete, KeyCode::DELETE_KEY},
                         {ImGuiKey_Backspace, KeyCode::BACKSPACE},
                         {ImGuiKey_Enter, KeyCode::RETURN},
                         {ImGuiKey_Escape, KeyCode::ESCAPE},
                         {ImGuiKey_Space, KeyCode::SPACE}};
  // The engine's key codes serve directly as indices into KeysDown, so they must stay below the
  // 512 slots that Draw clears. A key added to this table also has to join the list in Draw, or it
  // never reads as pressed.
  for (const auto& k : keys) io.KeyMap[k[0]] = k[1];
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 12.0f;
  ImGui::GetStyle().ScrollbarSize = 24.0f;
  state = ImGui_ImplOpenGL3_Init("#version 330 core") ? 1 : -1;
  if (state < 0) Log::Error("[Console] the console window cannot draw (no GL 3.3 for Dear ImGui)");
  return state > 0;
}

ImVec4 ToImGui(Color c) { return {c.r, c.g, c.b, c.a}; }

// A position of -1 means that no history line is selected. With three lines, Up goes from -1 to 2,
// 1, 0 and then stays at 0; Down from 2 returns to -1, which leaves the command line empty.
int HistoryCallback(ImGuiInputTextCallbackData* data) {
  auto* self = static_cast<std::pair<const std::vector<std::string>*, int*>*>(data->UserData);
  const std::vector<std::string>& history = *self->first;
  int& pos = *self->second;
  if (history.empty() || data->EventFlag != ImGuiInputTextFlags_CallbackHistory) return 0;
  if (data->EventKey == ImGuiKey_UpArrow)
    pos = pos < 0 ? static_cast<int>(history.size()) - 1 : std::max(0, pos - 1);
  else if (data->EventKey == ImGuiKey_DownArrow && pos >= 0)
    pos = pos + 1 >= static_cast<int>(history.size()) ? -1 : pos + 1;
  // The text is changed through ImGui's own calls so that its length, cursor and edited flag stay
  // in step with the buffer.
  data->DeleteChars(0, data->BufTextLen);
  if (pos >= 0) data->InsertChars(0, history[pos].c_str());
  return 0;
}

}  // namespace

void ConsoleWindow::OnEnable() {
  if (!console) console = GetComponent<Console>();
  // The callback captures this, so it must not outlive the component; OnDisable removes it by the
  // token kept here.
  overlayToken = RenderSystem::AddOverlay([this](int w, int h) { Draw(w, h); });
}

void ConsoleWindow::OnDisable() {
  RenderSystem::RemoveOverlay(overlayToken);
  overlayToken = 0;
}

void ConsoleWindow::Draw(int width, int height) {
  Console* c = console.Get();
  // Visibility is tested before EnsureImGui, so a console that is never shown does not create the
  // ImGui context.
  if (!c || !c->visible || !EnsureImGui()) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui needs a positive time step, so a frame of zero length counts as 0.0001 seconds.
  io.DeltaTime = std::max(1e-4f, Time::unscaledDeltaTime());
  const Vector3 m = Input::mousePosition();
  io.MousePos = ImVec2(m.x, static_cast<float>(height) - m.y);  // the screen's origin is bottom-left
  io.MouseDown[0] = Input::GetMouseButton(0);
  for (int k = 0; k < 512; ++k) io.KeysDown[k] = false;
  for (int code : {KeyCode::TAB, KeyCode::LEFT_ARROW, KeyCode::RIGHT_ARROW, KeyCode::UP_ARROW, KeyCode::DOWN_ARROW,
                   KeyCode::DELETE_KEY, KeyCode::BACKSPACE, KeyCode::RETURN, KeyCode::ESCAPE, KeyCode::SPACE})
    io.KeysDown[code] = Input::GetKey(code);
  for (char32_t ch : Input::inputString())
    if (ch >= 32) io.AddInputCharacter(static_cast<unsigned>(ch));

  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  const float margin = 24.0f;
  // On a 720 by 1280 screen the window is 672 wide and 640 high and starts at y 576, so it ends at
  // 1216.
  ImGui::SetNextWindowPos(ImVec2(margin, height * 0.45f), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(width - 2 * margin, height * 0.5f), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.88f);
  if (ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove)) {
    const float lineHeight = ImGui::GetFrameHeightWithSpacing();
    // The negative height means all the remaining space but one row, which is kept for the command
    // line.
    ImGui::BeginChild("log", ImVec2(0, -lineHeight), false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const ConsoleEntry& e : c->Entries()) {
      ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(c->ColorOf(e.type)));
      // The text goes in as an argument to "%s", so a percent sign in a log entry is not read as a
      // format.
      ImGui::TextWrapped("%s", (e.type == ConsoleEntryType::INPUT ? "> " + e.text : e.text).c_str());
      ImGui::PopStyleColor();
    }
    if (c->Entries().size() != shownEntries) ImGui::SetScrollHereY(1.0f);  // follow the newest line
    shownEntries = c->Entries().size();
    ImGui::EndChild();
    // The callback gets a single user pointer, so this pair carries both the history and the
    // position. A local is enough because InputText runs the callback before it returns.
    std::pair<const std::vector<std::string>*, int*> history{&c->History(), &historyPos};
    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputText("##command", &commandLine,
                         ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory, HistoryCallback,
                         &history)) {
      c->EnterCommand(commandLine);
      commandLine.clear();
      historyPos = -1;
    }
    ImGui::SetItemDefaultFocus();
    // The offset -1 refers to the item just submitted, the command line. Enter deactivates that
    // field, so this is also what readies it for the next command.
    if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere(-1);  // typing always goes to the line
  }
  // ImGui wants an End for every Begin, even one that returned false, so this stays outside the
  // if.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
