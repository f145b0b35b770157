#include "games/StretchyPipeGame/Pipe.h"

#include <algorithm>

#include "games/StretchyPipeGame/Connector.h"

namespace StretchyPipeGame {

void Pipe::BeginGame() {
  GameItem::BeginGame();
  for (auto& ref : connectors)
    if (Connector* c = ref.Get()) c->belongPipe = this;
}

void Pipe::UpdateWaterSources() {
  // Taking water from any watered neighbour would let two joined pipes keep each other watered
  // after the source left: the water is traced out from the start pipes through the joins instead
  // (for pipes in a row, as the levels hold, this gives what the neighbour rule gives).
  std::vector<Pipe*> group{this};
  for (size_t i = 0; i < group.size(); ++i)
    for (auto& ref : group[i]->connectors)
      if (Connector* c = ref.Get())
        if (Pipe* next = c->connectedPipe.Get(); next && std::find(group.begin(), group.end(), next) == group.end())
          group.push_back(next);
  std::vector<Pipe*> wet;
  for (Pipe* p : group) {
    p->hasWaterSource = false;
    if (p->IsStartPipe) wet.push_back(p);
  }
  for (size_t i = 0; i < wet.size(); ++i)
    for (auto& ref : wet[i]->connectors)
      if (Connector* c = ref.Get())
        if (Pipe* next = c->connectedPipe.Get(); next && std::find(wet.begin(), wet.end(), next) == wet.end()) {
          next->hasWaterSource = true;
          wet.push_back(next);
        }
}

void Pipe::CheckConnectors() {
  for (auto& ref : connectors)
    if (Connector* c = ref.Get()) c->CheckStatus();
}

}  // namespace StretchyPipeGame
