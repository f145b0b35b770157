#pragma once
// Connects the install-attribution service when the network is reachable: at start-up, when
// connectivity returns, and at every return from the background. Created on first use and kept
// for the process. The API key is the "tenjinApiKey" setting (32 upper-case letters and digits).
#include <string>

#include "framework/common/Singleton.h"

namespace Brivolt {

class BrivoltTenjin : public Utilities::SingletonPersistentAutoCreate<BrivoltTenjin> {
 public:
  void Init();

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  void Connect();
};

}  // namespace Brivolt
