// Objects: tags and layers by name, templates under a parent, component and object lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/testing/TestWorld.h"

namespace engine {
namespace {

// Builds small object trees by hand and through registered templates, then checks what the lookups
// return. Builders are registered as callbacks before the TestWorld is made; loading a scene or
// instantiating a template then runs the matching callback. Part carries a number so that a test
// can tell which object a found component sits on, and Spawner records the order of Awake calls in
// a global list. Object::Destroy is deferred, so a test steps the world before checking that
// something is gone.
class Part : public Behaviour {
 public:
  explicit Part(int i) : id(i) {}
  int id;
};

TEST(CoreObject, TagsAndLayersByName) {
  TestWorld tw;
  GameObject* a = tw.world().CreateGameObject("a");
  GameObject* b = tw.world().CreateGameObject("b");
  EXPECT_EQ(a->tag(), "Untagged");
  a->SetTag("Player");
  b->SetTag("Enemy");  // a new name defines the tag
  EXPECT_TRUE(a->CompareTag("Player"));
  EXPECT_FALSE(b->CompareTag("Player"));
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);  // only active objects are found

  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(0), "Default");
  LayerMask::DefineLayer(8, "Items");
  LayerMask::DefineLayer(32, "Nope");  // refused
  EXPECT_EQ(LayerMask::NameToLayer("Items"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  // An unknown name adds no bit, so the mask is bits 0 and 8, which is 257.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Items", "Unknown"}), (1u << 0) | (1u << 8));
  a->SetLayer(8);
  a->SetLayer(40);  // refused, keeps 8
  EXPECT_EQ(a->layer(), 8);
}

TEST(CoreObject, TemplatesUnderAParentAndLookups) {
  SceneManager::RegisterScene("ObjectTestScene", [](Scene) { GameObject::Create("Canvas"); });
  Templates::Register("Test/Views/Card", [](GameObject& root) {
    root.AddComponent<Part>(1);
    GameObject* face = GameObject::Create("Face", root.transform);
    face->AddComponent<Part>(2);
    GameObject* back = GameObject::Create("Back", root.transform);
    back->AddComponent<Part>(3);
    // Back holds Part 3 but is inactive, which separates the two child searches below: 2 parts by
    // default, 3 when inactive objects are included.
    back->SetActive(false);
  });
  TestWorld tw;
  Scene scene = SceneManager::LoadScene("ObjectTestScene");
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // With the canvas off the origin, a card left at the world origin would fail the position check
  // below.
  canvas->transform->SetPosition({10, 0, 0});

  GameObject* card = Templates::Instantiate("Test/Views/Card", canvas->transform);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->name, "Card");
  EXPECT_EQ(card->transform->parent(), canvas->transform);
  EXPECT_EQ(card->transform->position(), Vector3(10, 0, 0));  // local identity under the parent
  EXPECT_EQ(card->sceneHandle(), scene.handle);
  EXPECT_EQ(Templates::Instantiate("Test/Views/Missing"), nullptr);

  EXPECT_EQ(card->GetComponentsInChildren<Part>().size(), 2u);
  EXPECT_EQ(card->GetComponentsInChildren<Part>(true).size(), 3u);
  // The upward search starts at the object itself, so Face finds its own Part 2 before the root's
  // Part 1.
  EXPECT_EQ(card->transform->Find("Face")->GetComponent<Part>()->GetComponentInParent<Part>()->id, 2);
  EXPECT_EQ(card->transform->Find("Face")->gameObject->GetComponentInParent<Transform>(),
            card->transform->Find("Face"));
  std::vector<int> ids;
  for (Part* p : Object::FindObjectsOfType<Part>()) ids.push_back(p->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));  // creation order, active only

  Object::Destroy(card->GetComponent<Part>());
  EXPECT_EQ(Object::FindObjectsOfType<Part>().size(), 1u);  // pending destruction is not found
  tw.Step();
  EXPECT_EQ(card->GetComponent<Part>(), nullptr);
  Object::Destroy(card->transform);  // refused: destroy the object instead
  tw.Step();
  EXPECT_EQ(card->GetComponent<Transform>(), card->transform);
}

std::vector<std::string> gAwakes;

class Spawner : public Behaviour {
 public:
  explicit Spawner(std::string n, std::string t = "") : name_(std::move(n)), spawn_(std::move(t)) {}
  void Awake() override {
    // The name is logged before the nested template is built, so a parent's entry precedes those
    // of what it spawns.
    gAwakes.push_back(name_);
    if (!spawn_.empty()) Templates::Instantiate(spawn_, transform);
  }

 private:
  std::string name_, spawn_;
};

TEST(CoreObject, TemplateInstantiatedFromAwakeBuildsItsOwnBatch) {
  Templates::Register("Test/Inner", [](GameObject& root) { root.AddComponent<Spawner>("inner"); });
  Templates::Register("Test/Outer", [](GameObject& root) {
    root.AddComponent<Spawner>("outer", "Test/Inner");
    GameObject::Create("sibling", root.transform)->AddComponent<Spawner>("sibling");
  });
  TestWorld tw;
  gAwakes.clear();
  GameObject* outer = Templates::Instantiate("Test/Outer");
  // Inner wakes inside the Instantiate call made by outer's Awake; had it been queued behind the
  // outer template's objects, sibling would come second.
  EXPECT_EQ(gAwakes, (std::vector<std::string>{"outer", "inner", "sibling"}));
  EXPECT_NE(outer->transform->Find("Inner"), nullptr);
}

}  // namespace
}  // namespace engine
