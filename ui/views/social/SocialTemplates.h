#pragma once
// The social panel with its two gifting tabs and their rows, the save-conflict dialog and the
// notification banner. Start-up registers them once with the other view templates.
inline constexpr const char* MESSAGE_NOTIFY_TEMPLATE = "UI/Widgets/MessageNotify";

void RegisterSocialTemplates();
