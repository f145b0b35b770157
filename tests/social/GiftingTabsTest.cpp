// The gifting tabs with their real row templates: rows reused between refreshes, one gift per
// friend per refresh, the inbox rows of known senders only, collecting, the empty and logged-out
// panels, the notification banner and the conflict dialog's two records.
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"
#include "social/gifting/GiftingTab.h"
#include "social/gifting/GiftsInboxTab.h"
#include "social/gifting/UIMessageNotify.h"
#include "tests/social/SocialFixture.h"
#include "ui/views/social/ConflictView.h"
#include "ui/views/social/SocialTemplates.h"
#include "ui/views/social/SocialView.h"

namespace {

using Brivolt::GiftFriendItem;
using socialtest::SocialEndpoints;

// Adds a canvas and the social row templates to the logged-out services of SocialTest. A test
// builds its tab with MakeTab, sets the template and panel fields while the tab is still inactive,
// and then activates it.
class GiftingTabsTest : public socialtest::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    RegisterSocialTemplates();
    canvas = engine::UiBuilder::CreateCanvas("Canvas", 0);
  }

  // A tab object with its content and its side panel, made inactive so the test shows it.
  template <class Tab>
  Tab* MakeTab(const char* name, engine::GameObject*& side) {
    // The side panel comes back through the reference parameter, because its role differs per tab:
    // the login hint for GiftingTab, the empty panel for GiftsInboxTab.
    engine::RectTransform* root = engine::UiBuilder::CreateRect(name, canvas->transform);
    root->gameObject->SetActive(false);
    Tab* tab = root->gameObject->AddComponent<Tab>();
    tab->Content = engine::UiBuilder::CreateRect("Content", root->transform)->transform;
    side = engine::UiBuilder::CreateRect("Side", root->transform)->gameObject;
    return tab;
  }

  // Lists names in pool order and skips null handles and inactive rows. A reused row that is
  // currently hidden therefore counts in Items().size() but not here.
  static std::vector<std::string> Shown(const Brivolt::GiftRowPool& pool) {
    std::vector<std::string> names;
    for (const auto& row : pool.Items())
      if (GiftFriendItem* item = row.Get(); item && item->gameObject->activeSelf())
        names.push_back(item->PlayerName.Get()->text);
    return names;
  }

  // The itemID is the friend's id in the friends tab ("3") but the message id in the inbox ("m1").
  // Inactive rows are passed over, so a hidden pooled row is not returned whatever id it carries.
  // Gives nullptr when nothing matches.
  static GiftFriendItem* Row(const Brivolt::GiftRowPool& pool, const std::string& itemID) {
    for (const auto& row : pool.Items())
      if (GiftFriendItem* item = row.Get(); item && item->itemID == itemID && item->gameObject->activeSelf())
        return item;
    return nullptr;
  }

  // Invokes the click handler directly, with no pointer input, so it would also run for a button
  // that is hidden.
  static void Press(GiftFriendItem* row) { row->button.Get()->GetComponent<engine::Button>()->onClick.Invoke(); }

  // Switching off first gives a fresh activation even when the tab is already active; the frames
  // after it let the content fill in.
  void Show(engine::GameObject* tab) {
    tab->SetActive(false);
    tab->SetActive(true);
    Frame(4);
  }

  engine::Canvas* canvas = nullptr;
};

