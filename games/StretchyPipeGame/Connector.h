// One opening of a pipe. Watered and open, it spouts (a fail opening loses the level); the end
// opening never spouts but wins once water reaches it. Its up axis points into its pipe.
#pragma once

#include "games/StretchyPipeGame/GameItem.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace StretchyPipeGame {

class Pipe;

class Connector : public GameItem {
 public:
  enum class TYPE { GENERAL = 0, STRETCHY = 1 };

  engine::Ref<engine::ParticleSystem> waterFX;
  bool IsLocked = false;  // joined to the hose (or, in content, to a neighbouring pipe)
  bool isFailState = false;
  bool IsEndConnector = false;
  engine::Ref<Pipe> connectedPipe;
  engine::Ref<Pipe> belongPipe;  // set by its pipe at game begin

  virtual TYPE GetConnectorType() const { return TYPE::GENERAL; }

  void SetConnectedPipe(Pipe* pipe);
  void DisconnectPipe();
  bool IsConnectedWith(const Pipe* pipe) const;
  // The pipe on the other side exists and is watered.
  bool HasConnectedToWaterSource() const;
  void CheckStatus();
  void TriggerWaterFX();
  void StopWaterFX();
  // Re-runs the water of its own pipe (after its connected pipe changed).
  void UpdateConnectedWaterSources();
  bool IsSpouting() const;
};

}  // namespace StretchyPipeGame
