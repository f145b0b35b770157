/*
 * Builds a level's camera and directional light as new objects in the current world and returns
 * pointers to both components. Placement and lighting come from the StageOptions; the background
 * colour comes from the level's tunables.
 */
#include "games/common/LevelStage.h"

#include "games/common/LevelTunables.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/ui/UiBuilder.h"

namespace LooGames {

Stage MakeStage(const LevelTunables& tun, const StageOptions& o) {
  Stage stage;
  engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform->SetPosition(o.cameraPosition);
  camGo->transform->SetEulerAngles(o.cameraEuler);
  stage.camera = camGo->AddComponent<engine::Camera>();
  stage.camera->fieldOfView = o.fieldOfView;
  stage.camera->backgroundColor = tun.Colour("background", engine::Palette::SKY_TEAL);

  engine::GameObject* lightGo = engine::GameObject::Create("Directional Light");
  lightGo->transform->SetEulerAngles(o.lightEuler);
  stage.light = lightGo->AddComponent<engine::Light>();
  stage.light->intensity = o.lightIntensity;
  // Ambient light is a global setting, not part of the returned Stage, so the stage built last
  // decides it for whatever else is loaded.
  engine::RenderSettings::ambientLight = o.ambient;
  return stage;
}

}  // namespace LooGames
