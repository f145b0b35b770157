// Input recording and replay: the file format, its errors, and a recorded run replayed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/engine/Random.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/record/InputRecorder.h"
#include "platform/engine/input/record/InputRecording.h"
#include "platform/engine/input/record/InputRecordingSetup.h"
#include "platform/engine/input/record/InputReplayer.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"

namespace {

using namespace engine;
using namespace engine::record;

// The process id in the name keeps test processes that run at the same time from writing over each
// other's files. create_directories accepts a directory that already exists, so tests can call
// this in any order and need no set-up.
std::filesystem::path TempPath(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("loolevels_autoplay_tests-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

// What the game saw: each press and release with its frame, position and a draw of the seeded source.
class PressLog : public Behaviour {
 public:
  // Update uses this pointer without a check, so it has to be set before the first step, and the
  // vector it points at has to outlive the stepping. RunGame sets it in the statement that adds
  // the component.
  std::vector<std::string>* log = nullptr;

 protected:
  // The seeded source is drawn from once per press and at no other time here. A replay that loses
  // or adds one press therefore shifts the random number of every later "down" line, and the logs
  // differ from there on.
  void Update() override {
    auto p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0))
      log->push_back("down " + std::to_string(Time::frameCount()) + " " + std::to_string(p.x) + "," +
                     std::to_string(p.y) + " r" + std::to_string(Random::Range(0, 1000)));
    if (Input::GetMouseButtonUp(0)) log->push_back("up " + std::to_string(Time::frameCount()));
    if (Input::GetKeyDown('a')) log->push_back("key " + std::to_string(Time::frameCount()));
    // Logged in every update in which the axis is not zero, not just when it changes, so the
    // comparison also covers how many frames a value lasts.
    if (float h = Input::GetAxisRaw("Horizontal"); h != 0.0f) log->push_back("axis " + std::to_string(h));
  }
};

// A player with its own random source (so dropping it in a replay leaves the game's draws alone).
class TapBot : public Behaviour {
 protected:
  void Update() override {
    int f = Time::frameCount();
    // The braces fix the order of the two draws: initialiser lists are evaluated left to right, so
    // x is drawn before y on every compiler. One tap goes down at frame 7, moves at 9 and comes up
    // at 10.
    if (f % 7 == 0) Input::Queue().InjectPointerDown({rng.Range(0.0f, 720.0f), rng.Range(0.0f, 1280.0f)});
    if (f % 7 == 2) Input::Queue().InjectPointerMove({1.0f / 3.0f, 1280.0f / 7.0f});
    if (f % 7 == 3) Input::Queue().InjectPointerUp({1.0f / 3.0f, 1280.0f / 7.0f});
    if (f % 11 == 0) {
      // Press and release go in during the same update, so the recording has to keep the order of
      // events within one frame as well as their frame numbers.
      Input::Queue().InjectKeyDown('a');
      Input::Queue().InjectKeyUp('a');
    }
    if (f == 20) Input::Queue().InjectAxis(0, -0.3f);
  }
  // The constant seed makes every new TapBot draw the same positions in the same order. The
  // unrecorded run at the end of the replay test can be compared with the recorded one because of
  // it.
  RandomSource rng{7};
};

// The sample keeps the rules the parser enforces below: event frames start at 1, do not fall (1,
// 1, 4, 4, 9, 9, 9, 10) and stay within the frame count of 12. Values such as 1/3 and 3e-8 have no
// exact binary form, so text with too few digits would change them.
Recording Sample() {
  Recording r;
  r.seed = 4242;
  r.frameSeconds = 1.0 / 60.0;
  r.args = {"--headless", "--autoplay", "--levels", "3"};
  r.frameLengths = {{5, 0.1f}};
  r.events = {{1, {InputEvent::Type::POINTER_DOWN, 0, {0.1f, 1279.9f}, 0, 0}},
              {1, {InputEvent::Type::POINTER_UP, 0, {1.0f / 3.0f, 2.0f / 3.0f}, 0, 0}},
              {4, {InputEvent::Type::POINTER_MOVE, 2, {-5.0f, 3e-8f}, 0, 0}},
              {4, {InputEvent::Type::POINTER_CANCEL, 2, {}, 0, 0}},
              {9, {InputEvent::Type::KEY_DOWN, KeyCode::BACK, {}, 0, 0}},
              {9, {InputEvent::Type::KEY_UP, KeyCode::BACK, {}, 0, 0}},
              {9, {InputEvent::Type::AXIS, 1, {}, -0.123456789f, 0}},
              {10, {InputEvent::Type::TEXT, 0, {}, 0, U'\u00e9'}}};
  r.frames = 12;
  return r;
}

// Floats are compared with ==, without a tolerance, because a replay has to feed in the very same
// values. Nine significant decimal digits are enough to bring any finite float back unchanged.
bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.id == b.id && a.position.x == b.position.x && a.position.y == b.position.y &&
         a.value == b.value && a.character == b.character;
}

