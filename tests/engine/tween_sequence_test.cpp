/*
 * Plays sequences of tweens on a TweenManager in quarter-second frames and checks values and
 * callback order. The fixture's tweens write to the shared floats a and b, and Note callbacks add
 * their name and the current frame to events, so one list shows both what ran and when. Sequences
 * are built in full before the first Frames call, because a started one refuses new items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/tween/TweenManager.h"

namespace engine {
namespace {

constexpr float FRAME = 0.25f;

struct SequenceFixture : ::testing::Test {
  TweenManager tweens;
  float a = 0.0f, b = 0.0f;
  std::vector<std::string> events;
  int frame = 0;

  Tween TweenA(float end, float duration) {
    return tweens.To([this] { return a; }, [this](float v) { a = v; }, end, duration).SetEase(Ease::LINEAR);
  }
  Tween TweenB(float end, float duration) {
    return tweens.To([this] { return b; }, [this](float v) { b = v; }, end, duration).SetEase(Ease::LINEAR);
  }
  std::function<void()> Note(std::string name) {
    // The name is copied, but frame is read through this when the callback runs, so the entry
    // shows the frame of the call and not of the setup.
    return [this, name] { events.push_back(name + "@" + std::to_string(frame)); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the update, so callbacks in the first update are noted as frame 1.
      ++frame;
      tweens.Update(FRAME, FRAME);
    }
  }
};

TEST_F(SequenceFixture, AppendJoinIntervalAndCallbacksPlayOnOneTimeline) {
  Sequence s = tweens.NewSequence();
  s.Append(TweenA(1.0f, 0.5f))
      .AppendCallback(Note("first"))
      .Append(TweenA(3.0f, 0.5f))  // continues from where the first tween left the value
      .Join(TweenB(1.0f, 1.0f))
      .AppendInterval(0.5f)
      .AppendCallback(Note("last"));
  s.OnComplete(Note("done"));
  // The first tween fills 0 to 0.5, the second 0.5 to 1.0 and the joined one 0.5 to 1.5. The
  // interval starts after the longer of the pair, at 1.5, and ends at 2.0.
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

  struct Expect {
    int frame;
    float a, b;
  };
  const Expect table[] = {{1, 0.5f, 0.0f}, {2, 1.0f, 0.0f}, {3, 2.0f, 0.25f}, {4, 3.0f, 0.5f}, {6, 3.0f, 1.0f}};
  for (const Expect& e : table) {
    Frames(e.frame - frame);
    EXPECT_FLOAT_EQ(a, e.a) << "frame " << e.frame;
    EXPECT_FLOAT_EQ(b, e.b) << "frame " << e.frame;
  }
  // Runs to frame 9, one past the end, so a callback that fired twice would show up.
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"first@2", "last@8", "done@8"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceFixture, InsertPlacesAtAnAbsoluteTimeAndLoopsReplayFromTheFirstStartValues) {
  Sequence s = tweens.NewSequence();
  s.InsertCallback(0.0f, Note("loop"));
  s.Insert(0.25f, TweenA(1.0f, 0.25f));
  s.SetLoops(2).OnComplete(Note("done"));
  Frames(1);
  EXPECT_FLOAT_EQ(a, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(a, 1.0f);
  Frames(1);  // second loop: back to the start value read in the first
  EXPECT_FLOAT_EQ(a, 0.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(a, 1.0f);
  // Frame 2 lands exactly on the end of the first loop and still belongs to it; the callback at
  // time 0 runs again in frame 3.
  EXPECT_EQ(events, (std::vector<std::string>{"loop@1", "loop@3", "done@4"}));
}

TEST_F(SequenceFixture, KillingTheSequenceStopsItsTweensAndCallbacks) {
  int target = 0;
  Tween inner = TweenA(1.0f, 1.0f).OnComplete(Note("inner"));
  Sequence s = tweens.NewSequence();
  s.Append(inner).AppendCallback(Note("end"));
  s.SetTarget(&target);
  Frames(2);
  inner.Kill();  // belongs to the sequence now: ignored
  EXPECT_TRUE(inner.IsActive());
  // The sequence counts as one; the tween inside it ends too but is not counted separately.
  EXPECT_EQ(tweens.KillTweens(&target), 1);
  EXPECT_FALSE(inner.IsActive());
  Frames(4);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceFixture, CompleteRunsEveryRemainingStepInOrder) {
  Sequence s = tweens.NewSequence();
  s.Append(TweenA(1.0f, 1.0f).OnComplete(Note("a")))
      .AppendCallback(Note("middle"))
      .Append(TweenB(2.0f, 1.0f).OnComplete(Note("b")));
  s.OnComplete(Note("done"));
  Frames(1);
  s.Complete();
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  // Complete runs the steps at once without an update, so all four entries carry frame 1.
  EXPECT_EQ(events, (std::vector<std::string>{"a@1", "middle@1", "b@1", "done@1"}));
}

TEST_F(SequenceFixture, AStepWhoseObjectWentAwayIsSkippedAndTheRestPlaysOn) {
  bool alive = true;
  Sequence s = tweens.NewSequence();
  s.Append(TweenA(1.0f, 0.5f).SetLink([&] { return alive; })).Append(TweenB(1.0f, 0.5f));
  s.OnComplete(Note("done"));
  Frames(1);
  alive = false;
  Frames(3);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  // The skipped step keeps its half second on the timeline. If its remaining time were dropped,
  // the sequence would be done in frame 3.
  EXPECT_EQ(events, (std::vector<std::string>{"done@4"}));
}

TEST_F(SequenceFixture, ATweenBelongsToOneSequenceAndAStartedSequenceTakesNoNewItems) {
  Tween t = TweenA(1.0f, 0.5f);
  Sequence first = tweens.NewSequence();
  Sequence second = tweens.NewSequence();
  first.Append(t);
  second.Append(t);  // refused
  // The refused tween adds no time to the second sequence.
  EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
  Frames(1);
  first.AppendInterval(5.0f);  // refused: already playing
  EXPECT_FLOAT_EQ(first.Duration(), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FALSE(first.IsActive());
}

TEST_F(SequenceFixture, SequencesNest) {
  Sequence inner = tweens.NewSequence();
  inner.Append(TweenA(1.0f, 0.25f)).AppendCallback(Note("inner"));
  Sequence outer = tweens.NewSequence();
  outer.AppendInterval(0.25f).Append(inner).Append(TweenB(1.0f, 0.25f));
  Frames(2);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(b, 1.0f);
  // The inner sequence runs on the outer one's time: on its own it would have reached this
  // callback in frame 1, but the leading interval moves it to frame 2.
  EXPECT_EQ(events, (std::vector<std::string>{"inner@2"}));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
