// Transform math checked numerically: parent chains, reparenting with and without keeping the
// world placement, point/direction conversions and the axes.
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/testing/TestWorld.h"

namespace engine {
namespace {

// Checks transform results against hand-computed values, with a small tolerance for rounding.
// Chain sets up a parent moved to (1, 2, 3), turned 90 degrees about y and scaled by 2, with a
// child one unit along its x; the first two tests start from that. The others build their own
// world to check moves and turns in sequence, and path lookups and Ref handles across a
// destruction. Destroyed objects go when the world steps.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct Chain {
  TestWorld tw;
  GameObject* parent;
  GameObject* child;
  Chain() {
    parent = tw.world().CreateGameObject("parent");
    parent->transform->SetLocalPosition({1, 2, 3});
    parent->transform->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform->SetLocalScale({2, 2, 2});
    child = tw.world().CreateGameObject("child", parent->transform);
    child->transform->SetLocalPosition({1, 0, 0});
  }
};

TEST(CoreTransform, WorldPlacementThroughTheChain) {
  Chain c;
  Transform* t = c.child->transform;
  // A quarter turn about y takes +x to -z; the parent's scale doubles the offset.
  ExpectNear(t->position(), {1, 2, 1});
  ExpectNear(t->forward(), {1, 0, 0});
  ExpectNear(t->right(), {0, 0, -1});
  ExpectNear(t->up(), {0, 1, 0});
  ExpectNear(t->lossyScale(), {2, 2, 2});
  ExpectNear(t->eulerAngles(), {0, 90, 0});
  // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 2, 3).
  ExpectNear(c.parent->transform->TransformPoint({0, 0, 1}), {3, 2, 3});
  // A direction takes the rotation alone; the vector on the next line also takes the scale, and
  // neither takes the position.
  ExpectNear(c.parent->transform->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(c.parent->transform->TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(c.parent->transform->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
  ExpectNear(c.parent->transform->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(c.parent->transform->InverseTransformVector({2, 0, 0}), {0, 0, 1});
  ExpectNear(t->localToWorldMatrix().MultiplyPoint3x4({0.5f, 1, 0}), t->TransformPoint({0.5f, 1, 0}));

  t->SetPosition({5, 5, 5});
  ExpectNear(t->position(), {5, 5, 5});
  // (5, 5, 5) less the parent's position is (4, 3, 2); turned back and halved, that gives a local
  // (-1, 1.5, 2).
  ExpectNear(t->localPosition(), c.parent->transform->InverseTransformPoint({5, 5, 5}));
  t->SetRotation(Quaternion::Euler(0, 0, 0));
  // The parent's 90 degrees must be cancelled by -90, which is reported as 270.
  ExpectNear(t->localEulerAngles(), {0, 270, 0});
}

TEST(CoreTransform, SetParentKeepsWorldOrLocalPlacement) {
  Chain c;
  GameObject* other = c.tw.world().CreateGameObject("other");
  other->transform->SetLocalPosition({-4, 0, 0});
  other->transform->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  other->transform->SetLocalScale({1, 0.5f, 1});
  Transform* t = c.child->transform;
  t->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  Vector3 worldPos = t->position();
  Quaternion worldRot = t->rotation();

  t->SetParent(other->transform, true);
  ExpectNear(t->position(), worldPos);
  EXPECT_TRUE(t->rotation() == worldRot);

  Vector3 local = t->localPosition();
  t->SetParent(nullptr, false);
  ExpectNear(t->position(), local);  // kept the local placement, now relative to the world
  EXPECT_EQ(t->parent(), nullptr);
  EXPECT_EQ(other->transform->childCount(), 0);

  // No cycles: a parent cannot become its descendant's child.
  t->SetParent(c.parent->transform);
  // t is now a child of this parent, so the call would close a loop; it is refused and the parent
  // stays a root.
  c.parent->transform->SetParent(t);
  EXPECT_EQ(c.parent->transform->parent(), nullptr);
}

TEST(CoreTransform, MovesAndTurns) {
  TestWorld tw;
  Transform* t = tw.world().CreateGameObject("t")->transform;
  t->SetRotation(Quaternion::Euler(0, 90, 0));
  t->Translate({0, 0, 2});  // along its own forward, +x
  ExpectNear(t->position(), {2, 0, 0});
  t->Translate({0, 0, 2}, Space::WORLD);
  ExpectNear(t->position(), {2, 0, 2});
  // The quarter turn carries (2, 0, 2) to (2, 0, -2) and adds to the object's own heading, 90 + 90
  // = 180.
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(t->position(), {2, 0, -2});
  ExpectNear(t->eulerAngles(), {0, 180, 0});
  // The target is straight overhead, so the view direction runs along the y axis, where an up
  // vector of y cannot settle the roll; forward alone is checked.
  t->LookAt(Vector3{2, 10, -2});
  ExpectNear(t->forward(), {0, 1, 0});
  t->SetEulerAngles({0, 0, 0});
  t->Rotate({0, 45, 0});
  ExpectNear(t->eulerAngles(), {0, 45, 0});
}

TEST(CoreTransform, HierarchyQueriesAndHandles) {
  TestWorld tw;
  GameObject* root = tw.world().CreateGameObject("root");
  GameObject* a = tw.world().CreateGameObject("a", root->transform);
  GameObject* b = tw.world().CreateGameObject("b", a->transform);
  GameObject* c = tw.world().CreateGameObject("c", root->transform);
  // A path here starts below the transform, while GameObject::Find takes one that starts with the
  // root's own name.
  EXPECT_EQ(root->transform->Find("a/b"), b->transform);
  EXPECT_EQ(root->transform->Find("a/x"), nullptr);
  EXPECT_EQ(GameObject::Find("root/a/b"), b);
  EXPECT_EQ(b->transform->root(), root->transform);
  EXPECT_EQ(c->transform->GetSiblingIndex(), 1);
  c->transform->SetAsFirstSibling();
  EXPECT_EQ(root->transform->GetChild(0), c->transform);

  Ref<GameObject> empty;
  EXPECT_EQ(empty.Id().index, 0u);
  EXPECT_EQ(empty.Id().generation, 0u);
  EXPECT_FALSE(empty);
  // The handles are to b and its transform, while a is what gets destroyed: children go with their
  // parent.
  Ref<GameObject> rb = b;
  Ref<Transform> rt = b->transform;
  Object::Destroy(a);
  EXPECT_TRUE(rb);  // still there until the end of the frame
  tw.Step();
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rt);
  EXPECT_EQ(root->transform->childCount(), 1);
  // A new object in the freed slot does not revive the old handle.
  GameObject* fresh = tw.world().CreateGameObject("fresh");
  EXPECT_FALSE(rb);
  EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

}  // namespace
}  // namespace engine
