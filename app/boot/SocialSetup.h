#pragma once
// The social services of the first scene and their wiring: the account manager, the messages,
// the cloud save with its conflict dialog, the notification banner and, with a screen, the
// social network's login dialog.
namespace Brivolt {

class FireBaseMgr;
struct GameInfo;

void BuildSocialServices(FireBaseMgr* push, const GameInfo& gameInfo);

}  // namespace Brivolt
