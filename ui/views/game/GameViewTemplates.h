#pragma once
// Registers the templates of the level loop's views with their 720×1280 layouts:
// "UI/Views/Game", "UI/Views/Result", "UI/Views/Rate", "UI/Views/Update", "UI/Views/Home",
// "UI/Views/Wrong", "UI/Views/NumberPick" and the touch effects "UI/Effects/TouchRipple" and
// "UI/Effects/WrongMark".
//
// Start-up: call once next to RegisterShellViewTemplates, push GameView::PATH on FOREGROUND,
// call GameView::Begin on the pushed view (it loads the first level, held at 90 %) and
// GameView::SetReady once the splash is gone; the first level starts after both.
#include <memory>

#include "framework/events/GameViewChannels.h"  // the channels the game view listens to

void RegisterGameViewTemplates();
