/*
 * Puts a reaction sprite on the renderer and fires the animator's "show" trigger. The random entry
 * points roll first, then either go through SetEmoji by index or draw from a list with Pick.
 */
#include "framework/behaviours/Emoji.h"

#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/render/scene/SpriteRenderer.h"

namespace Brivolt {

using engine::Random;

const engine::SpritePtr& Emoji::Pick(const std::vector<engine::SpritePtr>& list) {
  // Static, so the reference returned for an empty list stays valid.
  static const engine::SpritePtr none;
  if (list.empty()) return none;
  return list[Random::Range(0, static_cast<int>(list.size()))];
}

void Emoji::Show(const engine::SpritePtr& sprite) {
  shown_ = sprite;
  if (_sprireRender) _sprireRender->sprite = sprite;
}

void Emoji::SetEmoji(EMOJISTATUS status) {
  int i = static_cast<int>(status);
  // An index past the end of the list shows a null sprite instead of reading out of bounds; the
  // trigger still fires.
  Show(i >= 0 && i < static_cast<int>(_listEmoji.size()) ? _listEmoji[i] : nullptr);
  if (_animEmoji) _animEmoji->SetTrigger("show");
}

void Emoji::OnRandomEmoji() {
  Show(Pick(_listEmoji));
  if (Random::Range(0, 10) > 6 && isNewEmoji) Show(Pick(_listAngry));
  if (_animEmoji) _animEmoji->SetTrigger("show");
}

void Emoji::OnRandomHappy() {
  if (Random::Range(0, 10) < 7 || !isNewEmoji) {
    SetEmoji(Random::Range(0, 10) < 5 ? EMOJISTATUS::GOOD : EMOJISTATUS::HAPPY);
    return;
  }
  Show(Pick(_listHappy));
  if (_animEmoji) _animEmoji->SetTrigger("show");
}

void Emoji::OnRandomAngry() {
  // With isNewEmoji, 30% draw from _listAngry; the other 70% split into 24.5% ANGRY, 31.85% SICK
  // and 13.65% SCARE.
  if (Random::Range(0, 10) > 6 && isNewEmoji) {
    Show(Pick(_listAngry));
    if (_animEmoji) _animEmoji->SetTrigger("show");
  } else if (Random::Range(0, 100) < 35) {
    SetEmoji(EMOJISTATUS::ANGRY);
  } else {
    SetEmoji(Random::Range(0, 100) < 70 ? EMOJISTATUS::SICK : EMOJISTATUS::SCARE);
  }
}

}  // namespace Brivolt
