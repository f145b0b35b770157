/*
 * Keeps an opening's link to the pipe across from it and turns the water state into spouting, a
 * win or a loss. Changing the link makes the owning pipe work out its water again, while
 * CheckStatus reads both sides and acts on the result.
 */
#include "games/StretchyPipeGame/Connector.h"

#include "games/StretchyPipeGame/Game.h"
#include "games/StretchyPipeGame/Pipe.h"
#include "platform/render/scene/ParticleSystem.h"
#include "presentation/sound/SoundSystem.h"

namespace StretchyPipeGame {

void Connector::SetConnectedPipe(Pipe* pipe) {
  // Linking the same pipe again costs no new water pass. Null never counts as connected, so
  // passing it still clears the link and runs the update.
  if (IsConnectedWith(pipe)) return;
  connectedPipe = pipe;
  UpdateConnectedWaterSources();
}

void Connector::DisconnectPipe() {
  connectedPipe.Reset();
  UpdateConnectedWaterSources();
}

bool Connector::IsConnectedWith(const Pipe* pipe) const {
  const Pipe* other = connectedPipe.Get();
  return other && other == pipe;
}

bool Connector::HasConnectedToWaterSource() const {
  const Pipe* other = connectedPipe.Get();
  return other && other->HasWaterSource();
}

void Connector::UpdateConnectedWaterSources() {
  if (Pipe* own = belongPipe.Get()) own->UpdateWaterSources();
}

void Connector::CheckStatus() {
  // The lock is tested before the water, so a joined opening neither spouts, loses nor wins, even
  // when it is the end one.
  if (IsLocked) {
    StopWaterFX();
    return;
  }
  const Pipe* own = belongPipe.Get();
  const bool watered = HasConnectedToWaterSource() || (own && own->HasWaterSource());
  if (!watered) {
    StopWaterFX();
    return;
  }
  TriggerWaterFX();
  if (IsEndConnector)
    if (Game* g = GetGame()) g->SetFinished();
}

void Connector::TriggerWaterFX() {
  if (!IsEndConnector) {
    // The isPlaying test lets repeated checks pass without restarting the effect or its splash
    // sound.
    if (engine::ParticleSystem* fx = waterFX.Get(); fx && !fx->isPlaying()) {
      fx->Play();
      if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_SPLASH);
    }
  }
  // Reported on each watered check, effect or not; the game ignores repeats once its outcome is
  // set.
  if (isFailState)
    if (Game* g = GetGame()) g->OnWillLose();
}

void Connector::StopWaterFX() {
  if (engine::ParticleSystem* fx = waterFX.Get(); fx && fx->isPlaying()) fx->Stop();
}

bool Connector::IsSpouting() const {
  const engine::ParticleSystem* fx = waterFX.Get();
  return fx && fx->isPlaying();
}

}  // namespace StretchyPipeGame
