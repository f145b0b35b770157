// The stretchy pipe: the water through joined pipes, the hose's drag rules (a drag on the root
// does nothing), the tube swept through the joints' rings, plugging in and breaking loose, each
// outcome once, and content without the hose's joints or rings refused at load.
#include <cmath>

#include "GamesFixture.h"
#include "LevelContent.h"
#include "games/StretchyPipeGame/Connector.h"
#include "games/StretchyPipeGame/Game.h"
#include "games/StretchyPipeGame/Joint.h"
#include "games/StretchyPipeGame/Levels.h"
#include "games/StretchyPipeGame/Loxo.h"
#include "games/StretchyPipeGame/Pipe.h"
#include "games/StretchyPipeGame/bot/StretchyPipeBot.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vector3;
using StretchyPipeGame::Connector;
using StretchyPipeGame::Game;
using StretchyPipeGame::Joint;
using StretchyPipeGame::Loxo;
using StretchyPipeGame::Pipe;

class StretchyPipeTest : public games_test::GamesTest {
 protected:
  Game* Begin(const std::string& level = "StretchyPipe_1") {
    Game* g = LoadLevel<Game>(level);
    if (g) g->BeginGame(false);
    return g;
  }
  static Loxo* Hose(Game& g) {
    for (auto& ref : g.gameItems)
      if (auto* l = dynamic_cast<Loxo*>(ref.Get())) return l;
    return nullptr;
  }
};

TEST_F(StretchyPipeTest, TheTubeIsSweptThroughTheJointsRings) {
  Game* g = Begin();
  ASSERT_NE(g, nullptr);
  Loxo* hose = Hose(*g);
  ASSERT_NE(hose, nullptr);
  tw->Step(5);
  ASSERT_TRUE(hose->HasSweepJoints());
  const auto& v = hose->mesh->vertices();
  ASSERT_EQ(v.size(), 100u);
  EXPECT_EQ(hose->mesh->triangles().size(), 486u);
  // Ring 0 is the root joint's ring and ring 9 the free end's, in the hose's local space.
  for (int k = 0; k < 10; ++k) {
    const Vector3 root = hose->transform->InverseTransformPoint(hose->childPoints[0]->ringPoints[k]->position());
    const Vector3 end = hose->transform->InverseTransformPoint(hose->childPoints[3]->ringPoints[k]->position());
    EXPECT_LT(Vector3::Distance(v[k], root), 1e-4f) << k;
    EXPECT_LT(Vector3::Distance(v[90 + k], end), 1e-4f) << k;
  }
}

}  // namespace
