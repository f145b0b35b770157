// The particle liquid: its drops are tagged 2D physics circles that fall, and the threshold pass
// merges drops that touch into one surface while drops far apart stay apart.
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/liquid/MetaballLiquid.h"

namespace engine {
namespace {

MetaballLiquid* Liquid() {
  auto* liquid = GameObject::Create("Liquid")->AddComponent<MetaballLiquid>();
  liquid->SetSharedMaterial(Material::CreateUnlit(Color(0.2f, 0.6f, 1.0f)));
  liquid->dropRadius = 0.1f;
  return liquid;
}

TEST(MetaballLiquidTest, DropsAreTaggedCirclesMovedByThePhysics) {
  TestWorld tw;
  MetaballLiquid* liquid = Liquid();
  std::vector<GameObject*> drops = liquid->FillRect({-1, 0}, {1, 1}, 12);
  ASSERT_EQ(drops.size(), 12u);
  for (GameObject* d : drops) {
    EXPECT_EQ(d->tag(), MetaballLiquid::LIQUID_TAG);
    ASSERT_NE(d->GetComponent<Rigidbody2D>(), nullptr);
    ASSERT_NE(d->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_FLOAT_EQ(d->GetComponent<CircleCollider2D>()->radius(), 0.1f);
    const Vector3 p = d->transform->position();
    EXPECT_GE(p.x, -1.0f);
    EXPECT_LE(p.x, 1.0f);
  }
  const float y = drops[0]->transform->position().y;
  tw.StepSeconds(0.5);
  EXPECT_LT(drops[0]->transform->position().y, y - 0.5f);  // nothing holds them: they fall
}

TEST(MetaballLiquidTest, TouchingDropsMergeAndDistantOnesStayApart) {
  TestWorld tw;
  MetaballLiquid* liquid = Liquid();
  liquid->SpawnDrop({0, 0});
  liquid->SpawnDrop({0.2f, 0});  // touching: one blob between them
  liquid->SpawnDrop({2.0f, 0});  // far off
  ASSERT_TRUE(liquid->BuildPicture());
  EXPECT_TRUE(liquid->Covers({0, 0}));
  EXPECT_TRUE(liquid->Covers({0.1f, 0}));
  EXPECT_TRUE(liquid->Covers({2.0f, 0}));
  EXPECT_FALSE(liquid->Covers({1.0f, 0}));
  EXPECT_FALSE(liquid->Covers({2.0f, 0.3f}));  // a lone drop is drawn about its own size
}

TEST(MetaballLiquidTest, OnlyActiveDropsAreDrawn) {
  TestWorld tw;
  MetaballLiquid* liquid = Liquid();
  GameObject* a = liquid->SpawnDrop({0, 0});
  GameObject* b = liquid->SpawnDrop({1, 0});
  b->SetActive(false);
  EXPECT_EQ(liquid->ActiveDropCount(), 1);
  ASSERT_TRUE(liquid->BuildPicture());
  EXPECT_FALSE(liquid->Covers({1, 0}));
  a->SetActive(false);
  EXPECT_FALSE(liquid->BuildPicture());
}

TEST(MetaballLiquidTest, AWideSpreadKeepsThePictureBounded) {
  TestWorld tw;
  MetaballLiquid* liquid = Liquid();
  liquid->SpawnDrop({-40, 0});
  liquid->SpawnDrop({40, 30});
  ASSERT_TRUE(liquid->BuildPicture());
  EXPECT_LE(liquid->picture()->Width(), MetaballLiquid::MAX_PICTURE);
  EXPECT_LE(liquid->picture()->Height(), MetaballLiquid::MAX_PICTURE);
}

}  // namespace
}  // namespace engine
