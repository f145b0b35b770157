/*
 * Gives each action a harmless default, so a view can call through Current() without testing for
 * an empty std::function, which would throw. Binding replaces members of the one shared object.
 */
#include "ui/views/ViewServices.h"

#include "framework/common/Logger.h"

namespace {

ViewServices Defaults() {
  ViewServices s;
  s.SendEvent = [](const std::string& name, const std::string&) { Brivolt::Logger::Info("event " + name, "[Views]"); };
  s.OpenURL = [](const std::string& url) { Brivolt::Logger::Info("open " + url, "[Views]"); };
  s.OpenStorePage = [] { Brivolt::Logger::Info("open store page", "[Views]"); };
  s.UpdateCrossPromoButton = [](engine::GameObject*, bool) {};
  s.ClearActiveNativeAd = [] {};
  s.CommunityLink = [] { return std::string(); };
  s.BuildVersion = [] { return std::string("0"); };
  s.BuildNumber = [] { return std::string("0"); };
  s.ShowInterstitial = [](std::function<void()> closed) {
    if (closed) closed();  // no ad network: nothing to wait for
  };
  s.ShowRewardedVideo = [](std::function<void(bool)> result) {
    Brivolt::Logger::Info("no rewarded video", "[Views]");
    // Answers false at once, so a caller waiting for the result goes on without a reward.
    if (result) result(false);
  };
  s.IsRewardedVideoReady = [] { return false; };
  // Nothing is stored and the token is 0, which the matching unregister ignores.
  s.RegisterRewardedLoadedCallback = [](std::function<void()>) { return 0; };
  s.UnRegisterRewardedLoadedCallback = [](int) {};
  s.IsCheckingNewVersion = [] { return false; };
  s.HasNewBuildVersion = [] { return false; };
  s.ResetVersionChecker = [] {};
  return s;
}

}  // namespace

ViewServices& ViewServices::Current() {
  // Created by the first call, with the defaults already in place.
  static ViewServices current = Defaults();
  return current;
}

// Assigns into the same object, so references obtained earlier stay valid but lose their bound
// actions.
void ViewServices::Reset() { Current() = Defaults(); }