TEST(InputRecording, TextRoundTripsEveryEventExactly) {
  Recording in = Sample(), out;
  std::string error;
  ASSERT_TRUE(ParseRecording(SerializeRecording(in), out, error)) << error;
  EXPECT_EQ(out.seed, in.seed);
  EXPECT_EQ(out.frameSeconds, in.frameSeconds);
  EXPECT_EQ(out.args, in.args);
  ASSERT_EQ(out.frameLengths.size(), 1u);
  EXPECT_EQ(out.frameLengths[0].frame, 5);
  // Compared as a float, so the check holds whether the text kept the digits of 0.1f or of 0.1 in
  // a wider type.
  EXPECT_EQ(static_cast<float>(out.frameLengths[0].seconds), 0.1f);
  ASSERT_EQ(out.events.size(), in.events.size());
  for (std::size_t i = 0; i < in.events.size(); ++i) {
    EXPECT_EQ(out.events[i].frame, in.events[i].frame) << i;
    EXPECT_TRUE(SameEvent(out.events[i].event, in.events[i].event)) << i;
  }
  EXPECT_EQ(out.frames, 12);
  // Writing the parsed copy out again also catches a difference in a written field that the checks
  // above do not look at.
  EXPECT_EQ(SerializeRecording(out), SerializeRecording(in));
}

TEST(InputRecording, MalformedTextIsRefusedWithItsLine) {
  const std::string head = "loolevels-input 1\nseed 1\nframe_seconds 0.016666666666666666\n";
  struct Case {
    std::string text, message;
  } cases[] = {
      {"", "empty file"},
      {"something else\n", "line 1: not an input recording"},
      {"loolevels-input 2\nend 0\n", "line 1: not an input recording"},
      {head, "line 4: no end line"},
      {head + "seed -3\nend 1\n", "line 4: bad seed"},
      {head + "frame_seconds 0\nend 1\n", "line 4: bad frame length"},
      {head + "e 1 down 0 1 2 0\nend 1\n", "line 4: bad event line"},
      {head + "e 1 jump 0 1 2 0 0\nend 1\n", "line 4: bad event line"},
      {head + "e 0 down 0 1 2 0 0\nend 1\n", "line 4: bad event line"},
      {head + "e 3 down 0 1 2 0 0\ne 2 up 0 1 2 0 0\nend 3\n", "line 5: frames out of order"},
      {head + "e 3 down 0 1 2 0 0\nend 2\n", "line 5: events after the last frame"},
      {head + "end 2\ne 3 down 0 1 2 0 0\n", "line 5: text after the end line"},
      {head + "zap 1\nend 1\n", "line 4: unknown record 'zap'"},
  };
  for (const Case& c : cases) {
    Recording r;
    std::string error;
    EXPECT_FALSE(ParseRecording(c.text, r, error)) << c.text;
    // rfind with position 0 is a prefix test: the message has to start the error, and more text
    // may follow it.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got '" << error << "' for:\n" << c.text;
  }
}

