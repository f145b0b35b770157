/*
 * Flattens the object tree under a root canvas into a list of nodes, then draws that list. Rebuild
 * starts Visit at the canvas object, and Visit passes matrix, rectangle, group state and clip down
 * to the children. Parents enter the list before their children, so Draw goes forwards through it
 * to paint children on top, and hit tests go backwards. Draw reads the nodes as the last Rebuild
 * left them, so a layout change shows only after another Rebuild.
 */
#include "platform/render/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/app/Application.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/World.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/scene/RenderRegistry.h"
#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { RenderRegistry::Add(RenderRegistry::canvases, this); }
void Canvas::OnDisable() { RenderRegistry::Remove(RenderRegistry::canvases, this); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform->parent(); t; t = t->parent())
    if (t->gameObject->GetComponent<Canvas>()) return false;
  return true;
}

// The smaller ratio wins, so the whole reference area fits on the screen. With 720 x 1280 on a
// 1080 x 2400 screen the ratios are 1.5 and 1.875, the factor is 1.5 and size() gives 720 x 1600.
// A reference side of zero or less turns scaling off.
float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  return std::min(Screen::width() / referenceResolution.x, Screen::height() / referenceResolution.y);
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return {Screen::width() / s, Screen::height() / s};
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : RenderRegistry::canvases)
    if (c->gameObject->world() == World::Current() && c->isRootCanvas()) out.push_back(c);
  // The sort must be stable to keep canvases of equal sortingOrder in their registered order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::Rebuild() {
  nodes_.clear();
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !gameObject->activeInHierarchy()) return;
  Visit(gameObject, rt->localToScreenMatrix(), rt->rect(), 1.0f, true, true, false, {});
}

namespace {
// All four corners are needed because a rotated rectangle can have its extremes at any of them.
Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
  Vector3 a = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
  Vector3 b = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
  Vector3 c = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
  Vector3 d = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
  float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return Rect::MinMaxRect(x0, y0, x1, y1);
}
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give an empty result instead of a negative size: 0 to 10
  // against 20 to 30 becomes 20 to 20.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
}  // namespace

void Canvas::Visit(GameObject* object, const Matrix4x4& matrix, const Rect& rect, float alpha, bool blocks,
                   bool interactable, bool clipped, Rect clip) {
  // Group values combine on the way down: alpha 0.5 inside alpha 0.5 gives 0.25, and one false
  // flag holds for the whole subtree. A disabled group changes nothing.
  if (auto* group = object->GetComponent<CanvasGroup>(); group && group->enabled()) {
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    blocks = blocks && group->blocksRaycasts;
    interactable = interactable && group->interactable;
  }
  UiNode node;
  node.object = object;
  if (auto* g = object->GetComponent<Graphic>(); g && g->enabled()) node.graphic = g;
  node.toScreen = matrix;
  node.rect = rect;
  node.alpha = alpha;
  node.blocksRaycasts = blocks;
  node.interactable = interactable;
  node.clipped = clipped;
  node.clip = clip;
  nodes_.push_back(node);
  // The mask takes effect after its own node is stored, so it clips the children but not the
  // graphic on the mask object itself.
  if (auto* mask = object->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    Rect own = ScreenBounds(matrix, rect);
    clip = clipped ? Intersect(clip, own) : own;
    clipped = true;
  }
  for (int i = 0; i < object->transform->childCount(); ++i) {
    GameObject* child = object->transform->GetChild(i)->gameObject;
    if (!child->activeSelf() || child->IsDestroying()) continue;
    Matrix4x4 m = matrix;
    Rect r = rect;
    // A child without a RectTransform keeps its parent's matrix and rectangle.
    if (auto* crt = child->GetComponent<RectTransform>()) crt->Resolve(matrix, rect, m, r);
    Visit(child, m, r, alpha, blocks, interactable, clipped, clip);
  }
}

int Canvas::Draw(GlRenderer& r) const {
  UiMesh mesh;
  int drawn = 0;
  bool scissorOn = false;
  Rect scissor;
  for (const UiNode& n : nodes_) {
    if (!n.graphic || n.alpha <= 0) continue;
    // The scissor is touched only when clipping starts, stops or changes rectangle, so neighbours
    // under one mask share a single call.
    if (n.clipped != scissorOn || (n.clipped && !(n.clip == scissor))) {
      r.SetScissor(n.clipped ? &n.clip : nullptr);
      scissorOn = n.clipped;
      scissor = n.clip;
    }
    mesh.Clear();
    n.graphic->Populate(mesh, n.toScreen, n.rect, n.alpha);
    if (mesh.indices.empty()) continue;
    r.AddQuads(mesh.texture, BlendMode::ALPHA, false, mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(),
               mesh.indices.size());
    ++drawn;
  }
  if (scissorOn) r.SetScissor(nullptr);
  return drawn;
}

void CanvasGroup::Fade(float target, float seconds) {
  if (seconds <= 0) {
    alpha = target;
    fadeTime = 0;
    return;
  }
  // Starting from the current alpha lets a new fade take over from a running one without a jump.
  fadeFrom = alpha;
  fadeTo = target;
  fadeTime = seconds;
  fadeElapsed = 0;
}

void CanvasGroup::Update() {
  if (fadeTime <= 0) return;
  // For a fade from 1 to 0 over 2 seconds, 0.5 seconds elapsed gives t = 0.25 and alpha 0.75. At t
  // = 1 fadeTime goes back to 0, which ends isFading().
  fadeElapsed += Time::unscaledDeltaTime();
  float t = std::min(1.0f, fadeElapsed / fadeTime);
  alpha = fadeFrom + (fadeTo - fadeFrom) * t;
  if (t >= 1) fadeTime = 0;
}

}  // namespace engine
