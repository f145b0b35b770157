// The view hook every level uses for its heads-up views: a push answers a handle and the pop
// takes exactly that view, through the view stack or on its own.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/views/UIView.h"
#include "games/common/ViewHooks.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/testing/TestWorld.h"
#include "ui/stack/UIManager.h"

namespace {

namespace Hooks = LooGames::ViewHooks;

class ViewHooksTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Templates::Register("Test/Hud", [](engine::GameObject& root) { root.AddComponent<UIView>(); });
    engine::Templates::Register("Test/Other", [](engine::GameObject& root) { root.AddComponent<UIView>(); });
  }
  void TearDown() override { Hooks::Install({}); }
  // The same wiring the game installs at start-up.
  UIManager* InstallViewStack() {
    UIManager* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    Hooks::Hooks hooks;
    hooks.pushForeground = [ui](const std::string& path, Hooks::ViewCallback done) {
      ui->PushView(path, UILayer::FOREGROUND, [done](UIView* v) { done(v ? v->gameObject : nullptr); });
    };
    hooks.popView = [ui](engine::GameObject* view) { ui->RemoveView(view->GetComponent<UIView>()); };
    Hooks::Install(hooks);
    return ui;
  }
  engine::TestWorld tw;
};

TEST_F(ViewHooksTest, PopTakesThePushedViewWhateverLiesOnTop) {
  UIManager* ui = InstallViewStack();
  engine::GameObject* hud = nullptr;
  Hooks::ViewHandle handle = Hooks::PushForeground("Test/Hud", [&](engine::GameObject* v) { hud = v; });
  ASSERT_NE(handle, 0u);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(Hooks::ViewOf(handle), hud);
  ui->PushView("Test/Other", UILayer::FOREGROUND);  // something else opens over the heads-up view
  engine::Ref<UIView> other = ui->Stack(UILayer::FOREGROUND).back();
  engine::Ref<engine::GameObject> hudRef = hud;

  Hooks::Pop(handle);
  tw.Step();
  EXPECT_FALSE(hudRef);
  ASSERT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 1u);
  EXPECT_EQ(ui->Stack(UILayer::FOREGROUND).back(), other);
  EXPECT_EQ(Hooks::ViewOf(handle), nullptr);
  Hooks::Pop(handle);  // a second pop of the same handle leaves the other view alone
  tw.Step();
  EXPECT_TRUE(other);
}

TEST_F(ViewHooksTest, APopAskedBeforeTheViewIsShownTakesItOffOnArrival) {
  std::function<void()> arrive;
  std::vector<engine::GameObject*> popped;
  Hooks::Hooks slow;  // a busy view stack: the push completes later
  slow.pushForeground = [&](const std::string& path, Hooks::ViewCallback done) {
    arrive = [path, done] { done(engine::Templates::Instantiate(path)); };
  };
  slow.popView = [&](engine::GameObject* view) { popped.push_back(view); };
  Hooks::Install(slow);
  bool told = false;
  engine::GameObject* seen = nullptr;
  Hooks::ViewHandle handle = Hooks::PushForeground("Test/Hud", [&](engine::GameObject* v) {
    told = true;
    seen = v;
  });
  Hooks::Pop(handle);
  EXPECT_TRUE(popped.empty());
  ASSERT_TRUE(arrive);
  arrive();
  ASSERT_EQ(popped.size(), 1u);  // off again the moment it is shown
  EXPECT_NE(popped[0], nullptr);
  EXPECT_TRUE(told);
  EXPECT_EQ(seen, nullptr);  // the level never gets a view it already let go
}

TEST_F(ViewHooksTest, WithoutAViewStackThePushMakesTheViewAndThePopDestroysIt) {
  engine::GameObject* a = nullptr;
  engine::GameObject* b = nullptr;
  Hooks::ViewHandle ha = Hooks::PushForeground("Test/Hud", [&](engine::GameObject* v) { a = v; });
  Hooks::PushForeground("Test/Other", [&](engine::GameObject* v) { b = v; });
  ASSERT_TRUE(a && b);
  engine::Ref<engine::GameObject> ra = a, rb = b;
  Hooks::Pop(ha);
  tw.Step();
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
}

}  // namespace
