/*
 * Edits a line of UTF-8 text from the frame's typed characters while the field has focus. A click
 * or ActivateInputField takes focus and makes this object the event system's selection; Update
 * then applies the input and gives focus up when the selection moves elsewhere or a line end
 * arrives. Changes go through SetText, and Show copies the text and caret to the display.
 */
#include "platform/render/ui/InputField.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/render/ui/Text.h"

namespace engine {

namespace {
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character, so only the others are counted; a two-byte
  // letter counts as one.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
// Uses one to four bytes depending on the value: U+20AC falls in the three-byte range and becomes
// E2 82 AC.
void AppendUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}
// Drops continuation bytes up to and including the lead byte, so a whole character goes. An empty
// string is left alone.
void PopUtf8(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

void InputField::SetText(const std::string& value) {
  // An unchanged value sends no callback, so a listener may set the same text again without
  // looping.
  if (value == text_) return;
  text_ = value;
  if (onValueChanged) onValueChanged(text_);
  Show();
}

void InputField::ActivateInputField() {
  if (!interactable) return;
  focused_ = true;
  blink_ = 0;
  if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject);
  Show();
}

void InputField::DeactivateInputField() {
  // This guard makes onEndEdit run once per activation, even when several causes end the editing.
  if (!focused_) return;
  focused_ = false;
  Show();
  if (onEndEdit) onEndEdit(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
  if (!focused_) {
    Show();
    return;
  }
  auto* es = EventSystem::current();
  if (es && es->currentSelectedGameObject() != gameObject) {
    DeactivateInputField();
    return;
  }
  // Input is gathered in a copy, so several characters in one frame cause one onValueChanged call.
  std::string next = text_;
  for (char32_t c : Input::inputString()) {
    if (c == '\b') {
      PopUtf8(next);
    } else if (c == '\r' || c == '\n') {
      // A line end stores what was typed before it and drops the rest of the frame's characters.
      SetText(next);
      DeactivateInputField();
      return;
    } else if (c >= 0x20 && (characterLimit <= 0 || CodePoints(next) < static_cast<size_t>(characterLimit))) {
      AppendUtf8(next, c);
    }
  }
  if (Input::GetKeyDown(KeyCode::BACKSPACE)) PopUtf8(next);
  SetText(next);
  if (Input::GetKeyDown(KeyCode::RETURN)) {
    DeactivateInputField();
    return;
  }
  blink_ += Time::unscaledDeltaTime();
  Show();
}

void InputField::Show() {
  if (textComponent) {
    // The caret shows for half a second and hides for the next: blink_ 0.3 gives 0, shown, and 0.7
    // gives 1, hidden. It is added to the displayed text only, not to text_.
    bool caret = focused_ && static_cast<int>(blink_ * 2) % 2 == 0;
    textComponent->text = text_ + (caret ? "|" : "");
  }
  if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