TEST(InputRecording, SaveAndLoadThroughAFile) {
  auto path = TempPath("saved.rec").string();
  std::string error;
  ASSERT_TRUE(SaveRecording(path, Sample(), error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  Recording r;
  ASSERT_TRUE(LoadRecording(path, r, error)) << error;
  EXPECT_EQ(SerializeRecording(r), SerializeRecording(Sample()));

  EXPECT_FALSE(LoadRecording(TempPath("missing.rec").string(), r, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  // Saving does not create missing parent directories; it fails and leaves that to the caller.
  EXPECT_FALSE(SaveRecording(TempPath("no/such/dir/x.rec").string(), Sample(), error));
}

struct RunResult {
  std::vector<std::string> log;
  int frames = 0;
  bool quit = false;
};

// Steps a world with the game (and the bot) under the installed input system until it quits or
// `frames` ran out.
RunResult RunGame(int frames, bool withBot, const std::function<void(World&)>& install) {
  TestWorld::Config config;
  config.seed = 9;
  TestWorld tw(config);
  RunResult result;
  GameObject* go = tw.world().CreateGameObject("game");
  go->AddComponent<PressLog>()->log = &result.log;
  if (withBot) go->AddComponent<TapBot>();
  // Runs after the components are added and before the first step, so the installed system is in
  // place from the first frame.
  if (install) install(tw.world());
  // The quit request is looked at between steps, so the step that raises it is still counted: a
  // quit during the 60th step gives frames == 60.
  for (int i = 0; i < frames && !tw.world().quitRequested; ++i) {
    tw.Step();
    ++result.frames;
  }
  result.quit = tw.world().quitRequested;
  return result;
}

TEST(InputRecording, ReplayReproducesTheRecordedRunWithOrWithoutTheLivePlayer) {
  auto path = TempPath("run.rec").string();
  RunResult original = RunGame(
      60, true, [&](World& w) { w.AddSystem<InputRecorder>(path, 9u, 1.0 / 60.0, std::vector<std::string>{"--x"}); });
  // Keeps two empty logs from passing as equal. Within 60 frames the bot presses at 7, 14 and so
  // on to 56, eight times, and hits the key at 11 to 55, five times, so ten lines is a low bar.
  ASSERT_GE(original.log.size(), 10u);

  Recording r;
  std::string error;
  ASSERT_TRUE(LoadRecording(path, r, error)) << error;
  EXPECT_EQ(r.seed, 9u);
  EXPECT_EQ(r.frames, 60);
  EXPECT_TRUE(r.frameLengths.empty());
  EXPECT_FALSE(r.events.empty());

  // With the bot present its live taps must not add to the replayed ones; without it the recording
  // has to supply them all. The limit of 1000 steps is far above the 60 recorded, so stopping at
  // 60 shows that the replay ended the run.
  for (bool withBot : {true, false}) {
    RunResult replay = RunGame(1000, withBot, [&](World& w) { w.AddSystem<InputReplayer>(r); });
    EXPECT_EQ(replay.log, original.log) << "with the live bot: " << withBot;
    EXPECT_TRUE(replay.quit);
    EXPECT_EQ(replay.frames, 60);
  }
  // The bot alone, unrecorded, is the same run: the recorder only listens.
  EXPECT_EQ(RunGame(60, true, nullptr).log, original.log);
}

TEST(InputRecording, PrepareTakesTheSeedAndRefusesBadFiles) {
  auto path = TempPath("prepared.rec").string();
  std::string error;
  ASSERT_TRUE(SaveRecording(path, Sample(), error));

  Options o;
  o.replayFile = path;
  ASSERT_TRUE(PrepareInputRecording(o, {"--replay", path}, error)) << error;
  // The seed comes from the file, since the options named none. The frame length goes to a static
  // of Application, not into the options.
  EXPECT_EQ(o.seed, 4242u);
  EXPECT_EQ(Application::HeadlessFrameSeconds(), 1.0 / 60.0);

  // TempPath("") is the directory itself, which exists but is no readable recording. The third
  // case replays a valid file, so its refusal comes from the combination alone. The last shows
  // that an unwritable target is found before a run starts.
  struct Case {
    std::string record, replay, message;
  } cases[] = {
      {"", TempPath("absent.rec").string(), "cannot read"},
      {"", TempPath("").string(), "cannot read"},
      {TempPath("a.rec").string(), path, "cannot be used together"},
      {TempPath("no/dir/a.rec").string(), "", "cannot write the recording"},
  };
  // The temporary stream is destroyed at the end of this statement, which closes the file, so its
  // text is complete when it is read below.
  std::ofstream(TempPath("garbage.rec")) << "loolevels-input 1\nseed x\n";
  Options g;
  g.replayFile = TempPath("garbage.rec").string();
  EXPECT_FALSE(PrepareInputRecording(g, {}, error));
  EXPECT_NE(error.find("line 2: bad seed"), std::string::npos) << error;
  for (const Case& c : cases) {
    Options b;
    b.recordFile = c.record;
    b.replayFile = c.replay;
    EXPECT_FALSE(PrepareInputRecording(b, {}, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
