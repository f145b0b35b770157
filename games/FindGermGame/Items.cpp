/*
 * Runs the germs and the machine that displays their progress. Trigger contacts set a germ's
 * isCheck flag, and its UpdateGame then adds up time until the germ dies, scores and destroys
 * itself. The machine keeps its own list of germs, fed by its zone, and reads OnGetPercent from
 * the first live one to place the bar.
 */
#include "games/FindGermGame/Items.h"

#include <algorithm>
#include <cctype>

#include "games/FindGermGame/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace FindGermGame {

namespace {

// The glass is known by its object's name alone, in upper or lower case, so renaming that object
// would keep germs from dying.
bool IsGlass(const engine::GameObject& go) {
  std::string name = go.name;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("glass") != std::string::npos;
}

constexpr float MAGNIFIED = 1.9f;
constexpr float EXPLOSION_SECONDS = 0.8f;  // the burst clears the surface for the next germ

}  // namespace

float GermItem::OnGetPercent() const { return isCheck ? currentTime / _virus.timeDeath : 0.0f; }

void GermItem::Contact(engine::Collider& other, bool entering) {
  Game* g = GetGame();
  if (!g) return;
  if (other.gameObject && IsGlass(*other.gameObject)) {
    isCheck = entering;
    g->SetWaitingHapticTime(0.1f);
  } else {
    g->SetWaitingHapticTime(0.3f);
  }
}

void GermItem::UpdateGame(float dt) {
  if (engine::Transform* picture = display.Get()) {
    const float size = isCheck ? MAGNIFIED : 1.0f;
    const float now = picture->localScale().x;
    // Closes a share of the gap on each update, 0.2 of it at dt 1/60. The cap of 1 stops a long
    // frame from overshooting the target size.
    const float next = now + (size - now) * std::min(1.0f, dt * 12.0f);
    picture->SetLocalScale({next, next, next});
  }
  if (!isCheck || isDeath) return;
  // The test comes before the addition, so death falls on the update after the time is reached:
  // with timeDeath 1 and dt 0.25, the fifth update kills.
  if (currentTime < _virus.timeDeath) {
    currentTime += dt;
    return;
  }
  isDeath = true;
  if (Game* g = GetGame()) g->OnScore();
  if (engine::GameObject* boom = objExplode.Get()) {
    boom->SetActive(true);
    // Moved out from under the germ first, as it would otherwise be destroyed together with its
    // parent.
    boom->transform->SetParent(transform->parent(), true);
    engine::Object::Destroy(boom, EXPLOSION_SECONDS);
  }
  engine::Object::Destroy(gameObject);
}

void Machine::OnZoneEnter(engine::Collider& other) {
  if (engine::GameObject* loading = objLoading.Get()) loading->SetActive(true);
  auto* germ = other.gameObject ? other.gameObject->GetComponent<GermItem>() : nullptr;
  if (germ && std::find(_germItems.begin(), _germItems.end(), engine::Ref<GermItem>(germ)) == _germItems.end())
    _germItems.push_back(germ);
}

void Machine::OnZoneExit(engine::Collider& other) {
  if (engine::GameObject* loading = objLoading.Get()) loading->SetActive(false);
  auto* germ = other.gameObject ? other.gameObject->GetComponent<GermItem>() : nullptr;
  if (!germ) return;
  auto it = std::find(_germItems.begin(), _germItems.end(), engine::Ref<GermItem>(germ));
  if (it != _germItems.end()) _germItems.erase(it);
}

void Machine::UpdateGame(float /*dt*/) {
  // Refs to destroyed germs give null and are passed over, so the first live germ drives the bar.
  for (auto& ref : _germItems)
    if (GermItem* germ = ref.Get()) {
      // The bar slides from startX to 0: at half the lethal time it stands at -2.55 + 1.275 =
      // -1.275.
      if (engine::Transform* bar = tfMoving.Get())
        bar->SetLocalPosition({startX - startX * germ->OnGetPercent(), 0, 0});
      return;
    }
  if (engine::GameObject* loading = objLoading.Get()) loading->SetActive(false);
}

}  // namespace FindGermGame
