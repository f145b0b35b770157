// Draws the splash, settings and language list offscreen and checks that each covers the screen
// with its own picture. With LOOLEVELS_SCREENSHOT_DIR set it writes splash.png, settings.png and
// languages_view.png there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/progression/GameApplication.h"
#include "framework/events/EventListener.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/store/AsyncReader.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"
#include "presentation/localization/Localization.h"
#include "presentation/sound/SoundSystem.h"
#include "ui/stack/UIManager.h"
#include "ui/views/LanguagesView.h"
#include "ui/views/SettingView.h"
#include "ui/views/SplashView.h"
#include "ui/views/templates/ShellTemplates.h"

namespace {

TEST(ShellScreenshots, SplashSettingsAndLanguageList) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("loolevels-shots-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::store::SetDataDirectory(dir);
  engine::store::SetAssetDirectory(LOOLEVELS_CONTENT_DIR);
  engine::store::PreferenceStore::ReopenShared();
  engine::store::SetAsyncReadsImmediate(true);
  engine::Log::SetStderrEnabled(false);
  {
    // The world lives in this inner block so that it is destroyed before the data directory is
    // reset and deleted below; it may still save on its way out.
    engine::TestWorld tw;
    tw.world().AddSystem<engine::EventSystem>();
    auto* render = tw.world().AddSystem<engine::RenderSystem>(engine::RenderSettingsOptions{});
    // Without a context there would be no pixels to judge, so the test is skipped, not failed.
    if (!render->ok()) GTEST_SKIP() << "no offscreen GL context on this machine";
    RegisterShellViewTemplates();
    SoundSystem::RegisterTemplates();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // This background alone would count as one coarse colour: the top four bits of F4, F7 and FA
    // are all F. A screen with no view on it therefore fails the check in shoot.
    cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::FromHex(0xF4F7FA);
    UIManager* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    engine::GameObject::Create("GameApplication")->AddComponent<Brivolt::GameApplication>();
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<Brivolt::EventListener>();
    services->AddComponent<SoundSystem>()->LoadPackagedClips();
    services->AddComponent<Localization>()->LoadLanguage("EN", true);
    tw.Step();

    // Null when the variable is unset; the colour check runs either way.
    const char* out = std::getenv("LOOLEVELS_SCREENSHOT_DIR");
    auto shoot = [&](const char* name) {
      tw.Step(2);
      std::vector<uint8_t> px = render->renderer()->ReadPixels();
      // A view fills the screen with more than one colour: count distinct coarse colours.
      std::set<int> colours;
      // A pixel takes four bytes, so this samples every 97th pixel. Unless the width is a multiple
      // of 97, the samples shift sideways from row to row and do not stay in the same columns.
      for (size_t i = 0; i < px.size(); i += 4 * 97)
        colours.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
      EXPECT_GT(colours.size(), 4u) << name;
      if (out) render->WriteScreenshot(std::string(out) + "/" + name);
    };
    ui->PushView(SplashView::PATH, UILayer::OVERLAY);
    tw.StepSeconds(1.3);
    shoot("splash.png");
    // The splash sits on the overlay layer and has to be gone before the settings are drawn, or it
    // could end up in their picture.
    ui->PopView(UILayer::OVERLAY);
    tw.StepSeconds(1.2);
    ui->PushView(SettingView::PATH, UILayer::FOREGROUND);
    tw.StepSeconds(0.5);
    shoot("settings.png");
    // The list goes on top of the settings in the same layer, so this last picture is taken with
    // both on the stack.
    ui->PushView(LanguagesView::PATH, UILayer::FOREGROUND);
    tw.StepSeconds(0.5);
    shoot("languages_view.png");
  }
  // These settings belong to the whole process, so they are put back for the tests that follow.
  // The folder is deleted last, when nothing points to it.
  engine::store::SetAsyncReadsImmediate(false);
  engine::store::PreferenceStore::ReopenShared();
  engine::store::SetDataDirectory({});
  engine::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}

}  // namespace
