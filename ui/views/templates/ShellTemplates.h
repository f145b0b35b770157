#pragma once
// Registers the application shell's view templates ("UI/Views/Splash", "UI/Views/Setting",
// "UI/Views/LanguagesView", ...) with their layouts for the 720×1280 portrait screen.
namespace engine {
class Transform;
}

void RegisterShellViewTemplates();

namespace ShellLayout {
// A full-screen dimmer that also swallows taps meant for what lies below.
void AddDimmer(engine::Transform* parent, float alpha = 0.55f);
}  // namespace ShellLayout
