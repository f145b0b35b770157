/*
 * Drives the preference store through saving, reloading, deleting and several kinds of bad file.
 * Most tests write with one store and read with another on the same path, so that values have to
 * pass through the disk. Three cases are kept apart: a missing file is a quiet empty store, a
 * corrupt one is moved to a .corrupt name and replaced, and one that can't be read is left as it
 * is and blocks saving. The last test does the same for the shared store, whose place follows the
 * data directory.
 */
#include "TempDir.h"
#include "platform/engine/log/Log.h"
#include "platform/store/AtomicWrite.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "platform/store/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>

using namespace engine::store;
using storetest::TempDir;

TEST(Preferences, ValuesSurviveSaveAndReload) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  {
    PreferenceStore prefs(file);
    prefs.SetInt("BVUID_COUNT", -7);
    prefs.SetInt("MAX", 2147483647);
    prefs.SetFloat("VOLUME", 0.1f);
    // JSON has no number for infinity, so this value checks that the store has its own way to
    // write it.
    prefs.SetFloat("ODD", -INFINITY);
    prefs.SetString("LANGUAGE", "ja");
    prefs.SetString("AUDIO_SETTING", "{\"music\":0.5} \xe3\x81\x82\n");
    prefs.SetInt("KIND", 1);
    // A key holds one kind at a time: the string replaces the int stored just above.
    prefs.SetString("KIND", "now a string");
    prefs.SetString("GONE", "x");
    prefs.DeleteKey("GONE");
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.IsDirty());
  }
  // A second store on the same path sees just what reached the file.
  PreferenceStore prefs(file);
  EXPECT_EQ(prefs.GetInt("BVUID_COUNT"), -7);
  EXPECT_EQ(prefs.GetInt("MAX"), 2147483647);
  EXPECT_EQ(prefs.GetFloat("VOLUME"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("ODD"), -INFINITY);
  EXPECT_EQ(prefs.GetString("LANGUAGE"), "ja");
  EXPECT_EQ(prefs.GetString("AUDIO_SETTING"), "{\"music\":0.5} \xe3\x81\x82\n");
  EXPECT_EQ(prefs.GetString("KIND"), "now a string");
  EXPECT_FALSE(prefs.HasKey("GONE"));
  // Loading alone must not count as a change.
  EXPECT_FALSE(prefs.IsDirty());
}

TEST(Preferences, MissingKeyOrOtherKindGivesTheDefault) {
  TempDir dir;
  PreferenceStore prefs(dir / "prefs.json");
  prefs.SetString("S", "12");
  prefs.SetInt("I", 3);
  // Kinds are not converted: the string 12 read as an int gives the default 5, and the int 3 read
  // as a float gives 1.5.
  EXPECT_EQ(prefs.GetInt("S", 5), 5);
  EXPECT_EQ(prefs.GetFloat("I", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("I", "d"), "d");
  EXPECT_EQ(prefs.GetInt("none", 9), 9);
  EXPECT_EQ(prefs.GetString("none"), "");
  EXPECT_TRUE(prefs.HasKey("I"));
  EXPECT_FALSE(prefs.HasKey("none"));
}

TEST(Preferences, DeleteAllIsPersisted) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  PreferenceStore prefs(file);
  prefs.SetInt("A", 1);
  prefs.SetFloat("B", 2.0f);
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("A"));
  ASSERT_TRUE(prefs.SaveIfDirty());
  // B was on disk after the first Save, so its absence here shows that DeleteAll marked the store
  // as changed and SaveIfDirty wrote the file again.
  EXPECT_FALSE(PreferenceStore(file).HasKey("B"));
}

