// A component for test scenes: loads one level scene by name beside the loaded ones, outside
// the normal level flow. Loading again first unloads the level it loaded; a load asked for while
// one runs is ignored.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/sequence/Coroutine.h"

namespace Brivolt {

class TestLoader : public engine::Behaviour {
 public:
  bool autoLoad = true;
  std::string levelName;
  std::string currentLevelName;
  bool isLoading = false;

  void LoadLevel();

 protected:
  void Start() override;

 private:
  engine::Coroutine Load();
};

}  // namespace Brivolt
