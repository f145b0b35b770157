/*
 * Creates the cloud save, message and account services and joins them through event channels, so
 * that none of them calls another directly. Account events lead to the cloud save and the inbox, a
 * data conflict opens ConflictView, and push notifications go to both the inbox and the banner.
 * Channels are assigned before their listeners are registered, and the account manager is
 * activated only after that.
 */
#include "app/boot/SocialSetup.h"

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/app/Application.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/UiBuilder.h"
#include "services/cloudsave/SyncDataManager.h"
#include "services/messages/Messenger.h"
#include "services/push/FireBaseMgr.h"
#include "social/account/FBManager.h"
#include "social/gifting/UIMessageNotify.h"
#include "ui/stack/UIManager.h"
#include "ui/views/social/ConflictView.h"
#include "ui/views/social/LoginDialogPresenter.h"
#include "ui/views/social/SocialTemplates.h"

namespace Brivolt {
namespace {

constexpr int BANNER_ORDER = 850;

// A channel receiver that runs an action; kept for the process, as the channels it hears.
template <class... Payload>
class ActionReceiver final : public IEventReceiver<Payload...> {
 public:
  // The action is called unchecked on each raise, so it must not be empty.
  explicit ActionReceiver(std::function<void(const Payload&...)> a) : action(std::move(a)) {}
  void OnEventRaised(const Payload&... value) override { action(value...); }

 private:
  std::function<void(const Payload&...)> action;
};

// Registers an action on a channel for the rest of the process. The channel gets a raw pointer,
// which is why the receivers are held by unique_ptr: the vector may move its elements as it grows,
// but the receivers stay where they are. Since they are not removed again, actions should look
// services up when raised rather than capture pointers to them. Callers wrap their lambdas in
// std::function because the payload types cannot be deduced from a bare lambda.
template <class Channel, class... Payload>
void Listen(const std::shared_ptr<Channel>& channel, std::function<void(const Payload&...)> action) {
  static std::vector<std::unique_ptr<ActionReceiver<Payload...>>> kept;
  kept.push_back(std::make_unique<ActionReceiver<Payload...>>(std::move(action)));
  channel->RegisterListener(kept.back().get());
}

}  // namespace

void BuildSocialServices(FireBaseMgr* push, const GameInfo& gameInfo) {
  auto save = std::make_shared<SaveGameData>();
  // Loaded before it is shared, so the sync manager starts from the local progress rather than a
  // blank record.
  save->LoadLocal();
  SyncDataManager* sync = engine::GameObject::Create("SyncDataManager")->AddComponent<SyncDataManager>();
  sync->saveGameData = save;
  sync->gameInfo = gameInfo;
  sync->DataConflictEvent = std::make_shared<BasicEvent>();
  // The account manager is created further down, so it is looked up at each call. Until it exists
  // the answers are no token and an empty user id.
  sync->HasAccessToken = [] {
    FBManager* fb = FBManager::Instance();
    return fb && fb->HasAccessToken();
  };
  sync->GetUserID = [] {
    FBManager* fb = FBManager::Instance();
    return fb ? fb->GetUserID() : std::string();
  };
  Listen<BasicEvent>(sync->DataConflictEvent, std::function<void()>([] {
                       if (UIManager* ui = UIManager::Instance()) ui->PushView(ConflictView::PATH, UILayer::OVERLAY);
                     }));

  Messenger* messenger = engine::GameObject::Create("Messenger")->AddComponent<Messenger>();
  messenger->gameInfo = gameInfo;
  messenger->GiftCountChangeEvent = std::make_shared<IntEvent>();

  FBManager* fb = engine::GameObject::Create("FBManager")->AddComponent<FBManager>();
  fb->LoginSuccessEvent = std::make_shared<BasicEvent>();
  fb->LogoutSuccessEvent = std::make_shared<BasicEvent>();
  fb->SynchronizeDataEvent = std::make_shared<BasicEvent>();
  fb->FriendsInvitedResponseEvent = std::make_shared<StringEvent>();
  // Login first, then the cloud copy once the own profile has arrived; a new account's inbox is its own.
  Listen<BasicEvent>(fb->LoginSuccessEvent, std::function<void()>([] {
                       if (SyncDataManager* s = SyncDataManager::Instance()) s->OnFacebookLogin();
                       if (Messenger* m = Messenger::Instance()) m->ForceRefreshGifts();
                     }));
  // Logging out touches the inbox only; no cloud synchronization is started from here.
  Listen<BasicEvent>(fb->LogoutSuccessEvent, std::function<void()>([] {
                       if (Messenger* m = Messenger::Instance()) m->ForceRefreshGifts();
                     }));
  Listen<BasicEvent>(fb->SynchronizeDataEvent, std::function<void()>([] {
                       if (SyncDataManager* s = SyncDataManager::Instance()) s->OnSynchronizationData();
                     }));

  // Incoming notifications: the banner shows them, the messages count the gifts among them.
  if (push) {
    // An existing channel is kept, because replacing it would cut off whoever already listens to
    // it.
    if (!push->MessageNotifyEvent) push->MessageNotifyEvent = std::make_shared<StringEvent>();
    Listen<StringEvent, std::string>(push->MessageNotifyEvent, std::function<void(const std::string&)>(
                                                                   [](const std::string& text) {
                                                                     if (Messenger* m = Messenger::Instance())
                                                                       m->OnMessageNotify(text);
                                                                   }));
    engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("NotifyCanvas", BANNER_ORDER);
    // The banner is made as a child of this canvas, so keeping the canvas across scene loads keeps
    // the banner too.
    engine::Object::DontDestroyOnLoad(canvas->gameObject);
    if (engine::GameObject* banner = engine::Templates::Instantiate(MESSAGE_NOTIFY_TEMPLATE, canvas->transform))
      if (auto* notify = banner->GetComponent<UIMessageNotify>()) notify->ListenTo(push->MessageNotifyEvent);
  }

  if (engine::Application::runMode() != engine::RunMode::HEADLESS) LoginDialogPresenter::Create();
  // Stays last: by now the account channels are assigned and have their listeners, so an event
  // raised from here on is heard.
  fb->FBAppActive();
}

}  // namespace Brivolt