TEST_F(GiftingTabsTest, TheFriendsTabReusesItsRowsAndSendsOneGiftPerFriendPerRefresh) {
  engine::GameObject* notLogin = nullptr;
  auto* tab = MakeTab<Brivolt::GiftingTab>("Gifting", notLogin);
  tab->rowTemplate = SocialView::FRIEND_ROW;
  tab->NotLoginContent = notLogin;
  tab->gameObject->SetActive(true);
  Frame(2);
  EXPECT_TRUE(notLogin->activeSelf());
  // Logged out, the tab creates no rows at all, rather than hidden ones.
  EXPECT_TRUE(tab->Pool().Items().empty());

  LogIn("1");
  Show(tab->gameObject);
  EXPECT_FALSE(notLogin->activeSelf());
  // The profile lists Alice's friends as 2, 3, 4, 3, 5. Carmen's second entry is dropped, which
  // leaves four names in the order of first appearance.
  EXPECT_EQ(Shown(tab->Pool()), (std::vector<std::string>{"Bob", "Carmen", "Duc", "Emi"}));
  tab->RefreshList();
  Frame(2);
  tab->RefreshList();
  Frame(2);
  // Two more refreshes leave the pool at 4 rows; adding new rows instead of reusing them would
  // have made at least 12.
  EXPECT_EQ(tab->Pool().Items().size(), 4u);
  EXPECT_EQ(Shown(tab->Pool()).size(), 4u);
  for (const auto& row : tab->Pool().Items()) {
    const auto& sprite = row.Get()->Avatar.Get()->sprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, fb->GetFriend(row.Get()->itemID)->Avatar());  // the friend's own picture
  }

  GiftFriendItem* carmen = Row(tab->Pool(), "3");
  ASSERT_TRUE(carmen);
  Press(carmen);
  // Checked before a frame has run: the button goes away with the press itself, not when the
  // service answers.
  EXPECT_FALSE(carmen->IsButtonShown());
  ASSERT_TRUE(FrameUntil([&] { return !endpoints->Mailbox().empty(); }));
  const auto mail = endpoints->Mailbox();
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0].from, "1");
  EXPECT_EQ(mail[0].to, "3");
  // "message" is the gift itself, while "text" is the sentence for the receiver, built with the
  // sender's name.
  EXPECT_EQ(mail[0].message, "1 heart");
  EXPECT_EQ(mail[0].type, "gift");
  EXPECT_EQ(mail[0].text, "Alice sent you a gift! Check it out!");
  Frame(3);
  EXPECT_FALSE(carmen->IsButtonShown());  // until the next refresh
  tab->RefreshList();
  Frame(2);
  // Row is called again instead of using carmen, since a refresh may hand the pooled rows out
  // differently.
  EXPECT_TRUE(Row(tab->Pool(), "3")->IsButtonShown());
}

TEST_F(GiftingTabsTest, TheInboxShowsKnownSendersAndCollectsTheirGifts) {
  // Bob and Duc are Alice's friends; "9" is nobody she knows.
  for (const char* from : {"2", "9", "4"}) {
    // The service numbers mail by arrival, so Bob's gift becomes m1, the stranger's m2 and Duc's
    // m3. The lookup of "m1" below depends on this order.
    messenger->SendMessage(from, "1", "x", "1 heart", "gift");
    Frame();
  }
  ASSERT_TRUE(FrameUntil([&] { return endpoints->Mailbox().size() == 3; }));
  LogIn("1");
  // Called for its effect, not its result: it waits until the friend list has loaded, and the
  // inbox needs that list to tell known senders from strangers.
  FriendIds();
  engine::GameObject* empty = nullptr;
  auto* tab = MakeTab<Brivolt::GiftsInboxTab>("Inbox", empty);
  tab->InboxItemPref = SocialView::INBOX_ROW;
  tab->EmptyObject = empty;
  tab->gameObject->SetActive(true);
  ASSERT_TRUE(FrameUntil([&] { return messenger->AreMessagesFetched(); }));
  Frame(2);
  EXPECT_FALSE(empty->activeSelf());
  // The count covers all three messages, the stranger's included, although two rows are shown.
  EXPECT_EQ(messenger->GiftCount(), 3);
  EXPECT_EQ(Shown(tab->Pool()), (std::vector<std::string>{"Bob", "Duc"}));  // the stranger's gift left out

  GiftFriendItem* bob = Row(tab->Pool(), "m1");
  ASSERT_TRUE(bob);
  Press(bob);
  // The row hides on the press, while the count drops only after frames have run for the mark
  // request.
  EXPECT_FALSE(bob->gameObject->activeSelf());
  ASSERT_TRUE(FrameUntil([&] { return messenger->GiftCount() == 2; }));
  EXPECT_TRUE(endpoints->Mailbox()[0].read);
  // Collecting leaves the inbox out of date, so showing the tab again fetches a list without Bob's
  // gift.
  Show(tab->gameObject);
  ASSERT_TRUE(FrameUntil([&] { return messenger->AreMessagesFetched(); }));
  Frame(2);
  EXPECT_EQ(Shown(tab->Pool()), (std::vector<std::string>{"Duc"}));
  // One row is shown but two remain in the pool: the spare one is kept hidden for later use.
  EXPECT_EQ(tab->Pool().Items().size(), 2u);
}

