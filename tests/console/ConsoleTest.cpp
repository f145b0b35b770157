// The console's registry, command lines and log buffer, headless.
#include <gtest/gtest.h>

#include "platform/console/Console.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"

namespace {

using engine::Console;
using engine::ConsoleEntryType;

class ConsoleTest : public testing::Test {
 protected:
  // Create is given no world here; tw is built with the fixture and stays alive for the whole test
  // body.
  Console* Make() { return engine::GameObject::Create("Terminal")->AddComponent<Console>(); }
  engine::TestWorld tw;
};

TEST_F(ConsoleTest, SplitsLinesOnBlanksAndKeepsQuotedWordsWhole) {
  // Blanks alone make no word, but a pair of quotes makes one even with nothing between them. A
  // quote left open takes the rest of the line as its word.
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"goto CleanToilet_2 5", {"goto", "CleanToilet_2", "5"}},
      {"  next\t", {"next"}},
      {"say \"two words\" x", {"say", "two words", "x"}},
      {"say \"\"", {"say", ""}},
      {"say \"open", {"say", "open"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Console::SplitLine(c.line), c.words) << c.line;
}

TEST_F(ConsoleTest, RunsACommandWithinItsArgumentRangeAndRefusesEverythingElse) {
  Console* c = Make();
  std::vector<std::vector<std::string>> ran;
  // The range counts arguments without the command name, and the callback gets them without it
  // too: "goto A 3" passes A and 3, which is the upper limit of 2.
  ASSERT_TRUE(c->AddCommand(
      "goto", [&](const auto& a) { ran.push_back(a); }, 1, 2, "Go to level"));
  struct Case {
    const char* line;
    bool runs;
    const char* error;  // part of the error line when it does not run
  } cases[] = {
      {"goto A", true, ""},           {"goto A 3", true, ""},         {"goto", false, "1 to 2"},
      {"goto A 3 4", false, "not 3"}, {"nosuch 1", false, "Unknown"}, {"GOTO A", false, "Unknown"},
  };
  for (const Case& k : cases) {
    // Emptied for each case, so the first entry is the echo of this line and the last one its
    // result.
    c->Clear();
    EXPECT_EQ(c->EnterCommand(k.line), k.runs) << k.line;
    ASSERT_FALSE(c->Entries().empty());
    EXPECT_EQ(c->Entries().front().type, ConsoleEntryType::INPUT);  // every line is echoed first
    if (!k.runs) {
      EXPECT_EQ(c->Entries().back().type, ConsoleEntryType::ERROR) << k.line;
      EXPECT_NE(c->Entries().back().text.find(k.error), std::string::npos) << c->Entries().back().text;
    }
  }
  // Exactly the two accepted lines reached the callback; a refused one is stopped before it.
  EXPECT_EQ(ran, (std::vector<std::vector<std::string>>{{"A"}, {"A", "3"}}));
}

TEST_F(ConsoleTest, RegistryRefusesBadNamesRangesAndRepeats) {
  Console* c = Make();
  auto nop = [](const auto&) {};
  EXPECT_TRUE(c->AddCommand("whoami", nop, 0, 0, ""));
  EXPECT_FALSE(c->AddCommand("whoami", nop, 0, 0, ""));
  EXPECT_FALSE(c->AddCommand("", nop, 0, 0, ""));
  // SplitLine breaks an unquoted line at the blank, so typing this name plainly would look for a
  // command called "two".
  EXPECT_FALSE(c->AddCommand("two words", nop, 0, 0, ""));
  EXPECT_FALSE(c->AddCommand("range", nop, 2, 1, ""));
  EXPECT_FALSE(c->AddCommand("none", nullptr, 0, 0, ""));
  // "help" comes with the console and lists what is registered.
  c->Clear();
  EXPECT_TRUE(c->EnterCommand("help"));
  // The line is the name, a colon with a blank, and the description, which is empty here. As it is
  // the last entry, no refused name is listed after it.
  EXPECT_EQ(c->Entries().back().text, "whoami: ");
}

TEST_F(ConsoleTest, BufferHistoryAndChangeListeners) {
  Console* c = Make();
  // Logs 0 to MAX_ENTRIES + 19, which is 20 more than fit, so 0 to 19 are dropped and "20" is the
  // oldest left.
  for (std::size_t i = 0; i < Console::MAX_ENTRIES + 20; ++i) c->Log(ConsoleEntryType::MESSAGE, std::to_string(i));
  EXPECT_EQ(c->Entries().size(), Console::MAX_ENTRIES);
  EXPECT_EQ(c->Entries().front().text, "20");  // the oldest go first

  c->EnterCommand("help");
  c->EnterCommand("help");
  // There is no command "x", yet the line is kept: the history holds what was entered, not what
  // ran.
  c->EnterCommand("x");
  EXPECT_EQ(c->History(), (std::vector<std::string>{"help", "x"}));  // no immediate repeats

  // A listener that unsubscribes another during a change: the other is not called for it.
  int a = 0, b = 0;
  int tokenB = 0;
  // tokenB is captured by reference, so the listener sees the value assigned after this call. On
  // the first entry it removes the other listener before that one's turn; on the second it passes
  // a token that is already gone, which has to do no harm.
  c->Subscribe([&] {
    ++a;
    c->Unsubscribe(tokenB);
  });
  tokenB = c->Subscribe([&] { ++b; });
  c->Log(ConsoleEntryType::WARNING, "w");
  c->Log(ConsoleEntryType::WARNING, "w");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);

  EXPECT_EQ(c->ColorOf(ConsoleEntryType::EXCEPTION), c->errorColor);
  EXPECT_EQ(c->ColorOf(ConsoleEntryType::ASSERT), c->errorColor);
  EXPECT_EQ(c->ColorOf(ConsoleEntryType::SHELL_MESSAGE), c->shellColor);
  EXPECT_EQ(c->ColorOf(ConsoleEntryType::INPUT), c->inputColor);
}

}  // namespace
