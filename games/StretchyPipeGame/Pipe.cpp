#include "games/StretchyPipeGame/Pipe.h"

#include "games/StretchyPipeGame/Connector.h"

namespace StretchyPipeGame {

void Pipe::BeginGame() {
  GameItem::BeginGame();
  for (auto& ref : connectors)
    if (Connector* c = ref.Get()) c->belongPipe = this;
}

void Pipe::UpdateWaterSources() {
  hasWaterSource = false;
  for (auto& ref : connectors)
    if (Connector* c = ref.Get(); c && c->HasConnectedToWaterSource()) hasWaterSource = true;
  // Each recursion only ever turns a neighbour to agree with this pipe, so it ends.
  for (auto& ref : connectors) {
    Connector* c = ref.Get();
    if (!c || c->HasConnectedToWaterSource() == hasWaterSource) continue;
    if (Pipe* other = c->connectedPipe.Get()) other->UpdateWaterSources();
  }
}

void Pipe::CheckConnectors() {
  for (auto& ref : connectors)
    if (Connector* c = ref.Get()) c->CheckStatus();
}

}  // namespace StretchyPipeGame