TEST_F(GiftingTabsTest, AnEmptyOrFailedInboxShowsTheEmptyPanel) {
  struct Case {
    const char* name;
    testsupport::HttpReply reply;
  };
  const Case cases[] = {{"nothing came", {200, "[]"}}, {"the fetch failed", {500, ""}}};
  LogIn("1");
  engine::GameObject* empty = nullptr;
  auto* tab = MakeTab<Brivolt::GiftsInboxTab>("Inbox", empty);
  tab->InboxItemPref = SocialView::INBOX_ROW;
  tab->EmptyObject = empty;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    endpoints->SetReply(SocialEndpoints::MESSAGES, c.reply);
    // Without this the second case could be answered from the inbox fetched in the first, and the
    // 500 reply would never be requested.
    messenger->ForceRefreshGifts();
    // Hides the panel left over from the previous case, so a pass means that this case showed it.
    empty->SetActive(false);
    Show(tab->gameObject);
    ASSERT_TRUE(FrameUntil([&] { return !messenger->IsFetchingMessages(); }));
    Frame(2);
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_TRUE(Shown(tab->Pool()).empty());
  }
}

TEST_F(GiftingTabsTest, TheBannerShowsTheNotificationText) {
  engine::GameObject* banner = engine::Templates::Instantiate(MESSAGE_NOTIFY_TEMPLATE, canvas->transform);
  ASSERT_TRUE(banner);
  auto* notify = banner->GetComponent<Brivolt::UIMessageNotify>();
  auto channel = std::make_shared<Brivolt::StringEvent>();
  notify->ListenTo(channel);
  Frame(2);
  // The component sits on the template's root, and the strip below it is what appears and
  // disappears.
  engine::GameObject* strip = banner->transform->Find("Banner")->gameObject;
  EXPECT_FALSE(strip->activeSelf());
  channel->Raise("Bob sent you a gift! Check it out!");
  Frame(5);
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_EQ(notify->content.Get()->text, "Bob sent you a gift! Check it out!");
  FrameSeconds(4.0);
  EXPECT_FALSE(strip->activeSelf());  // gone again after a few seconds
}

TEST_F(GiftingTabsTest, TheConflictDialogShowsBothRecordsAndEndsWithTheChoice) {
  // The local record holds 5 and the online one 40, so neither can stand in for the other and a
  // choice is needed.
  save->AddCurrency(5);
  endpoints->SetSaved("1", R"({"Currency":40})");
  LogIn("1");
  sync->OnSynchronizationData();
  // Both conditions matter: the conflict must be found and the contact with the server over before
  // the dialog is opened.
  ASSERT_TRUE(FrameUntil([&] { return sync->IsConflictData() && !sync->IsContactingServer(); }));
  engine::GameObject* dialog = engine::Templates::Instantiate(ConflictView::PATH, canvas->transform);
  auto* view = dialog->GetComponent<ConflictView>();
  view->OnLoaded();
  EXPECT_EQ(view->localCurrency.Get()->text, "5");
  EXPECT_EQ(view->onlineCurrency.Get()->text, "40");
  view->OnKeepOnline();
  view->OnKeepLocal();  // the first choice stands
  // Keeping the online record replaces the local 5 with 40, and the later OnKeepLocal does not
  // bring the 5 back.
  EXPECT_EQ(save->Currency(), 40);
  EXPECT_FALSE(sync->IsWaitingForSyncData());
  // Gives a save request time to reach the service, so that the empty list below means none was
  // sent.
  Frame(3);
  EXPECT_TRUE(service.Requests(SocialEndpoints::SAVE).empty());
}

}  // namespace
