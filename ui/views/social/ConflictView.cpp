/*
 * Fills in the two currency amounts on load and passes the player's pick to SyncDataManager, then
 * closes. Both keep handlers share the chosen flag, so the first press wins.
 */
#include "ui/views/social/ConflictView.h"

#include "presentation/sound/SoundSystem.h"
#include "services/cloudsave/SyncDataManager.h"

void ConflictView::OnLoaded() {
  UIView::OnLoaded();
  Brivolt::SyncDataManager* sync = Brivolt::SyncDataManager::Instance();
  // Without a manager or a local save the amount is 0; a missing online record shows "-" instead,
  // so it is not read as an empty save.
  const int local = sync && sync->saveGameData ? sync->saveGameData->Currency() : 0;
  const bool hasOnline = sync && sync->OnlineData().has_value();
  if (engine::Text* t = localCurrency.Get()) t->text = std::to_string(local);
  if (engine::Text* t = onlineCurrency.Get()) t->text = hasOnline ? std::to_string(sync->OnlineData()->Currency) : "-";
}

void ConflictView::OnKeepLocal() {
  if (chosen) return;
  // Set before the save is touched and before OnClose, so presses during the closing are ignored.
  chosen = true;
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
  if (Brivolt::SyncDataManager* sync = Brivolt::SyncDataManager::Instance()) sync->OnChooseMyData();
  OnClose();
}

void ConflictView::OnKeepOnline() {
  if (chosen) return;
  chosen = true;
  if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_UI_ACCEPT);
  if (Brivolt::SyncDataManager* sync = Brivolt::SyncDataManager::Instance()) sync->OnChooseServerData();
  OnClose();
}
