// Gift messages against the test publisher service: the request bodies, the inbox and its count,
// every failure ending with one callback and the in-flight mark cleared, and a second fetch while
// one runs.
#include <gtest/gtest.h>

#include "tests/social/SocialFixture.h"

namespace {

using socialtest::SocialEndpoints;
using socialtest::SocialTest;
using testsupport::HttpReply;
using testsupport::RouteFault;

// Adds helpers that run a fetch or a send to its end, so tests can check requests and results
// without waiting themselves.
class MessengerTest : public SocialTest {
 protected:
  // Runs one FetchGifts to its end; the results of its callback, in call order.
  std::vector<bool> Fetch(const std::string& facebookId = "1") {
    // A vector instead of a flag shows how often the callback ran: {true} means exactly one call.
    // The callback writes into this local, so the wait has to come before the return, and the
    // extra frame catches a late second call.
    std::vector<bool> results;
    messenger->FetchGifts(facebookId, [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(FrameUntil([&] { return !messenger->IsFetchingMessages(); }, 600));
    Frame();
    return results;
  }

  // Sending has no callback here, so this waits until the service has recorded one more SEND
  // request than before: 1 > 0 for the first mail, 2 > 1 for the second. Mail is thereby filed in
  // call order and gets the ids m1, m2 and so on.
  void Mail(const std::string& from, const std::string& to) {
    messenger->SendMessage(from, to, "x sent you a gift! Check it out!", "1 heart", Brivolt::Messenger::GIFT);
    ASSERT_TRUE(FrameUntil([&] { return service.Requests(SocialEndpoints::SEND).size() > sends; }));
    ++sends;
    Frame();
  }
  // SEND requests that Mail has already waited for. It has to stay in step with the service's own
  // record, so a direct SendMessage before a Mail call would end that wait early.
  std::size_t sends = 0;
};

TEST_F(MessengerTest, RequestBodiesCarryTheirMembersInOrderWithTheToken) {
  // This mail becomes m1, the id marked read below.
  Mail("1", "2");
  Fetch("2");
  messenger->MarkRead("m1");
  ASSERT_TRUE(FrameUntil([&] { return !service.Requests(SocialEndpoints::MARK).empty(); }));
  struct Case {
    const char* path;
    std::vector<std::string> members;
  };
  const Case cases[] = {
      {SocialEndpoints::SEND, {"bundleId", "fromFacebookId", "toFacebookId", "message", "messageType", "text"}},
      {SocialEndpoints::MESSAGES, {"bundleId", "facebookId", "messageType"}},
      {SocialEndpoints::MARK, {"bundleId", "messageId"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto requests = service.Requests(c.path);
    ASSERT_EQ(requests.size(), 1u);
    // The order is taken from the body as sent, because nlohmann::json sorts object members by key
    // and would hide it.
    EXPECT_EQ(MemberOrder(requests[0].body), c.members);
    // The value is the one SocialFixture stores under brivoltToken_android.
    EXPECT_EQ(requests[0].Header("Brivolt-Token"), "android-token-1");
  }
  const auto sent = nlohmann::json::parse(service.Requests(SocialEndpoints::SEND)[0].body);
  EXPECT_EQ(sent["message"], "1 heart");
  EXPECT_EQ(sent["messageType"], "gift");
  EXPECT_EQ(nlohmann::json::parse(service.Requests(SocialEndpoints::MESSAGES)[0].body)["messageType"], "gift");
}

TEST_F(MessengerTest, GiftsSentAreReceivedCountedAndCollected) {
  Mail("1", "2");
  Mail("3", "2");
  Mail("2", "1");  // someone else's
  std::vector<int> counts;
  // Keeps each raised count in order, which shows repeats that a look at GiftCount() would miss.
  struct Recorder : Brivolt::IEventReceiver<int> {
    explicit Recorder(std::vector<int>& c) : out(c) {}
    void OnEventRaised(const int& v) override { out.push_back(v); }
    std::vector<int>& out;
  } recorder(counts);
  messenger->GiftCountChangeEvent->RegisterListener(&recorder);

  EXPECT_EQ(Fetch("2"), std::vector<bool>{true});
  EXPECT_EQ(messenger->GiftCount(), 2);
  std::vector<std::string> senders;
  messenger->ForEachGift([&](const Brivolt::MessageInfo& m) { senders.push_back(m.fromFacebookId); });
  EXPECT_EQ(senders, (std::vector<std::string>{"1", "3"}));
  ASSERT_TRUE(messenger->Find("m1"));
  // The service sends this as a string of digits. The value is far beyond 32 bits, so it needs a
  // 64-bit field.
  EXPECT_EQ(messenger->Find("m1")->expiredAt, 1767225600000);  // digits in a string

  // Collected: the count drops at once, the entry stays listed until the next look fetches.
  messenger->MarkRead("m1");
  ASSERT_TRUE(FrameUntil([&] { return messenger->GiftCount() == 1; }));
  EXPECT_EQ(messenger->InboxSize(), 2u);
  // MarkRead makes the inbox out of date, which is why the next Fetch asks the service again.
  EXPECT_FALSE(messenger->AreMessagesFetched());
  EXPECT_EQ(Fetch("2"), std::vector<bool>{true});
  EXPECT_EQ(service.Requests(SocialEndpoints::MESSAGES).size(), 2u);
  EXPECT_EQ(messenger->InboxSize(), 1u);
  // The 2 comes from the first fetch, the first 1 from collecting m1 and the second 1 from the
  // fetch after it: a fetch raises the event even when the count stays the same.
  EXPECT_EQ(counts, (std::vector<int>{2, 1, 1}));
  // The recorder is a local while the event belongs to the fixture's messenger, so it has to be
  // unregistered before it goes out of scope.
  messenger->GiftCountChangeEvent->UnregisterListener(&recorder);

  // A current inbox answers true without asking the service.
  EXPECT_EQ(Fetch("2"), std::vector<bool>{true});
  EXPECT_EQ(service.Requests(SocialEndpoints::MESSAGES).size(), 2u);
}

TEST_F(MessengerTest, RepliesWithRepeatsOrOddEntriesKeepEachMessageOnce) {
  const std::string entry = R"({"messageId":"a","fromFacebookId":"2","message":"1 heart","messageType":"gift",)"
                            R"("expiredAt":5,"messageState":"unread"})";
  endpoints->SetReply(SocialEndpoints::MESSAGES,
                      {200, "[" + entry + "," + entry + R"(,7,{"fromFacebookId":"3"},{"messageId":"b"}])"});
  EXPECT_EQ(Fetch(), std::vector<bool>{true});
  EXPECT_EQ(messenger->GiftCount(), 2);  // "a" once, "b" with defaults; the number and the id-less entry skipped
  ASSERT_TRUE(messenger->Find("a"));
  // Here expiredAt is a plain number, where the service's normal reply holds a string; both forms
  // are read.
  EXPECT_EQ(messenger->Find("a")->expiredAt, 5);
  ASSERT_TRUE(messenger->Find("b"));
  // A missing sender becomes an empty string, and the entry still counts as a gift although it
  // names no messageType.
  EXPECT_EQ(messenger->Find("b")->fromFacebookId, "");
}

TEST_F(MessengerTest, EveryFailureEndsWithOneFalseAndTheInboxKept) {
  // One gift is fetched beforehand, so a failure that emptied the inbox would show as 0 instead of
  // 1.
  Mail("3", "1");
  ASSERT_EQ(Fetch(), std::vector<bool>{true});
  ASSERT_EQ(messenger->GiftCount(), 1);
  // A case sets either a canned reply or a route fault; nullopt leaves the normal answer of the
  // path in place.
  struct Case {
    const char* name;
    std::optional<HttpReply> reply;
    testsupport::RouteBehaviour fault;
  };
  // The 202 case shows that another success status is not enough, and the reply with "messages"
  // that the list must be the top-level value. The 2000 ms stall outlasts the short requestTimeout
  // set in the fixture.
  const Case cases[] = {
      {"server error", HttpReply{500, "{}"}, {}},
      {"not found", HttpReply{404, ""}, {}},
      {"accepted, not OK", HttpReply{202, "[]"}, {}},
      {"not JSON", std::nullopt, {RouteFault::MALFORMED_BODY, 0, {}, "[{\"messageId\": \"cut"}},
      {"JSON but no list", HttpReply{200, R"({"messages":[]})"}, {}},
      {"stall past the time-out", std::nullopt, {RouteFault::STALL, 0, std::chrono::milliseconds(2000)}},
      {"dropped connection", std::nullopt, {RouteFault::DROP_CONNECTION}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A current inbox would answer true without a request, and the case's fault would never be
    // met.
    messenger->ForceRefreshGifts();
    if (c.reply) endpoints->SetReply(SocialEndpoints::MESSAGES, *c.reply);
    if (c.fault.fault != RouteFault::NONE) service.SetFault("POST", SocialEndpoints::MESSAGES, c.fault);
    EXPECT_EQ(Fetch(), std::vector<bool>{false});
    EXPECT_FALSE(messenger->IsFetchingMessages());
    EXPECT_EQ(messenger->GiftCount(), 1);
    EXPECT_EQ(messenger->InboxSize(), 1u);
    // Reply and fault are both cleared, whichever was used, so nothing carries over into the next
    // case.
    endpoints->ClearReply(SocialEndpoints::MESSAGES);
    service.ClearFault("POST", SocialEndpoints::MESSAGES);
  }
  EXPECT_TRUE(log.Contains("[FetchingMessages] Error"));
}

TEST_F(MessengerTest, ASecondFetchWhileOneRunsHearsItsResult) {
  Mail("3", "1");
  // The 200 ms stall keeps the first request under way while the second call is made, yet ends
  // before the request times out.
  service.SetFault("POST", SocialEndpoints::MESSAGES, {RouteFault::STALL, 0, std::chrono::milliseconds(200)});
  std::vector<std::string> calls;
  messenger->FetchGifts("1", [&](bool ok) { calls.push_back(std::string("first ") + (ok ? "true" : "false")); });
  messenger->FetchGifts("1", [&](bool ok) { calls.push_back(std::string("second ") + (ok ? "true" : "false")); });
  // Neither callback runs inside FetchGifts itself; both wait for the reply.
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(FrameUntil([&] { return !messenger->IsFetchingMessages(); }));
  Frame(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first true", "second true"}));
  // One request serves both callers, and they hear the result in the order they asked.
  EXPECT_EQ(service.Requests(SocialEndpoints::MESSAGES).size(), 1u);
}

TEST_F(MessengerTest, NotificationsThatMentionAGiftRaiseTheCount) {
  ASSERT_EQ(Fetch(), std::vector<bool>{true});
  struct Case {
    const char* text;
    int count;
  };
  // The counts are running totals from 0: "GIFT" in capitals raises it to 1, the text without the
  // word leaves it at 1, and "gift" makes it 2.
  const Case cases[] = {{"Bob sent you a GIFT! Check it out!", 1}, {"New levels are here", 1}, {"gift", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    messenger->OnMessageNotify(c.text);
    EXPECT_EQ(messenger->GiftCount(), c.count);
  }
  EXPECT_FALSE(messenger->AreMessagesFetched());  // the next look fetches again
}

TEST_F(MessengerTest, SendAndMarkFailuresAreLoggedAndChangeNothing) {
  // Makes the inbox current first, so the last check can show that a failed mark, unlike a
  // successful one, leaves it current.
  ASSERT_EQ(Fetch(), std::vector<bool>{true});
  service.SetFault("POST", SocialEndpoints::MARK, {RouteFault::DROP_CONNECTION});
  service.SetFault("POST", SocialEndpoints::SEND, {RouteFault::DROP_CONNECTION});
  messenger->MarkRead("m9");
  messenger->SendMessage("1", "2", "t", "1 heart", "gift");
  // No callback reports these failures here, so the test runs some frames and reads the log.
  Frame(5);
  EXPECT_TRUE(log.Contains("[MarkReadMessage] Error"));
  EXPECT_TRUE(log.Contains("[SendingMessage] Error"));
  EXPECT_EQ(messenger->GiftCount(), 0);
  EXPECT_TRUE(messenger->AreMessagesFetched());
}

}  // namespace
