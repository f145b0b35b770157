/*
 * Turns the enabled flag into one index for both tint and icon; a press changes no state itself
 * but leaves that to the action.
 */
#include "ui/views/CustomizeButton.h"

void CustomizeButton::SetEnable(bool value) {
  enable = value;
  int index = value ? 0 : 1;
  if (engine::Image* face = CustomButton.Get()) face->color = statusColor[index];
  if (engine::Image* icon = ButtonIcon.Get()) {
    icon->sprite = statusIcon[index];
    if (forceNativeSize) icon->SetNativeSize();
  }
}

void CustomizeButton::OnButtonPressed() {
  if (pressedAction) pressedAction(this);
}
