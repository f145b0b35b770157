// Touch and motion behaviours: movers, obstacles, shake, reaction face, content switches and the
// ray caster's hit cache.
#include <cmath>

#include "GamesFixture.h"
#include "framework/behaviours/CameraShake.h"
#include "framework/behaviours/ContentSwitch.h"
#include "framework/behaviours/Emoji.h"
#include "framework/behaviours/Followers.h"
#include "framework/behaviours/MyPhysicsRaycaster.h"
#include "framework/behaviours/Obstacles.h"
#include "framework/behaviours/SwipeMovers.h"
#include "framework/behaviours/SwipePosition.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/SpriteRenderer.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// These tests build small scenes from bare objects and step them; no level is loaded.
class BehavioursTest : public games_test::GamesTest {
 protected:
  // The camera sits ten units in front of the z = 0 plane. It carries the MainCamera tag, so a
  // test can create it without passing the pointer on, as the ray caster test does.
  engine::Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform->SetPosition({0, 0, -10});
    return go->AddComponent<engine::Camera>();
  }
  // Screen point of a world point on the z = 0 plane.
  static Vector2 Screen(engine::Camera* cam, Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

// A swipe starts at the world origin and ends at this point; expectedDy is the resulting move of
// the target.
struct SwipeCase {
  Vector3 to;
  float expectedDy;
};

TEST_F(BehavioursTest, SwipeMoveOnYTakesTheSwipeLengthSignedByItsHorizontalDirection) {
  // The length is the root of 0.36 + 0.64, which is 1. The second swipe also goes up, yet the
  // target moves down by 1, because the sign comes from x alone.
  const SwipeCase cases[] = {{{0.6f, 0.8f, 0}, 1.0f}, {{-0.6f, 0.8f, 0}, -1.0f}};
  for (const SwipeCase& c : cases) {
    // Each case gets its own world, so the pointer and the mover start afresh. Input and steps
    // must go to this one and not to tw.
    engine::TestWorld local;
    engine::Camera* cam = MakeCamera();
    GameObject* target = GameObject::Create("Target");
    auto* mover = GameObject::Create("Mover")->AddComponent<Brivolt::SwipeMove>();
    mover->_cam = cam;
    mover->tfRotate = target->transform;
    mover->isMoveX = false;
    mover->isMoveY = true;
    local.PointerDown(Screen(cam, {0, 0, 0}));
    // A frame between press and motion makes them arrive as separate events.
    local.Step();
    local.PointerMove(Screen(cam, c.to));
    local.Step();
    EXPECT_NEAR(target->transform->localPosition().y, c.expectedDy, 1e-3f);
    EXPECT_NEAR(target->transform->localPosition().x, 0.0f, 1e-6f);
  }
}

TEST_F(BehavioursTest, SwipePositionOnADroppedObjectRemovesItsBodyAndStaysInsideItsLimits) {
  engine::Camera* cam = MakeCamera();
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<engine::BoxCollider>();
  box->AddComponent<engine::Rigidbody>();
  auto* drag = box->AddComponent<Brivolt::SwipePosition>();
  drag->_cam = cam;
  drag->tfRotate = box->transform;
  tw->PointerDown(Screen(cam, {0.5f, 0.5f, 0}));
  tw->Step();
  drag->OnDrag();  // a new drag: the body goes
  tw->Step();
  EXPECT_EQ(box->GetComponent<engine::Rigidbody>(), nullptr);
  tw->PointerMove(Screen(cam, {3.0f, 3.5f, 0}));
  tw->Step();
  drag->OnDrag();
  // The finger went 2.5 to the right, but x stops at its limit of 2.
  EXPECT_NEAR(box->transform->localPosition().x, 2.0f, 1e-4f);
  // Far enough left and down to pass both lower limits: x is held at -2 and y at 0.
  tw->PointerMove(Screen(cam, {-2.1f, -1.0f, 0}));
  tw->Step();
  drag->OnDrag();
  Vector3 p = box->transform->localPosition();
  EXPECT_FLOAT_EQ(p.x, -2.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  drag->OnOut();
  auto* body = box->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // The constraints are a set of flags, so this tests one bit and allows others to be set beside
  // it.
  EXPECT_TRUE(body->constraints() & engine::FREEZE_POSITION_Z);
  // The start point is cleared on release, so the next drag doesn't measure from this one.
  EXPECT_EQ(drag->vStarPos, Vector3::zero());
}

TEST_F(BehavioursTest, ObstacleMoveReflectsTheOvershootInsteadOfStoppingAtItsLimit) {
  GameObject* go = GameObject::Create("Obstacle");
  auto* move = go->AddComponent<Brivolt::ObstacleMove>();
  move->moveObject = go->transform;
  move->limitDistance = 1.0f;
  move->speed = 0.3f * 60.0f;  // 0.3 per 60 Hz frame
  // The fourth step would go from 0.9 to 1.2. The 0.2 beyond the limit is folded back to 0.8 and
  // the speed changes sign, so the fifth step gives 0.5.
  const float expected[] = {0.3f, 0.6f, 0.9f, 0.8f, 0.5f};
  for (float e : expected) {
    tw->Step();
    EXPECT_NEAR(move->moveDistance(), e, 1e-4f);
    EXPECT_NEAR(go->transform->localPosition().x, e, 1e-4f);
  }
  EXPECT_LT(move->speed, 0.0f);
}

TEST_F(BehavioursTest, ObstacleRotateSpinsWithoutALimitAndSwingsWithOne) {
  struct Case {
    float limit;
    float minSeen, maxSeen;
  } cases[] = {{-1.0f, 0.0f, 360.0f}, {45.0f, -45.0f, 45.0f}};
  for (const Case& c : cases) {
    engine::TestWorld local;
    GameObject* go = GameObject::Create("Spinner");
    go->transform->SetLocalEulerAngles({0, 30, 0});
    auto* rot = go->AddComponent<Brivolt::ObstacleRotate>();
    rot->rotateObject = go->transform;
    // This is about 3.3 degrees a frame, so the furthest angle seen can fall short of the limit by
    // almost that much; the tolerance of 4 below allows for it.
    rot->speed = 200.0f;
    rot->limitAngle = c.limit;
    float lo = 1e9f, hi = -1e9f;
    // Five seconds cover 1000 degrees: nearly three full turns, or more than five swings from one
    // limit to the other and back.
    for (int i = 0; i < 300; ++i) {
      local.Step();
      lo = std::min(lo, rot->rotation());
      hi = std::max(hi, rot->rotation());
    }
    EXPECT_GE(lo, c.minSeen);
    EXPECT_LE(hi, c.maxSeen);
    if (c.limit > 0) {
      EXPECT_NEAR(lo, -45.0f, 4.0f);
      EXPECT_NEAR(hi, 45.0f, 4.0f);
    } else {
      EXPECT_GT(hi - lo, 300.0f);  // round and round
    }
  }
}

TEST_F(BehavioursTest, FollowersKeepTheirOffsetOnTheFollowedAxes) {
  GameObject* leader = GameObject::Create("Leader");
  GameObject* a = GameObject::Create("FollowsYZ");
  a->transform->SetPosition({1, 2, 3});
  auto* fa = a->AddComponent<Brivolt::FollowObject>();
  fa->tfFollower = leader->transform;
  fa->isFollowX = false;
  GameObject* b = GameObject::Create("Smooth");
  b->transform->SetPosition({0, 1, 0});
  auto* fb = b->AddComponent<Brivolt::ObjectFollow>();
  fb->tfFlowObject = leader->transform;
  // Gives the followers a frame with the leader still at the origin, so their offsets are their
  // own starting positions.
  tw->Step();
  leader->transform->SetPosition({5, 5, 5});
  tw->Step();
  // x is not followed and stays 1, while y and z keep their offsets of 2 and 3 from the leader's
  // 5.
  EXPECT_EQ(a->transform->position(), Vector3(1, 7, 8));
  // A frame's fraction of the way: 1/60 of the gap to (5, 6, 5).
  EXPECT_NEAR(b->transform->position().y, 1 + 5.0f / 60, 1e-4f);
}

TEST_F(BehavioursTest, CameraShakeStaysWithinItsAmountThenReturnsExactlyToRest) {
  engine::Camera* cam = MakeCamera();
  auto* shake = cam->gameObject->AddComponent<Brivolt::CameraShake>();
  // The shake component gets a frame to start before the rest position is read.
  tw->Step();
  const Vector3 rest = cam->transform->localPosition();
  shake->Shake(0.5f);
  float maxOffset = 0.0f;
  for (int i = 0; i < 60; ++i) {
    tw->Step();
    maxOffset = std::max(maxOffset, Vector3::Distance(cam->transform->localPosition(), rest));
  }
  EXPECT_GT(maxOffset, 0.0f);
  // The amount isn't set in this test, so 0.35 is the component's own value.
  EXPECT_LE(maxOffset, 0.35f + 1e-4f);
  EXPECT_FALSE(shake->isShaking);
  // Compared exactly and not with a tolerance, since a small remainder would add up over many
  // shakes and let the camera drift.
  EXPECT_EQ(cam->transform->localPosition().x, rest.x);
  EXPECT_EQ(cam->transform->localPosition().y, rest.y);
  EXPECT_EQ(cam->transform->localPosition().z, rest.z);
}

TEST_F(BehavioursTest, RandomAngryFaceIsNeverGoodOrHappy) {
  auto* emoji = GameObject::Create("Face")->AddComponent<Brivolt::Emoji>();
  // The list is indexed by EMOJISTATUS, so it needs an entry for every status the test or the
  // component looks up.
  for (int i = 0; i < 5; ++i)
    emoji->_listEmoji.push_back(engine::Sprite::Create(engine::TextureFactory::Solid(2, 2, engine::Color::white())));
  emoji->_listAngry = {engine::Sprite::Create(engine::TextureFactory::Solid(2, 2, engine::Color::red()))};
  int angryList = 0;
  // The choice is random, so many draws are needed, both to catch a forbidden face and to see the
  // angry list used at least once.
  for (int i = 0; i < 400; ++i) {
    emoji->OnRandomAngry();
    ASSERT_NE(emoji->shown(), emoji->_listEmoji[static_cast<int>(Brivolt::EMOJISTATUS::GOOD)]);
    ASSERT_NE(emoji->shown(), emoji->_listEmoji[static_cast<int>(Brivolt::EMOJISTATUS::HAPPY)]);
    angryList += emoji->shown() == emoji->_listAngry[0];
  }
  EXPECT_GT(angryList, 0);
}

TEST_F(BehavioursTest, WithoutPoopContentOnlyTheBoogerShows) {
  struct Case {
    bool appExists, hasPoop, poopShown;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    // No value stands for a missing app. The first case then ignores its hasPoop of true and still
    // shows the booger.
    Brivolt::ContentFlag::SetSource([c]() -> std::optional<bool> {
      if (!c.appExists) return std::nullopt;
      return c.hasPoop;
    });
    GameObject* poop = GameObject::Create("Poop");
    GameObject* booger = GameObject::Create("Booger");
    GameObject* holder = GameObject::Create("Switch");
    // Kept inactive while the components are added and wired, so they first run on activation,
    // when their references are set.
    holder->SetActive(false);
    auto* check = holder->AddComponent<Brivolt::PoopCheck>();
    check->objPoop = poop;
    check->objBooger = booger;
    auto* sprite = holder->AddComponent<engine::SpriteRenderer>();
    auto* colour = holder->AddComponent<Brivolt::ColorCheck>();
    colour->_spRenderer = sprite;
    holder->SetActive(true);
    EXPECT_EQ(poop->activeSelf(), c.poopShown);
    EXPECT_EQ(booger->activeSelf(), !c.poopShown);
    EXPECT_EQ(sprite->color.r, (c.poopShown ? colour->_poopColor : colour->_boogerColor).r);
  }
  // The source is static and would go on answering for later tests.
  Brivolt::ContentFlag::SetSource({});
}

TEST_F(BehavioursTest, RaycasterOrdersHitsNearestFirstAndKeepsThemWhenACastMisses) {
  MakeCamera();
  auto mesh = engine::MeshFactory::Quad(2, 2);
  GameObject* nearQuad = GameObject::Create("Near");
  nearQuad->transform->SetPosition({0, 0, 1});
  nearQuad->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  GameObject* farBox = GameObject::Create("Far");
  farBox->transform->SetPosition({0, 0, 4});
  farBox->AddComponent<engine::BoxCollider>();
  auto* caster = GameObject::Create("Caster")->AddComponent<Brivolt::MyPhysicsRaycaster>();
  tw->Step();
  std::vector<Brivolt::RaycastResult> results;
  // Forty pixels right of and above the screen centre, so both texture coordinates on the near
  // quad come out above one half.
  caster->Raycast(Vector2(360 + 40, 640 + 40), results);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].gameObject.Get(), nearQuad);
  EXPECT_EQ(results[1].gameObject.Get(), farBox);
  EXPECT_EQ(results[1].index, 1);
  const Vector2 uv = caster->GetHitTexCoord();
  EXPECT_GT(uv.x, 0.5f);
  EXPECT_GT(uv.y, 0.5f);
  // Emptied by hand, so that anything found in it afterwards must come from the second cast.
  results.clear();
  caster->Raycast(Vector2(5, 5), results);  // nothing there
  EXPECT_TRUE(results.empty());
  // The miss leaves the earlier hits in the cache, so the texture coordinate still answers for the
  // last cast that struck something.
  EXPECT_EQ(caster->m_cacheHits.size(), 2u);
  EXPECT_EQ(caster->GetHitTexCoord().x, uv.x);
}

}  // namespace
