/*
 * Drives the fades with tweens and uses coroutines to keep isInMenuTransision true until they have
 * had their time. OnLoaded makes both logos transparent first, so the show has something to fade
 * in; the background is touched only by the hide.
 */
#include "ui/views/SplashView.h"

#include "platform/engine/tween/TransformTweens.h"
#include "presentation/sound/SoundSystem.h"

namespace {

void SetAlpha(engine::Image* image, float a) {
  if (image) image->color.a = a;
}

// Fades the image's alpha on game time; the tween dies with the image.
void FadeTo(const engine::Ref<engine::Image>& ref, float alpha, float seconds) {
  engine::Image* image = ref.Get();
  if (!image) return;
  // The lambdas hold a Ref, not the raw pointer, so a step after the image is gone reads a clear
  // colour and writes nothing.
  engine::Ref<engine::Image> weak = ref;
  engine::Tweens::Fade([weak] { return weak ? weak->color : engine::Color::clear(); },
                       [weak](engine::Color c) {
                         if (weak) weak->color = c;
                       },
                       alpha, seconds)
      .SetTarget(image);
}

}  // namespace

void SplashView::OnLoaded() {
  UIView::OnLoaded();
  SetAlpha(logo.Get(), 0.0f);
  SetAlpha(sublogo.Get(), 0.0f);
}

void SplashView::PlayShowAnimation() {
  // Set here as well as in the coroutine, so the flag is true before the sequence starts.
  isInMenuTransision = true;
  StartCoroutine(ShowSequence());
}

void SplashView::PlayHideAnimation() {
  isInMenuTransision = true;
  StartCoroutine(HideSequence());
}

engine::Coroutine SplashView::ShowSequence() {
  isInMenuTransision = true;
  FadeTo(logo, 1.0f, fadingTime);
  FadeTo(sublogo, 1.0f, fadingTime);
  co_await engine::WaitSeconds(0.1f);
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_SONIC_BRAND);
  co_await engine::WaitSeconds(fadingTime);
  isInMenuTransision = false;
}

engine::Coroutine SplashView::HideSequence() {
  isInMenuTransision = true;
  FadeTo(background, 0.0f, fadingTime);
  FadeTo(logo, 0.0f, fadingTime);
  FadeTo(sublogo, 0.0f, fadingTime);
  // As long as the fades started above, so the flag drops when they are due to end.
  co_await engine::WaitSeconds(fadingTime);
  isInMenuTransision = false;
}
