// The "render_demo" scene: one of each thing the render layer draws, laid out on one portrait
// screen (meshes lit by the main light, an unlit red quad, emoji sprites, a line, a trail,
// particles, 3D text, and a canvas with labels, fills, buttons, a scroll list and an input).
#pragma once

namespace engine::RenderDemo {

inline constexpr const char* SCENE_NAME = "render_demo";

// Builds the scene into the current world.
void Build();
// Registers Build under SCENE_NAME.
void Register();

}  // namespace engine::RenderDemo
