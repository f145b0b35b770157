#include "platform/audio/AudioWorld.h"

#include "platform/engine/world/World.h"

namespace engine {

AudioSystem& AudioWorldSystem::Current() {
  World* world = World::Current();
  if (!world) {
    // No world (a plain unit test): one process-wide silent system keeps callers working.
    static AudioSystem fallback(nullptr);
    return fallback;
  }
  AudioWorldSystem* s = world->GetSystem<AudioWorldSystem>();
  if (!s) s = world->AddSystem<AudioWorldSystem>();
  return s->audio();
}

// Sound keeps its real pace under a time scale.
void AudioWorldSystem::OnFrameEnd(World& world) { audio_.Update(world.time().unscaledDeltaTime); }

AudioSource::AudioSource() : player_(AudioWorldSystem::Current()) {}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  player_.clip = clip;
  player_.loop = loop;
  player_.Play();
}

}  // namespace engine
