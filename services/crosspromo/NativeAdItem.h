#pragma once
// One cached native ad and how far its life has come: new, in use on a button, or done.
#include <cstdint>
#include <memory>

#include "platform/sdk/nativead/NativeAd.h"

namespace Brivolt {

struct NativeAdItem {
  static constexpr int32_t NEW = 0;
  static constexpr int32_t IN_USE = 1;
  static constexpr int32_t DONE = 2;

  std::shared_ptr<SDK::NativeAd> ad;
  int32_t status = NEW;

  void BeginUse() {
    if (status == NEW) status = IN_USE;
  }
  void EndUse() { status = DONE; }
  bool IsNew() const { return status == NEW; }
  bool IsDone() const { return status == DONE; }
  bool CheckValid() const { return status == NEW && (!ad || ad->IsValid()); }
  void Destroy() {
    if (ad) ad->Dispose();
    ad.reset();
  }
};

}  // namespace Brivolt
