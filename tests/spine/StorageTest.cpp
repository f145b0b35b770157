/*
 * Covers the small storage helpers: typed preferences, the tagged logger, the saved game record,
 * JSON arrays and the object pool. The preference tests write through OfflineData and look at the
 * shared PreferenceStore behind it, so both the stored form and the moment of saving are visible.
 * SaveGameData sits on the same front and keeps its record as JSON text under one key. Failing
 * input is expected to give defaults and a logged error, not an exception.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "framework/common/JsonHelper.h"
#include "framework/common/Logger.h"
#include "framework/common/OfflineData.h"
#include "framework/common/Pool.h"
#include "framework/common/SaveGameData.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/testing/TestWorld.h"

namespace {

using Brivolt::OfflineData;
using engine::LogLevel;
using engine::store::PreferenceStore;

class OfflineDataTest : public spine::DataDirTest {};

TEST_F(OfflineDataTest, BoolIsTheIntegerOneOrZero) {
  OfflineData::SetBool("flag", true);
  EXPECT_EQ(PreferenceStore::Shared().GetInt("flag"), 1);
  EXPECT_TRUE(OfflineData::GetBool("flag"));
  OfflineData::SetBool("flag", false);
  // The default of 7 tells a stored 0 apart from a missing key.
  EXPECT_EQ(PreferenceStore::Shared().GetInt("flag", 7), 0);
  EXPECT_FALSE(OfflineData::GetBool("flag", true));

  // Just the integer 1 reads as true. The second check passes true as default and still gets
  // false, because the default applies to a missing key and not to an odd value.
  OfflineData::SetInt("two", 2);
  EXPECT_FALSE(OfflineData::GetBool("two"));
  EXPECT_FALSE(OfflineData::GetBool("two", true));
  // A missing key reads its default.
  EXPECT_TRUE(OfflineData::GetBool("missing", true));
  EXPECT_FALSE(OfflineData::GetBool("missing"));
}

TEST_F(OfflineDataTest, TypedValuesAndDefaults) {
  OfflineData::SetInt("i", -5);
  OfflineData::SetFloat("f", 2.5f);
  OfflineData::SetString("s", "text");
  EXPECT_EQ(OfflineData::GetInt("i"), -5);
  EXPECT_FLOAT_EQ(OfflineData::GetFloat("f"), 2.5f);
  EXPECT_EQ(OfflineData::GetString("s"), "text");
  EXPECT_EQ(OfflineData::GetInt("none", 9), 9);
  EXPECT_FLOAT_EQ(OfflineData::GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(OfflineData::GetString("CFGID", "localConfig"), "localConfig");
  EXPECT_TRUE(OfflineData::ContainsKey("s"));
  OfflineData::ClearKey("s");
  EXPECT_FALSE(OfflineData::ContainsKey("s"));
}

TEST_F(OfflineDataTest, EmptyKeyTouchesNothing) {
  // The value is put straight into the store, so a getter that merely passed the empty key on
  // would return it instead of the default.
  PreferenceStore::Shared().SetString("", "stored behind the front's back");
  EXPECT_EQ(OfflineData::GetString("", "fallback"), "fallback");
  EXPECT_EQ(OfflineData::GetInt("", 3), 3);
  EXPECT_FALSE(OfflineData::GetBool("", false));
  EXPECT_FALSE(OfflineData::ContainsKey(""));
  // The planted key is removed and saved, which leaves the store unmodified. The final HasKey and
  // IsDirty checks can then only fail through the setters below.
  PreferenceStore::Shared().DeleteKey("");
  PreferenceStore::Shared().Save();

  const struct {
    void (*set)();
    const char* line;
  } cases[] = {
      {[] { OfflineData::SetInt("", 1); }, "[Brivolt]BrivoltOfflineData - SetInt: Key can't null"},
      {[] { OfflineData::SetFloat("", 1.0f); }, "[Brivolt]BrivoltOfflineData - SetFloat: Key can't null"},
      {[] { OfflineData::SetString("", "x"); }, "[Brivolt]BrivoltOfflineData - SetString: Key can't null"},
      {[] { OfflineData::SetBool("", true); }, "[Brivolt]BrivoltOfflineData - SetBool: Key can't null"},
  };
  for (const auto& c : cases) {
    // Clearing per case makes the count of one line belong to this setter alone, and the assert on
    // that count guards the index 0 used after it.
    log.Clear();
    c.set();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::ERROR);
    EXPECT_EQ(log.Lines()[0].text, c.line);
  }
  EXPECT_FALSE(PreferenceStore::Shared().HasKey(""));
  EXPECT_FALSE(PreferenceStore::Shared().IsDirty());
}

TEST_F(OfflineDataTest, WrittenToDiskWhenTheApplicationPausesOrQuits) {
  {
    engine::TestWorld world;
    OfflineData::SetString("LANGUAGE", "FR");
    world.Step();
    // A frame by itself does not save, so the value is still pending here. Pause, loss of focus
    // and quit are then each given a fresh change to write.
    EXPECT_TRUE(PreferenceStore::Shared().IsDirty());
    world.world().SendApplicationPause(true);
    EXPECT_FALSE(PreferenceStore::Shared().IsDirty());
    OfflineData::SetInt("count", 3);
    world.world().SendApplicationFocus(false);
    EXPECT_FALSE(PreferenceStore::Shared().IsDirty());
    OfflineData::ClearKey("count");
    world.world().quitRequested = true;
    world.Step();
    EXPECT_FALSE(PreferenceStore::Shared().IsDirty());
  }
  // Reopening drops the values held in memory, so what is read next has to come from disk. The
  // count key was saved as 3 and later cleared, so its absence shows that removals are written
  // too.
  PreferenceStore::ReopenShared();
  EXPECT_EQ(OfflineData::GetString("LANGUAGE"), "FR");
  EXPECT_FALSE(OfflineData::ContainsKey("count"));
}

class LoggerTest : public spine::DataDirTest {
 protected:
  // The player id source is shared by the whole process and the test's lambda refers to a local
  // string, so it must be unset before another test logs.
  void TearDown() override {
    Brivolt::Logger::SetPlayerIdSource(nullptr);
    spine::DataDirTest::TearDown();
  }
};

TEST_F(LoggerTest, WritesTagThenPlayerIdThenMessage) {
  Brivolt::Logger::Important("started");
  Brivolt::Logger::Error("broken", "[Boot]");
  std::string id;
  // The source is asked again for each line. While it returns an empty id the brackets are left
  // out, and once id is BV42 the next line carries [BV42] without a new call to set the source.
  Brivolt::Logger::SetPlayerIdSource([&id] { return id; });
  Brivolt::Logger::Important("no id yet");
  id = "BV42";
  Brivolt::Logger::Important("level 3", "GAMELOG");
  Brivolt::Logger::Info("quiet");
  Brivolt::Logger::Warning("careful");
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].text, "[Brivolt]started");
  EXPECT_EQ(lines[0].level, LogLevel::IMPORTANT);
  EXPECT_EQ(lines[1].text, "[Boot]broken");
  EXPECT_EQ(lines[1].level, LogLevel::ERROR);
  EXPECT_EQ(lines[2].text, "[Brivolt]no id yet");
  EXPECT_EQ(lines[3].text, "GAMELOG[BV42]level 3");
  // Info and Warning reach the engine log at their levels; its debug switch decides who sees them.
  EXPECT_EQ(lines[4].level, LogLevel::INFO);
  EXPECT_EQ(lines[4].text, "[Brivolt][BV42]quiet");
  EXPECT_EQ(lines[5].level, LogLevel::WARNING);
}

class SaveGameDataTest : public spine::DataDirTest {};

TEST_F(SaveGameDataTest, RoundTripsThroughThePreferenceStore) {
  Brivolt::SaveGameData save;
  save.LoadLocal();
  EXPECT_EQ(save.Currency(), 0);
  save.AddCurrency(30);
  save.AddCurrency(12);
  // 30 and 12 add up to 42, and the text is compared exactly, so a new member or added white space
  // in the record would show up here.
  EXPECT_EQ(save.GetJSON(), "{\"Currency\":42}");
  save.SaveLocal();
  EXPECT_EQ(OfflineData::GetString("SAVE_GAME_DATA"), "{\"Currency\":42}");

  Brivolt::SaveGameData again;
  again.LoadLocal();
  EXPECT_EQ(again.Currency(), 42);
  EXPECT_FALSE(again.IsConflictWith({42}));
  EXPECT_TRUE(again.IsConflictWith({41}));
  // Syncing replaces the amount: 42 becomes 7, not 49.
  again.SyncWithData({7});
  EXPECT_EQ(again.Currency(), 7);
}

TEST_F(SaveGameDataTest, BadOrPartialRecords) {
  OfflineData::SetString("SAVE_GAME_DATA", "{}");
  Brivolt::SaveGameData save;
  // The 5 makes the load visible: a record without the member must bring the amount back to 0, not
  // leave the old value standing.
  save.AddCurrency(5);
  save.LoadLocal();
  EXPECT_EQ(save.Currency(), 0);  // a new record, missing member at its default
  OfflineData::SetString("SAVE_GAME_DATA", "not json");
  save.LoadLocal();
  EXPECT_EQ(save.Currency(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Exception Catched]"));
}

struct Entry {
  std::string name;
  int value = 0;
};
// The macro has to stand in the same namespace as Entry so that the JSON library finds the
// conversions by argument lookup. In this variant a missing member takes its value from a
// default-constructed Entry, so the second element below reads 0.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Entry, name, value)

TEST(JsonHelper, ReadsATopLevelArray) {
  const auto entries = Brivolt::JsonHelper::getJsonArray<Entry>(R"([{"name":"a","value":1},{"name":"b"}])");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a");
  EXPECT_EQ(entries[0].value, 1);
  EXPECT_EQ(entries[1].value, 0);
  EXPECT_TRUE(Brivolt::JsonHelper::getJsonArray<Entry>("[]").empty());
}

TEST(JsonHelper, MalformedTextGivesAnEmptyList) {
  // No fixture is used here, so the test holds its own sink. Output to stderr is a global switch
  // and is turned back on before the test ends.
  engine::CaptureLogSink log;
  engine::Log::SetStderrEnabled(false);
  EXPECT_TRUE(Brivolt::JsonHelper::getJsonArray<Entry>("[{").empty());
  EXPECT_TRUE(Brivolt::JsonHelper::getJsonArray<Entry>(R"({"name":"a"})").empty());
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Exception Catched]"));
}

struct Bubble : Brivolt::IPoolItem {
  int resets = 0;
  void Reset() override { ++resets; }
};

// Returned items come back last in, first out: a then b are returned, so b is handed out before a.
// Creation is counted through the callback, which stays at 2 during reuse and reaches 3 when the
// pool has run empty.
TEST(Pool, ReusesTheLastReturnedItem) {
  Brivolt::Pool<Bubble> pool;
  int created = 0;
  pool.OnItemCreated = [&created](Bubble*) { ++created; };
  Bubble* a = pool.GetItem();
  Bubble* b = pool.GetItem();
  EXPECT_NE(a, b);
  EXPECT_EQ(created, 2);
  pool.ReturnItem(a);
  pool.ReturnItem(b);
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(pool.GetItem(), b);
  EXPECT_EQ(pool.GetItem(), a);
  EXPECT_EQ(created, 2);
  EXPECT_NE(pool.GetItem(), nullptr);
  EXPECT_EQ(created, 3);
}

}  // namespace
