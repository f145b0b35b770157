// The result view's texts and the prompt views' buttons.
#include "GameViewFixture.h"
#include "framework/game/HapticFeedback.h"
#include "platform/render/ui/EventSystem.h"
#include "ui/views/SettingView.h"
#include "ui/views/prompts/HomeView.h"
#include "ui/views/prompts/NumberPickView.h"
#include "ui/views/prompts/RateView.h"
#include "ui/views/prompts/UpdateView.h"
#include "ui/views/prompts/WrongView.h"

namespace gameview_test {
namespace {

// Handlers are called directly where only their effect matters. TapOn sends a real tap through the
// event system instead, which also proves that the button can be reached on the screen.
class PromptViewsTest : public GameViewTest {
 protected:
  // Both scenes have to be known before a test hands their names to StartApplication or
  // StartAndRun.
  void SetUp() override {
    GameViewTest::SetUp();
    RegisterScriptedLevel("Prompt_1");
    RegisterScriptedLevel("Prompt_2");
  }
  // Gives back the view once the push callback has delivered it and the UI is ready again. If the
  // view is not a T, the cast leaves null, the wait runs out and null is returned with a failed
  // expectation, so callers assert on the pointer before using it.
  template <class T>
  T* Push(const char* path, UILayer layer) {
    T* pushed = nullptr;
    ui->PushView(path, layer, [&](UIView* v) { pushed = dynamic_cast<T*>(v); });
    EXPECT_TRUE(tw->StepUntil([&] { return pushed && ui->IsReady(); }, 100)) << path;
    return pushed;
  }
  // A tap in the middle of the named element of the view.
  void TapOn(UIView* view, const std::string& name) {
    engine::GameObject* target = nullptr;
    // Depth first, parent before children. The loop stops as soon as a target is set, so the first
    // match in that order wins when a name occurs twice. It is a std::function because the lambda
    // calls itself.
    std::function<void(engine::Transform*)> find = [&](engine::Transform* t) {
      if (t->gameObject->name == name) target = t->gameObject;
      for (int i = 0; i < t->childCount() && !target; ++i) find(t->GetChild(i));
    };
    find(view->transform);
    ASSERT_NE(target, nullptr) << name;
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    engine::Vector3 c[4];
    target->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    tw->Tap({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    tw->Step(2);
  }
};

TEST_F(PromptViewsTest, NumberPickerStartsAtOneAndStaysWithinZeroAndTwenty) {
  StartApplication({"Prompt_1"});
  auto* pick = Push<NumberPickView>(NumberPickView::PATH, UILayer::FOREGROUND);
  ASSERT_NE(pick, nullptr);
  auto channel = std::make_shared<Brivolt::IntEvent>();
  pick->NumberPickEvent = channel;
  struct Picked : Brivolt::IEventReceiver<int> {
    std::vector<int> values;
    void OnEventRaised(const int& v) override { values.push_back(v); }
  } picked;
  channel->RegisterListener(&picked);
  EXPECT_EQ(pick->number, 1);
  // One press more than needed on purpose: the first goes from 1 to 0, the other two must leave it
  // there.
  for (int i = 0; i < 3; ++i) pick->OnBack();
  EXPECT_EQ(pick->number, 0);
  EXPECT_EQ(pick->_lNumber->text, "0");
  pick->OnConfirm();
  // From 0, twenty presses reach the upper end and the last five must change nothing.
  for (int i = 0; i < 25; ++i) pick->OnNext();
  EXPECT_EQ(pick->number, 20);
  EXPECT_EQ(pick->_lNumber->text, "20");
  pick->OnConfirm();
  // One value for each confirm, in order: the 0 confirmed at the lower end, then the 20.
  EXPECT_EQ(picked.values, (std::vector<int>{0, 20}));
}

TEST_F(PromptViewsTest, EachRatePressOpensTheStoreAndSendsAnEvent) {
  StartApplication({"Prompt_1"});
  // The taps below reach the buttons only through an event system, which this test adds itself.
  tw->world().AddSystem<engine::EventSystem>();
  auto* rate = Push<RateView>(RateView::PATH, UILayer::OVERLAY);
  ASSERT_NE(rate, nullptr);
  TapOn(rate, "RateButton");
  // The second tap also shows that the first neither closed the view nor disabled its button.
  TapOn(rate, "RateButton");
  EXPECT_EQ(storeOpens, 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), Event{"android_rating", ""}), 2);
  TapOn(rate, "LaterButton");
  ASSERT_TRUE(tw->StepUntil([&] { return ui->IsLayerEmpty(UILayer::OVERLAY) && ui->IsReady(); }, 100));
}

TEST_F(PromptViewsTest, UpdateButtonSendsItsEventAndOpensTheStore) {
  StartApplication({"Prompt_1"});
  auto* update = Push<UpdateView>(UpdateView::PATH, UILayer::FOREGROUND);
  ASSERT_NE(update, nullptr);
  update->OnUpdateButtonPressed();
  EXPECT_EQ(storeOpens, 1);
  // Only the newest event is compared, so events sent while the application started do not matter.
  EXPECT_EQ(events.back(), (Event{"press_update_button", ""}));
}

TEST_F(PromptViewsTest, HomeNextClosesOutsideDebugModeOnly) {
  StartApplication({"Prompt_1"});
  // The debug pass comes first and leaves its view open, so it has to be popped before the second
  // pass pushes another. Otherwise the layer would not be empty at the end.
  for (bool debug : {true, false}) {
    if (debug)
      app->EnableDebugMode();
    else
      app->isDebugMode = false;
    auto* home = Push<HomeView>(HomeView::PATH, UILayer::OVERLAY);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->nextButton->gameObject->activeSelf());
    home->OnNextClicked();
    // Enough steps for a close to finish. The debug pass waits just as long, so a late close would
    // be noticed there too.
    tw->Step(30);
    EXPECT_EQ(ui->IsLayerEmpty(UILayer::OVERLAY), !debug) << debug;
    if (debug) {
      ui->PopView(UILayer::OVERLAY);
      ASSERT_TRUE(tw->StepUntil([&] { return ui->IsReady(); }, 100));
    }
  }
}

TEST_F(PromptViewsTest, WrongViewRestartsTheLoseIconWithAWarningPulse) {
  StartApplication({"Prompt_1"});
  auto* wrong = Push<WrongView>(WrongView::PATH, UILayer::OVERLAY);
  ASSERT_NE(wrong, nullptr);
  BaseGame::HapticRecorder haptics;
  // The icon takes only x and y from the position given. Its own depth is read beforehand, because
  // the 55 passed below must be ignored.
  float depth = wrong->objPos->transform->position().z;
  wrong->TriggerFailed({120, 340, 55});
  ASSERT_EQ(haptics.Pulses().size(), 1u);
  EXPECT_EQ(haptics.Pulses()[0].type, BaseGame::UIFeedbackType::Warning);
  engine::Vector3 p = wrong->objPos->transform->position();
  EXPECT_FLOAT_EQ(p.x, 120);
  EXPECT_FLOAT_EQ(p.y, 340);
  EXPECT_FLOAT_EQ(p.z, depth);
  tw->Step(3);
  EXPECT_EQ(wrong->objPos->gameObject->GetComponent<engine::Animator>()->GetCurrentStateName(), "Lose");
}

TEST_F(PromptViewsTest, ResultTextsFollowALanguageChangeAndKeepThePercentage) {
  // The result view is reached by winning a level here, not pushed by hand, so its texts are
  // filled in the way a player would see them.
  StartAndRun({"Prompt_1", "Prompt_2"}, true);
  WinToResult();
  ResultView* result = Result();
  EXPECT_EQ(result->l_smarter->text, "You are smarter than <size=\"80\">95%</size> of players!");
  // The test does not fix which phrase is shown. It asks the view for its number and looks up the
  // same entry, both here and after the change of language.
  EXPECT_EQ(result->congrateContent->text,
            Localization::GetTextWithID("ENDING_PHRASE_" + std::to_string(result->PhraseNumber())));
  std::string endEN = result->endContent->text;
  bool done = false;
  // Loading finishes through a callback. The change is announced only after that, so the view
  // reads the French texts and not the old ones.
  Localization::Instance()->LoadLanguage("FR", true, [&] { done = true; });
  ASSERT_TRUE(tw->StepUntil([&] { return done; }, 100));
  Brivolt::EventListener::Instance()->DispatchLanguageChanged();
  EXPECT_EQ(result->PerGood(), 95);
  // The translated sentence is not spelled out. It is enough that the marked-up 95% is still in it
  // and that the whole text differs from the English one.
  EXPECT_NE(result->l_smarter->text.find("<size=\"80\">95%</size>"), std::string::npos);
  EXPECT_NE(result->l_smarter->text, "You are smarter than <size=\"80\">95%</size> of players!");
  EXPECT_EQ(result->congrateContent->text,
            Localization::GetTextWithID("ENDING_PHRASE_" + std::to_string(result->PhraseNumber())));
  EXPECT_EQ(result->endContent->text, Localization::GetTextWithID(result->EndContentID()));
}

TEST_F(PromptViewsTest, EmptyEndTextNeitherShowsNorHidesTheBubble) {
  StartApplication({"Prompt_1"});
  auto* result = Push<ResultView>(ResultView::PATH, UILayer::FOREGROUND);
  ASSERT_NE(result, nullptr);
  result->ShowEndText("");
  tw->Step(5);
  // Fetched before the pop, so the same animator can be looked at while the view is closing. A
  // hide animation played for a bubble that was never shown would turn up in the second check.
  engine::Animator* bubble = result->endTextDialog.Get();
  EXPECT_EQ(bubble->GetCurrentStateName(), "Hidden");
  ui->PopView(result);
  tw->Step(3);
  EXPECT_EQ(bubble->GetCurrentStateName(), "Hidden");
}

TEST_F(PromptViewsTest, ResultSettingsButtonOpensSettingsAndClearsTheNativeAd) {
  StartApplication({"Prompt_1"});
  auto* result = Push<ResultView>(ResultView::PATH, UILayer::FOREGROUND);
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->nextButton->gameObject->activeSelf());  // hidden until the next level is held
  result->OnSettingPressed();
  ASSERT_TRUE(tw->StepUntil([&] { return ui->IsReady(); }, 100));
  EXPECT_NE(ui->GetActiveView<SettingView>(UILayer::FOREGROUND), nullptr);
  EXPECT_EQ(nativeAdClears, 1);
}

}  // namespace
}  // namespace gameview_test
