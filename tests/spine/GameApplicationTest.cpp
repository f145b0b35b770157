/*
 * Runs GameApplication through simulated launches against a real game.bin and checks both what it
 * reports and the exact bytes it saves. Start builds a new world and application object, so saved
 * progress passes from one launch to the next only through the file. A test usually seeds or
 * breaks that file, starts, wins levels with NextLevel, then compares the file as hex text. The
 * file begins with two little-endian 16-bit numbers, version and count, followed by 16-byte
 * digests: 01000200 means version 1 with two digests.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>

#include "SpineFixture.h"
#include "app/progression/GameApplication.h"
#include "framework/events/Listeners.h"
#include "framework/game/Game.h"
#include "framework/game/GameItem.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/store/Files.h"

namespace {

using Brivolt::GameApplication;
using engine::LogLevel;

// Digests computed outside the code: printf '%s' NAME | md5sum
constexpr const char* MD5_L_1 = "2c6f3b6c16df97a1b00e04ff17e4906e";
constexpr const char* MD5_L_2 = "07cbd6c155424e110559a84df364be5a";
constexpr const char* MD5_M_1 = "0a04315fff14859d66e75bebbaaa6990";
constexpr const char* MD5_OLD = "8b9b9bb64135226b6400e67f45137b68";  // "Old_1"

std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// The loop condition drops a lone digit at the end, so test data must be cut at an even number of
// digits.
std::vector<uint8_t> Bytes(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// The game and item templates each take the other type as an argument, so one of the two has to be
// declared ahead.
class LevelItem;
class LevelGame : public BaseGame::Game<LevelGame, LevelItem> {};
class LevelItem : public BaseGame::GameItem<LevelGame, LevelItem> {};

class GameApplicationTest : public spine::DataDirTest {
 protected:
  // A fresh process: a new world with a new application object that restores the file.
  GameApplication* Start(std::vector<std::string> levels) {
    // The new world is constructed before the assignment destroys the old one. The pointer is
    // cleared first because its object belongs to the old world.
    app = nullptr;
    world = std::make_unique<engine::TestWorld>();
    app = engine::GameObject::Create("GameApplication")->AddComponent<GameApplication>();
    // Saved digests are loaded before the list is generated, since the pending levels are the
    // configured ones without a saved digest.
    app->LoadData();
    app->GenerateLevelList(std::move(levels));
    app->BeginLevel();
    return app;
  }
  // A read that yields no value gives the same empty string as an empty file, so tests that care
  // about the file's existence check it separately.
  std::string FileHex() const {
    return Hex(engine::store::ReadFileBytes(dir / "game.bin").value_or(std::vector<uint8_t>{}));
  }
  // Replaces the whole content. The stream closes on return, so the bytes are on file before a
  // following Start reads them.
  void WriteFile(const std::string& hex) {
    std::ofstream out(dir / "game.bin", std::ios::binary);
    const auto b = Bytes(hex);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  void TearDown() override {
    // The world and its application object go before the base fixture's tear-down runs.
    world.reset();
    spine::DataDirTest::TearDown();
  }

  std::unique_ptr<engine::TestWorld> world;
  GameApplication* app = nullptr;
};

TEST_F(GameApplicationTest, RestartResumesAtTheFirstUncompletedLevel) {
  Start({"L_1", "L_2", "M_1"});
  EXPECT_EQ(app->GetLevelName(), "L_1");
  EXPECT_EQ(app->GetLevelNumber(), 1);
  EXPECT_EQ(app->GetLevelIndex(), 1);
  EXPECT_EQ(app->GetTotalLevel(), 3);
  EXPECT_TRUE(app->NextLevel());
  EXPECT_EQ(app->GetLevelName(), "L_2");
  EXPECT_EQ(app->GetLevelNumber(), 2);
  EXPECT_TRUE(app->NextLevel());
  // True on the last pending level already, before it is won. The file therefore holds only two
  // digests: a level is recorded when NextLevel leaves it.
  EXPECT_TRUE(app->IsAtEndLevel());
  // Every record is the MD5 digest of a name, sorted by bytes 15..8, then 7..0.
  EXPECT_EQ(FileHex(), std::string("01000200") + MD5_L_2 + MD5_L_1);

  Start({"L_1", "L_2", "M_1"});
  EXPECT_EQ(app->numPlayedLevels, 2);
  // Two digests match, so M_1 is the only pending level, at position 0. Its number is 2 played + 0
  // + 1 = 3, and its index is its 1-based place in the configured list.
  EXPECT_EQ(app->GetLevelName(), "M_1");
  EXPECT_EQ(app->GetLevelNumber(), 3);
  EXPECT_EQ(app->GetLevelIndex(), 3);
  EXPECT_TRUE(app->IsAtEndLevel());
}

TEST_F(GameApplicationTest, PlayOrderSpreadsGroupsOfThePendingLevels) {
  Start({"A_1", "A_2", "B_1", "B_2", "C_1"});
  std::vector<std::string> order;
  while (true) {
    order.push_back(app->GetLevelName());
    // Leaving here means C_1 is reached but never won, so only four digests are saved for the
    // second launch.
    if (app->IsAtEndLevel()) break;
    app->NextLevel();
  }
  // The order is settled from the back: C_1 and B_2 stay, then B_1 would sit next to B_2, so A_2,
  // the nearest earlier level of another group, moves in between.
  EXPECT_EQ(order, (std::vector<std::string>{"A_1", "B_1", "A_2", "B_2", "C_1"}));
  // Renaming a level makes it new again; the others stay completed.
  Start({"A_1", "A_2", "B_1", "B_2", "C_9"});
  EXPECT_EQ(app->GetLevelName(), "C_9");
  EXPECT_EQ(app->GetLevelNumber(), 5);
}

TEST_F(GameApplicationTest, ShortOrDamagedFileKeepsTheDigestsReadBeforeTheDamage) {
  // The header promises three digests, but the third has only 5 of its 16 bytes. L_1 and M_1
  // survive, which leaves L_2 pending.
  WriteFile(std::string("01000300") + MD5_L_1 + MD5_M_1 + std::string(MD5_L_2).substr(0, 10));
  Start({"L_1", "L_2", "M_1"});
  EXPECT_EQ(app->savedLevelHashes.size(), 2u);
  EXPECT_EQ(app->numPlayedLevels, 2);
  EXPECT_EQ(app->GetLevelName(), "L_2");
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Exception Catched]"));

  for (const std::string& hex :
       {std::string("01"), std::string(""), std::string("00000100") + MD5_L_1, std::string("01000000") + MD5_L_1}) {
    // The four contents are a header cut after one byte, an empty file, version 0 and count 0. In
    // the last two a digest follows the header but is not taken in.
    WriteFile(hex);
    Start({"L_1", "L_2", "M_1"});
    EXPECT_EQ(app->numPlayedLevels, 0) << hex;
    EXPECT_EQ(app->GetLevelName(), "L_1") << hex;
  }
}

TEST_F(GameApplicationTest, AnUnreadableFileIsNeverWrittenOver) {
  // Three completed levels the disk cannot give back this run.
  const std::string three = std::string("01000300") + MD5_L_2 + MD5_L_1 + MD5_M_1;
  WriteFile(three);
  // Reads of this path fail with EIO until the error is set back to 0. The file itself stays
  // intact.
  engine::store::InjectReadError(dir / "game.bin", EIO);
  Start({"L_1", "L_2", "M_1", "N_1"});
  EXPECT_EQ(app->GetLevelName(), "L_1");
  app->NextLevel();
  app->NextLevel();
  // Has to be lifted before FileHex, which reads through the same store and would otherwise return
  // an empty string.
  engine::store::InjectReadError(dir / "game.bin", 0);
  EXPECT_EQ(FileHex(), three);
  const auto lines = log.Lines();
  // Two levels were won without being saved, yet the message appears once per run and not once per
  // win.
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const auto& l) { return l.text.find("progress of this run is not saved") != std::string::npos; }),
            1);
  // Readable again at the next start: nothing was lost.
  Start({"L_1", "L_2", "M_1", "N_1"});
  EXPECT_EQ(app->numPlayedLevels, 3);
}

TEST_F(GameApplicationTest, SomethingElseInThePlaceOfTheFileIsKeptAsideAndProgressStartsAnew) {
  // ASSERT_EQ returns from the enclosing function on failure, so it ends only this lambda, which
  // must return void.
  const auto make = [this](const std::string& kind) {
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end,
    // so a plain read to the end would hang or grow without limit.
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo((dir / "game.bin").c_str(), 0644), 0);
    }
    if (kind == "/dev/zero") std::filesystem::create_symlink("/dev/zero", dir / "game.bin");
    if (kind == "folder") std::filesystem::create_directories(dir / "game.bin" / "inside");
    // The header is valid (version 1, count 0), so size alone condemns this file: 4 +
    // MAX_FILE_BYTES + 16 bytes.
    if (kind == "huge") WriteFile("01000000" + std::string(2 * (GameApplication::MAX_FILE_BYTES + 16), '0'));
  };
  for (const std::string kind : {"fifo", "/dev/zero", "folder", "huge"}) {
    SCOPED_TRACE(kind);
    make(kind);
    log.Clear();
    Start({"L_1", "L_2"});
    EXPECT_EQ(app->GetLevelName(), "L_1");
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "is damaged"));
    // symlink_status looks at the entry itself, so the moved link is checked and not the device it
    // points to.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "game.bin.damaged")));
    app->NextLevel();
    EXPECT_EQ(FileHex(), std::string("01000100") + MD5_L_1);
    // The folder kind has content, hence remove_all. Both names must be free again before the next
    // kind is created.
    std::filesystem::remove_all(dir / "game.bin.damaged");
    std::filesystem::remove(dir / "game.bin");
  }
}

TEST_F(GameApplicationTest, NextLevelBeforeTheFirstAndPastTheEnd) {
  Start({"L_1", "L_2", "M_1"});
  // The position runs from -1 (before the first level) to m, the number of pending levels (past
  // the last). Both ends have their own results in the getters and in NextLevel.
  app->levelIndexPos = -1;
  EXPECT_EQ(app->GetLevelName(), "");
  EXPECT_EQ(app->GetLevelIndex(), -1);
  EXPECT_EQ(app->GetLevelNumber(), 0);
  EXPECT_TRUE(app->NextLevel());  // -1 -> 0, nothing recorded
  EXPECT_EQ(app->levelIndexPos, 0);
  EXPECT_TRUE(app->savedLevelHashes.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "game.bin"));

  app->NextLevel();
  app->NextLevel();
  // False means there is no further level, not that nothing was done: the win of M_1 is still
  // recorded and the position goes from 2 to 3.
  EXPECT_FALSE(app->NextLevel());  // records the last one; now at m
  const std::string full = FileHex();
  EXPECT_EQ(full, std::string("01000300") + MD5_L_2 + MD5_L_1 + MD5_M_1);
  EXPECT_FALSE(app->NextLevel());  // at m: false, nothing changes
  EXPECT_EQ(app->levelIndexPos, 3);
  EXPECT_EQ(FileHex(), full);

  // Everything recorded: the last configured level, numbered n.
  Start({"L_1", "L_2", "M_1"});
  EXPECT_TRUE(app->levelIndices.empty());
  EXPECT_EQ(app->GetLevelName(), "M_1");
  EXPECT_EQ(app->GetLevelNumber(), 3);
  EXPECT_EQ(app->GetLevelIndex(), 3);
  EXPECT_TRUE(app->IsAtEndLevel());
  EXPECT_FALSE(app->NextLevel());
}

TEST_F(GameApplicationTest, DuplicateNamesShareOneDigest) {
  Start({"A_1", "B_1", "A_1"});
  ASSERT_EQ(app->GetLevelName(), "A_1");
  app->NextLevel();
  // Advancing moves the position without recounting the played levels, so the rebuild is asked for
  // here. The one digest matches indices 0 and 2: two played, index 1 pending, start number 2 + 1
  // = 3.
  app->UpdateLevelList();
  EXPECT_EQ(app->numPlayedLevels, 2);
  EXPECT_EQ(app->levelIndices, std::vector<int>{1});
  EXPECT_EQ(app->startLevelNumber, 3);
}

TEST_F(GameApplicationTest, NamesNoLongerConfiguredStayInTheFile) {
  WriteFile(std::string("01000100") + MD5_OLD);
  Start({"L_1", "M_1"});
  // Only configured names count as played. The unmatched digest neither raises the level number
  // nor gets lost at the next save.
  EXPECT_EQ(app->numPlayedLevels, 0);
  EXPECT_EQ(app->GetLevelNumber(), 1);
  app->NextLevel();
  EXPECT_EQ(FileHex(), std::string("01000200") + MD5_OLD + MD5_L_1);  // ..68 before ..6e
}

TEST_F(GameApplicationTest, ResetGameWinsTheRunningLevelAndForgetsProgress) {
  Start({"L_1", "L_2", "M_1"});
  app->NextLevel();
  auto* game = engine::GameObject::Create("Level")->AddComponent<LevelGame>();
  // Needed because SetWin has no effect on a game that is still idle.
  game->BeginGame(false);
  app->SetCurrentGame(game);
  app->ResetGame();
  EXPECT_TRUE(game->HasWon());
  EXPECT_EQ(app->levelIndexPos, -1);
  EXPECT_EQ(FileHex(), "01000000");
  EXPECT_EQ(app->levelIndices.size(), 3u);
  // The step from -1 to 0 leaves no level behind, so no digest is recorded and the progress stays
  // empty.
  EXPECT_TRUE(app->NextLevel());
  EXPECT_EQ(app->GetLevelName(), "L_1");
  EXPECT_TRUE(app->savedLevelHashes.empty());
}

TEST_F(GameApplicationTest, PushRegistrationFiresOncePerProcess) {
  Start({"A_1", "B_1", "C_1", "D_1"});
  app->PushNotificationMinLevel = 2;
  app->InitFireBaseEvent = std::make_shared<Brivolt::BasicEvent>();
  int raised = 0;
  auto* listener =
      engine::GameObject::Create("Push")->AddComponent<Brivolt::BasicEventListener>(app->InitFireBaseEvent);
  listener->Response.AddListener([&raised] { ++raised; });
  app->NextLevel();
  EXPECT_EQ(raised, 0);
  app->NextLevel();  // position 2 + 0 played
  EXPECT_EQ(raised, 1);
  app->NextLevel();
  EXPECT_EQ(raised, 1);

  Start({"A_1", "B_1", "C_1", "D_1"});  // 3 played: the first advance reaches it again
  // The threshold and the event belong to the application object, so each new start has to set
  // them again. The counter carries on from 1.
  app->PushNotificationMinLevel = 2;
  app->InitFireBaseEvent = std::make_shared<Brivolt::BasicEvent>();
  listener = engine::GameObject::Create("Push")->AddComponent<Brivolt::BasicEventListener>(app->InitFireBaseEvent);
  listener->Response.AddListener([&raised] { ++raised; });
  app->NextLevel();
  EXPECT_EQ(raised, 2);
}

TEST_F(GameApplicationTest, DebugModeTestLevelAndWrapAround) {
  Start({"A_1", "B_1", "C_1"});
  app->EnableDebugMode();
  app->testLevelName = "Custom_1";  // what "goto Custom_1 7" leaves behind
  app->testLevelNumber = 7;
  // The method is true as soon as a test level name is waiting; the field of the same name is
  // checked after NextLevel has made that level current.
  EXPECT_TRUE(app->IsAtTestLevel());
  EXPECT_EQ(app->GetLevelName(), "Custom_1");
  EXPECT_EQ(app->GetLevelNumber(), 7);
  EXPECT_EQ(app->GetLevelIndex(), -1);

  EXPECT_TRUE(app->NextLevel());  // the test level becomes current
  EXPECT_TRUE(app->isAtTestLevel);
  EXPECT_EQ(app->GetLevelName(), "Custom_1");
  EXPECT_TRUE(app->NextLevel());  // won: cleared, normal order goes on
  EXPECT_FALSE(app->IsAtTestLevel());
  EXPECT_EQ(app->testLevelNumber, -1);
  // The two advances carry the position from A_1 to C_1, so the test level took the turn of B_1.
  EXPECT_EQ(app->GetLevelName(), "C_1");
  EXPECT_EQ(app->savedLevelHashes.size(), 2u);

  // At the last pending level debug mode starts the whole list again.
  EXPECT_TRUE(app->NextLevel());
  // Without debug mode this advance would return false. Here it also clears the saved progress,
  // which makes all three levels pending again.
  EXPECT_EQ(app->levelIndexPos, 0);
  EXPECT_EQ(app->GetLevelName(), "A_1");
  EXPECT_EQ(app->levelIndices.size(), 3u);
  EXPECT_EQ(FileHex(), "01000000");
}

TEST_F(GameApplicationTest, FailedWriteKeepsTheDigestForTheNextWrite) {
  Start({"L_1", "L_2", "M_1"});
  std::filesystem::remove_all(dir);
  // With a plain file in the directory's place, no path below it can be opened, whatever rights
  // the test runs with.
  std::ofstream(dir.string()) << "a file where the directory was";
  app->NextLevel();
  EXPECT_TRUE(log.Contains(LogLevel::ERROR, "[Exception Catched]SaveData"));
  EXPECT_EQ(app->savedLevelHashes.size(), 1u);
  std::filesystem::remove(dir);
  std::filesystem::create_directories(dir);
  app->NextLevel();
  // Each save writes the whole set from memory, so the digest of L_1 from the failed save arrives
  // together with L_2.
  EXPECT_EQ(FileHex(), std::string("01000200") + MD5_L_2 + MD5_L_1);
  // The file was replaced whole: no temporary file is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(GameApplicationTest, WaitForDataCompletesOnceALevelListExists) {
  world = std::make_unique<engine::TestWorld>();
  app = engine::GameObject::Create("GameApplication")->AddComponent<GameApplication>();
  struct Waiter : engine::Behaviour {
    GameApplication* app = nullptr;
    int doneAtFrame = -1;
    engine::Coroutine Run() {
      co_await app->WaitForData();
      doneAtFrame = engine::Time::frameCount();
    }
  };
  auto* waiter = engine::GameObject::Create("Boot")->AddComponent<Waiter>();
  // Run reads this pointer, so it is set before the coroutine starts.
  waiter->app = app;
  waiter->StartCoroutine(waiter->Run());
  world->Step(3);
  EXPECT_EQ(waiter->doneAtFrame, -1);
  app->GenerateLevelList({"L_1"});
  world->Step();
  // Three frames pass without a list; the wait ends in the fourth, the first one after the list
  // exists.
  EXPECT_EQ(waiter->doneAtFrame, 4);
}

TEST_F(GameApplicationTest, SecondApplicationObjectDestroysItself) {
  Start({"L_1"});
  engine::GameObject* second = engine::GameObject::Create("Another");
  second->AddComponent<GameApplication>();
  // The lookup by name comes after a full frame, by which time the second object is gone.
  world->Step();
  EXPECT_EQ(GameApplication::Instance(), app);
  EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
}

}  // namespace
