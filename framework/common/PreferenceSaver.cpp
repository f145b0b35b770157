/*
 * Flushes the preference store on pause and on focus loss, and notices a quit by testing the
 * world's request flag at the end of a frame.
 */
#include "framework/common/PreferenceSaver.h"

#include "platform/engine/world/World.h"
#include "platform/store/Preferences.h"

namespace Brivolt {
namespace {

void Save() { engine::store::PreferenceStore::Shared().SaveIfDirty(); }

}  // namespace

void PreferenceSaver::OnApplicationPause(engine::World&, bool paused) {
  if (paused) Save();
}

void PreferenceSaver::OnApplicationFocus(engine::World&, bool focused) {
  if (!focused) Save();
}

void PreferenceSaver::OnFrameEnd(engine::World& world) {
  if (world.quitRequested) Save();
}

void PreferenceSaver::EnsureInstalled() {
  // With no current world nothing is installed; the next write through OfflineData tries again.
  engine::World* world = engine::World::Current();
  if (world && !world->GetSystem<PreferenceSaver>()) world->AddSystem<PreferenceSaver>();
}

}  // namespace Brivolt
