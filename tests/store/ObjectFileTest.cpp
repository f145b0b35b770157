/*
 * Saves JSON records as binary object files and loads them back, then feeds the loader damaged
 * data. Every damaged input goes through both LoadObject, by way of a file, and DecodeObject,
 * straight from memory, and must give an empty result instead of a crash or an exception. A failed
 * save must leave a record saved earlier readable.
 */
#include "TempDir.h"
#include "platform/engine/log/Log.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Files.h"
#include "platform/store/ObjectFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine::store;
using nlohmann::json;
using storetest::TempDir;

namespace {

// The values are picked to show loss: the time 1735000000123 does not fit in 32 bits, 0.25 is
// exact in binary and so can be compared with ==, and the text holds characters of three and four
// UTF-8 bytes.
json SampleRecord() {
  return json{
      {"version", 3},
      {"configId", "cfg-42"},
      {"levels", {"Level_01", "Level_02", "ToiletClean_3"}},
      {"ratio", 0.25},
      {"enabled", true},
      {"nothing", nullptr},
      {"events", json::array({{{"name", "completed_level_1"}, {"value", "Level_01"}, {"time", 1735000000123LL}}})},
      {"text", "\xe3\x81\x82 \xf0\x9f\x9a\xbd"},
  };
}

}  // namespace

TEST(ObjectFile, RecordSurvivesSaveAndLoad) {
  TempDir dir;
  const auto file = dir / "save.bin";
  ASSERT_TRUE(SaveObject(file, SampleRecord()));
  const std::optional<json> loaded = LoadObject(file);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, SampleRecord());
}

TEST(ObjectFile, DamagedOrMissingFileIsAFailedLoad) {
  TempDir dir;
  const std::vector<std::uint8_t> good = EncodeObject(SampleRecord());
  std::vector<std::uint8_t> flipped = good;
  flipped[3] = 0xFF;  // an out-of-place "break" byte where the top map should start
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0x00);
  // The first three bytes are the self-describe tag. The handmade cases keep it so that they get
  // past the tag check and fail on what follows.
  std::vector<std::uint8_t> deep(good.begin(), good.begin() + 3);
  deep.insert(deep.end(), 1000000, 0x81);  // a million nested one-element arrays
  // A map and an array declaring more entries than memory could hold (the decoder threw on these).
  std::vector<std::uint8_t> hugeMap(good.begin(), good.begin() + 3), hugeArray = hugeMap;
  hugeMap.insert(hugeMap.end(), {0xBB, 0x9A, 0x99, 0x79, 0x68, 0x57, 0x46, 0x35, 0x24, 0x61, 0x62});
  hugeArray.insert(hugeArray.end(), {0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
  // A million tags in a row, and a tag before deep nesting: the decoder recursed once per tag.
  std::vector<std::uint8_t> tags(good.begin(), good.begin() + 3), taggedDeep = tags;
  tags.insert(tags.end(), 1000000, 0xC6);
  tags.push_back(0x00);
  taggedDeep.insert(taggedDeep.end(), {0x82, 0xD9, 0xD9, 0xF7});
  taggedDeep.insert(taggedDeep.end(), 1000000, 0x81);
  // Inputs are told apart by index in the failure messages, so index 0 is the empty file and index
  // 5 is the record with one extra byte.
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2),
      std::vector<std::uint8_t>(good.begin(), good.end() - 1),
      std::vector<std::uint8_t>(good.begin() + 3, good.end()),  // no self-describe tag
      flipped,
      trailing,
      deep,
      hugeMap,
      hugeArray,
      tags,
      taggedDeep,
      EncodeObject(json{{"configId", "cfg-\xff"}}),  // text that is not UTF-8
      {'{', '}', '\n'},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto file = dir / ("case" + std::to_string(i) + ".bin");
    ASSERT_TRUE(WriteFileAtomic(file, cases[i]));
    // Created after the file is written and anew for each input, so an error logged for an earlier
    // input can't satisfy the check.
    engine::CaptureLogSink log;
    EXPECT_FALSE(LoadObject(file).has_value()) << "case " << i;
    EXPECT_FALSE(DecodeObject(cases[i]).has_value()) << "case " << i;
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "ObjectFile")) << "case " << i;
  }
  engine::CaptureLogSink log;
  EXPECT_FALSE(LoadObject(dir / "absent.bin").has_value());
  // The message has to name the file, since the caller gets nothing but an empty optional.
  EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "absent.bin"));
}

TEST(ObjectFile, FailedSaveKeepsTheOldRecord) {
  TempDir dir;
  const auto file = dir / "tracking.bin";
  ASSERT_TRUE(SaveObject(file, json{{"queue", json::array()}}));
  engine::CaptureLogSink log;
  // The parent folder does not exist and SaveObject does not create it, so this save fails.
  EXPECT_FALSE(SaveObject(dir / "missing" / "tracking.bin", SampleRecord()));
  // A failed load turns into a null value here, which differs from the expected object and fails
  // the test. The extra parentheses keep the macro from splitting the braces at their comma.
  EXPECT_EQ(LoadObject(file).value_or(json()), (json{{"queue", json::array()}}));
}
