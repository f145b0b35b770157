#pragma once
// Draws the social network's dialogs over everything when there is a screen: the permission
// dialog (who is logging in, what the game asks to read, continue or cancel) and the invite dialog
// (the message and the friends it goes to, send or cancel), which answer the network's stand-in.
#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/sdk/social/FacebookSdk.h"

class LoginDialogPresenter : public engine::Behaviour, public Brivolt::SDK::ILoginPresenter {
 public:
  static constexpr int DIALOG_ORDER = 900;

  // Made once at start-up (persistent) and installed in the stand-in.
  static LoginDialogPresenter* Create();

  void ShowLoginDialog(const std::string& userName, const std::vector<std::string>& permissions) override;
  void HideLoginDialog() override;
  void ShowAppRequestDialog(const std::string& message,
                            const std::vector<std::pair<std::string, std::string>>& recipients) override;
  void HideAppRequestDialog() override;
  bool IsShowing() const { return dialog.Get() != nullptr || invite.Get() != nullptr; }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> dialog;
  engine::Ref<engine::GameObject> invite;
};
