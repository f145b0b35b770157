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
  return s;
}

}  // namespace

ViewServices& ViewServices::Current() {
  static ViewServices current = Defaults();
  return current;
}

void ViewServices::Reset() { Current() = Defaults(); }