TEST(Preferences, CorruptFileIsLoggedKeptAsideAndTreatedAsEmpty) {
  // Besides text that is not JSON, these include valid JSON of the wrong shape: no entries, an int
  // given as text, 99999999999 which is too big for an int, and an entry with two kinds. An empty
  // file counts as corrupt too, unlike a missing one.
  const char* contents[] = {
      "",
      "{\"format\":1,\"entries\":{\"A\":{\"int\":1}",  // cut short
      "\x89PNG\r\n\x1a\n",
      "[1,2,3]",
      "{\"format\":1}",
      "{\"format\":1,\"entries\":{\"A\":{\"int\":\"one\"}}}",
      "{\"format\":1,\"entries\":{\"A\":{\"int\":99999999999}}}",
      "{\"format\":1,\"entries\":{\"A\":{\"int\":1,\"string\":\"x\"}}}",
  };
  for (const char* content : contents) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, content));
    engine::CaptureLogSink log;
    PreferenceStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("A")) << content;
    EXPECT_EQ(prefs.GetInt("A", -1), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "corrupt")) << content;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt")) << content;
    // The store stays usable after the bad file is set aside, and the next Save puts a good file
    // in its place.
    prefs.SetInt("A", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("A"), 2);
  }
}

TEST(Preferences, AnUnreadableFileIsNeverWrittenOver) {
  TempDir dir;
  const auto file = dir / "prefs.json";
  {
    PreferenceStore prefs(file);
    prefs.SetString("LANGUAGE", "vi");
    prefs.SetString("BVUID", "P-1");
    ASSERT_TRUE(prefs.Save());
  }
  // Taken before the fault is injected, because afterwards this read would fail too.
  const auto before = engine::store::ReadFileText(file);
  engine::store::InjectReadError(file, EIO);
  engine::CaptureLogSink log;
  PreferenceStore prefs(file);
  EXPECT_FALSE(prefs.HasKey("LANGUAGE"));
  prefs.SetString("LANGUAGE", "en");
  EXPECT_EQ(prefs.GetString("LANGUAGE"), "en");  // the run goes on in memory
  // The store never saw the old entries, so writing now would lose BVUID and put en over vi. Both
  // ways of saving must refuse.
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.SaveIfDirty());
  // The fault has to go first, or the comparison would look at a failed read instead of the file.
  engine::store::InjectReadError(file, 0);
  EXPECT_EQ(engine::store::ReadFileText(file), before);
  // A read error says nothing about the contents, so the file must not be treated as corrupt.
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt"));
  // Said once, however often the run tries to save.
  const auto lines = log.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) { return l.text.find("are not saved") != std::string::npos; }),
            1);
  EXPECT_EQ(PreferenceStore(file).GetString("BVUID"), "P-1");
}

TEST(Preferences, SomethingElseInThePlaceOfTheFileIsKeptAside) {
  for (const std::string kind : {"fifo", "/dev/zero", "huge"}) {
    SCOPED_TRACE(kind);
    TempDir dir;
    const auto file = dir / "prefs.json";
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    }
    if (kind == "/dev/zero") std::filesystem::create_symlink("/dev/zero", file);
    if (kind == "huge") std::ofstream(file) << std::string(5 << 20, ' ');
    engine::CaptureLogSink log;
    PreferenceStore prefs(file);
    // No key has been asked for yet, so the constructor itself must do the loading and the
    // logging.
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "corrupt"));
    // Looks at the entry itself without following it, so a link set aside counts as the link and
    // not as the device behind it.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "prefs.json.corrupt")));
    prefs.SetInt("A", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("A"), 2);
  }
}

TEST(Preferences, MissingFileIsAnEmptyStoreWithoutComplaint) {
  TempDir dir;
  engine::CaptureLogSink log;
  PreferenceStore prefs(dir / "prefs.json");
  EXPECT_FALSE(prefs.HasKey("A"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Preferences, SharedStoreLivesInTheDataDirectory) {
  TempDir dir;
  SetDataDirectory(dir / "data");
  // The shared store must be reopened after the directory changes in order to use the new place.
  PreferenceStore::ReopenShared();
  PreferenceStore::Shared().SetString("CFGID", "abc");
  ASSERT_TRUE(PreferenceStore::Shared().Save());
  EXPECT_EQ(PreferenceStore::Shared().File(), dir / "data" / "prefs.json");
  // Drops the store in memory, so the value below has to come from the saved file.
  PreferenceStore::ReopenShared();
  EXPECT_EQ(PreferenceStore::Shared().GetString("CFGID"), "abc");
  PreferenceStore::ReopenShared();
  SetDataDirectory({});
}
