/*
 * Checks the general helpers: angles, time and date text, Base64, object files, delayed and
 * streamed coroutines, and the pool of template copies. The plain functions are tested with tables
 * of inputs and expected results. File tests work inside the fresh data directory of the base
 * fixture. Timed tests add a world with a fixed frame length and an owner object that runs the
 * coroutines, so time passes only when the test steps the world.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "framework/common/TemplatePool.h"
#include "framework/common/Utils.h"
#include "framework/common/UtilsObjectFile.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/store/AsyncReader.h"

namespace {

namespace Utils = Brivolt::Utils;
using engine::LogLevel;

// Results lie from 0 up to but not including 360. Whole turns are removed, so 725 gives 725 - 720
// = 5, and a negative angle counts back from a full turn, so -90 gives 270.
TEST(Utils, ClampAngle) {
  const std::pair<float, float> cases[] = {{-90, 270}, {360, 0},         {725, 5}, {0, 0},
                                           {-720, 0},  {359.5f, 359.5f}, {-1, 359}};
  for (auto [in, out] : cases) EXPECT_FLOAT_EQ(Utils::ClampAngle(in), out) << in;
}

// Fractions of a second are cut off, not rounded, so 61.7 shows 1:01. Hours appear from 3600
// seconds on and do not roll over into days: 86401 is 24:00:01. Minutes get a leading zero only
// behind hours, and negative time shows as 0:00.
TEST(Utils, GetTimeString) {
  const std::pair<float, const char*> cases[] = {{3599, "59:59"}, {3600, "1:00:00"},       {61.7f, "1:01"},
                                                 {0, "0:00"},     {9.99f, "0:09"},         {86401, "24:00:01"},
                                                 {-3, "0:00"},    {36000 + 62, "10:01:02"}};
  for (auto [in, out] : cases) EXPECT_EQ(Utils::GetTimeString(in), out) << in;
}

TEST(Utils, DateTimeTextRoundTrips) {
  engine::DateTime dt;
  dt.year = 2024;
  dt.month = 2;
  dt.day = 29;
  dt.hour = 7;
  dt.minute = 5;
  dt.second = 9;
  EXPECT_EQ(Utils::ConvertDateTimeToString(dt), "02/29/2024 07:05:09");
  EXPECT_EQ(Utils::ConvertDateTimeToShortDateString(dt), "02/29/2024");
  engine::DateTime back;
  ASSERT_TRUE(Utils::TryParseDateTimeExact("02/29/2024 07:05:09", back));
  EXPECT_EQ(back.year, 2024);
  EXPECT_EQ(back.month, 2);
  EXPECT_EQ(back.day, 29);
  EXPECT_EQ(back.hour, 7);
  EXPECT_EQ(back.second, 9);
  // The text holds no weekday, so the parser has to work it out from the date, counting from
  // Sunday as 0.
  EXPECT_EQ(back.dayOfWeek, 4);  // a Thursday
  // The object still holds hour 7 from the parse before, so 0 shows that a date without time
  // resets the hour.
  ASSERT_TRUE(Utils::TryParseShortDateString("12/31/1999", back));
  EXPECT_EQ(back.hour, 0);
  // The format is strict: days must exist in their month, fields have two digits, hour 24 is
  // refused, one space separates date and time, and nothing may follow.
  for (const char* bad : {"02/30/2024 00:00:00", "13/01/2024 00:00:00", "2/3/2024 01:02:03", "02/03/2024 24:00:00",
                          "02/03/2024T01:02:03", "02/03/2024 01:02:03 ", ""})
    EXPECT_FALSE(Utils::TryParseDateTimeExact(bad, back)) << bad;
  EXPECT_FALSE(Utils::TryParseShortDateString("02/29/2023", back));
}

TEST(Utils, DecodeBase64) {
  EXPECT_EQ(Utils::DecodeBase64("aHR0cDovLzEyNy4wLjAuMTo5L2FwaS8="), "http://127.0.0.1:9/api/");
  // The result is raw bytes: the two UTF-8 bytes of one accented letter pass through unchanged.
  EXPECT_EQ(Utils::DecodeBase64("w6k="), "\xc3\xa9");
  engine::CaptureLogSink log;
  engine::Log::SetStderrEnabled(false);
  EXPECT_EQ(Utils::DecodeBase64("not base64!"), "");
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Exception Catched]"));
}

struct Record {
  std::string name;
  std::vector<int> values;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, name, values)

class UtilsFiles : public spine::DataDirTest {};

TEST_F(UtilsFiles, ObjectFilesReadBackExactlyWhatWasWritten) {
  EXPECT_FALSE(Utils::IsSaveFileExist("save.bin"));
  // Loading a file that does not exist gives an empty optional, so a caller needs no check for
  // existence first.
  EXPECT_FALSE(Utils::LoadFile<Record>("save.bin").has_value());
  ASSERT_TRUE(Utils::SaveFile(Record{"long record", {1, 2, 3, 4, 5, 6, 7, 8}}, "save.bin"));
  // A shorter record replaces the file whole; nothing of the longer one is left behind.
  ASSERT_TRUE(Utils::SaveFile(Record{"short", {9}}, "save.bin"));
  EXPECT_TRUE(Utils::IsSaveFileExist("save.bin"));
  const auto back = Utils::LoadFile<Record>("save.bin");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->name, "short");
  EXPECT_EQ(back->values, std::vector<int>{9});
  EXPECT_EQ(Utils::LoadFileFullPath<Record>((dir / "save.bin").string())->name, "short");
  const auto bytes = Utils::LoadDataFile((dir / "save.bin").string());
  EXPECT_EQ(Utils::ConvertByteArrayToSerializeObject<Record>(bytes)->name, "short");

  // The return value tells whether a file was removed, so the second call on the same name gives
  // false.
  EXPECT_TRUE(Utils::DeleteSaveFile("save.bin"));
  EXPECT_FALSE(Utils::DeleteSaveFile("save.bin"));
  EXPECT_FALSE(Utils::IsSaveFileExist("save.bin"));
}

TEST_F(UtilsFiles, BadNamesAndBadContent) {
  // A name that climbs out of the data directory is refused, and the parent directory is checked
  // as well because a false return alone would not prove that nothing was written.
  EXPECT_FALSE(Utils::SaveFile(Record{}, "../outside.bin"));
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Exception Catched]SaveFile"));
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "outside.bin"));

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load reads it.
  std::ofstream(dir / "tracking.bin") << "not an object file";
  EXPECT_FALSE(Utils::LoadFile<Record>("tracking.bin").has_value());
  // An object of another shape is a failed load too, logged.
  ASSERT_TRUE(Utils::SaveFile(std::string("text"), "other.bin"));
  log.Clear();
  EXPECT_FALSE(Utils::LoadFile<Record>("other.bin").has_value());
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Exception Catched]"));
  EXPECT_FALSE(Utils::LoadFile<Record>("null.bin").has_value());
  // Saving null succeeds as a write, yet loading it as a Record gives an empty optional, just like
  // the missing file one line earlier.
  ASSERT_TRUE(Utils::SaveFile(nullptr, "null.bin"));
  EXPECT_FALSE(Utils::LoadFile<Record>("null.bin").has_value());

  EXPECT_EQ(Utils::LoadTextFile((dir / "missing.txt").string()), "");
  EXPECT_TRUE(Utils::LoadDataFile((dir / "missing.txt").string()).empty());
}

class UtilsTimed : public spine::DataDirTest {
 protected:
  void SetUp() override {
    spine::DataDirTest::SetUp();
    // Immediate reads and the asset directory are process-wide settings. TearDown undoes both
    // before the base class removes the directory they point to.
    engine::store::SetAsyncReadsImmediate(true);
    engine::store::SetAssetDirectory(dir);
    owner = engine::GameObject::Create("owner")->AddComponent<Owner>();
  }
  void TearDown() override {
    engine::store::SetAssetDirectory({});
    engine::store::SetAsyncReadsImmediate(false);
    spine::DataDirTest::TearDown();
  }
  struct Owner : engine::Behaviour {};
  // A frame lasts 0.25 seconds, which is exact in binary, so four steps add up to exactly one
  // second.
  engine::TestWorld world{[] {
    engine::TestWorld::Config c;
    c.frameSeconds = 0.25;
    return c;
  }()};
  Owner* owner = nullptr;
};

TEST_F(UtilsTimed, DelayRunWaitsGameTime) {
  int ran = 0;
  owner->StartCoroutine(Utils::DelayRun(1.0f, [&ran] { ++ran; }));
  owner->StartCoroutine(Utils::DelayRun(0.0f, nullptr));  // no action: just ends
  // Three frames make 0.75 seconds, still short of the delay of 1. The fourth reaches 1.0 and runs
  // the action, and the time stamp has then moved by 1000 milliseconds.
  world.Step(3);
  EXPECT_EQ(ran, 0);
  world.Step(1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Utils::GetTimeStamp(), engine::VirtualClock::DEFAULT_START_UTC_MS + 1000);
}

TEST_F(UtilsTimed, StreamingAssetsCallBackEvenWhenTheReadFails) {
  std::filesystem::create_directories(dir / "Config");
  std::ofstream(dir / "Config" / "note.txt") << "hello";
  // The word unset separates a callback that received empty text from one that never ran, which
  // matters for the file that does not exist.
  std::string text = "unset", missing = "unset";
  std::vector<uint8_t> data;
  owner->StartCoroutine(Utils::GetStreamingAssetText("Config/note.txt", [&](const std::string& t) { text = t; }));
  owner->StartCoroutine(Utils::GetStreamingAssetText("Config/none.txt", [&](const std::string& t) { missing = t; }));
  owner->StartCoroutine(
      Utils::GetStreamingAssetData("Config/note.txt", [&](const std::vector<uint8_t>& d) { data = d; }));
  // A callback that throws must not break the frame: its message ends up in the log and the other
  // coroutines still deliver.
  owner->StartCoroutine(Utils::GetStreamingAssetText(
      "Config/note.txt", [](const std::string&) { throw std::runtime_error("callback failed"); }));
  world.Step();
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(missing, "");
  EXPECT_EQ(data.size(), 5u);
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Brivolt]callback failed"));

  ASSERT_TRUE(Utils::SaveFile(Record{"packaged", {}}, "data.bin"));
  std::optional<Record> record;
  bool called = false;
  owner->StartCoroutine(
      Utils::GetStreamingAssetData<Record>((dir / "data.bin").string(), [&](const std::optional<Record>& r) {
        record = r;
        called = true;
      }));
  world.Step();
  ASSERT_TRUE(called);
  EXPECT_EQ(record->name, "packaged");
}

struct Bubble : engine::Behaviour, Brivolt::IPoolItem {
  int resets = 0;
  void Reset() override { ++resets; }
};

TEST_F(UtilsTimed, TemplatePoolCopiesTheTemplateUnderTheParent) {
  engine::Templates::Register("Test/Bubble", [](engine::GameObject& root) { root.AddComponent<Bubble>(); });
  engine::GameObject* parent = engine::GameObject::Create("Bubbles");
  Brivolt::TemplatePool<Bubble> pool("Test/Bubble", parent->transform);
  Bubble* a = pool.GetItem();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform->parent(), parent->transform);
  pool.ReturnItem(a);
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(pool.GetItem(), a);
  pool.ReturnItem(a);
  // The item is destroyed while the pool still holds it, and the step after this lets the
  // destruction take effect before the next GetItem.
  engine::Object::Destroy(a->gameObject);
  world.Step();
  Bubble* b = pool.GetItem();  // the destroyed one is not handed out again
  ASSERT_NE(b, nullptr);
  // The old item was reset when it was returned, so a count of 0 identifies a new copy. Comparing
  // pointers would be weaker, since memory can be reused.
  EXPECT_EQ(b->resets, 0);
}

}  // namespace
