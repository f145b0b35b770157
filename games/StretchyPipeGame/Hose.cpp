/*
 * Turns a level's hose settings into a hanging chain of physics bodies with a tube drawn round it.
 * ReadHose checks the settings and replaces bad ones with defaults; BuildHose takes the result,
 * sets the layer collisions, then walks the joints from the root to the free end, hanging each on
 * the one before by a HoseLink and handing it to the Loxo. The root joint is fixed at the pipe's
 * mouth, and the last joint alone carries the touch zone, the nozzle and the water.
 */
#include "games/StretchyPipeGame/Hose.h"

#include <string>

#include "games/StretchyPipeGame/HoseLink.h"
#include "games/StretchyPipeGame/Joint.h"
#include "games/StretchyPipeGame/LevelArt.h"
#include "games/StretchyPipeGame/Loxo.h"
#include "platform/render/scene/ParticleSystem.h"
#include "games/StretchyPipeGame/Pipe.h"
#include "games/common/LevelShapes.h"
#include "games/common/LevelTunables.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TagsAndLayers.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/MeshRenderer.h"

namespace StretchyPipeGame {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace HoseLayers {

namespace {
// A layer already known by this name wins; otherwise the first unnamed slot from `preferred`
// upwards gets the name, so later calls find it by lookup. Slots below `preferred` are not tried.
// With none free the answer is layer 0, after a warning.
int Named(const char* name, int preferred) {
  int layer = engine::LayerMask::NameToLayer(name);
  if (layer >= 0) return layer;
  for (int i = preferred; i < engine::LayerMask::LAYER_COUNT; ++i)
    if (engine::LayerMask::LayerToName(i).empty()) {
      engine::LayerMask::DefineLayer(i, name);
      return i;
    }
  engine::Log::Warning(std::string("StretchyPipeGame: no free layer slot for '") + name + "'");
  return 0;
}
}  // namespace

// Joint::OnCreated looks this layer up by the same text and does not define it, so the two names
// must stay equal.
int DropItem() { return Named("DropItem", 12); }
int Hose() { return Named("Hose", 13); }
int Touch() { return Named("HoseTouch", 14); }

}  // namespace HoseLayers

namespace {

constexpr float JOINT_MASS = 0.3f;
constexpr float JOINT_DRAG = 1.5f;

// The springs are stepped explicitly: the chain's fastest mode (neighbours swinging against each
// other, four springs' worth on one mass) must stay well inside what one physics step can follow.
bool StableAtTheStep(float stiffness, float damping) {
  // With a step of 0.02 s the defaults 60 and 2 give w2 = 0.32 and gamma = 0.53, so 1.39 passes
  // the limit of 3. A stiffness of 400 gives 2.13 + 1.07 = 3.2 and is refused.
  const float dt = engine::Time::fixedDeltaTime();
  const float w2 = 4.0f * stiffness / JOINT_MASS * dt * dt;
  const float gamma = 4.0f * damping / JOINT_MASS * dt;
  return w2 + 2.0f * gamma < 3.0f;
}

// The hose layer also ignores itself, so neighbouring joints may overlap without pushing each
// other apart; only the openings' layer stays in contact with it.
void IsolateLayers() {
  const int drop = HoseLayers::DropItem(), hose = HoseLayers::Hose(), touch = HoseLayers::Touch();
  for (int l = 0; l < engine::LayerMask::LAYER_COUNT; ++l) {
    engine::Physics::IgnoreLayerCollision(touch, l, true);
    if (l != drop) engine::Physics::IgnoreLayerCollision(hose, l, true);
  }
}

}  // namespace

// Each setting is checked by itself, so one rejected member leaves the others as the level gave
// them.
HoseSpec ReadHose(const LooGames::LevelTunables& tun) {
  HoseSpec spec;
  const nlohmann::json& raw = tun.Raw();
  if (raw.contains("hoseJoints")) {
    std::vector<float> joints;
    bool rising = raw["hoseJoints"].is_array();
    if (rising)
      for (const auto& d : raw["hoseJoints"]) {
        // Each distance must exceed the one before by more than 0.05, which keeps every link's
        // rest length above zero. An entry that is no number spoils the whole list.
        if (!d.is_number() || (!joints.empty() && d.get<float>() <= joints.back() + 0.05f)) rising = false;
        if (d.is_number()) joints.push_back(d.get<float>());
      }
    // The size test comes first, so front() is never asked of an empty list.
    if (joints.size() != 4 || !rising || joints.front() < 0) {
      tun.Reject("hoseJoints", joints.size() < 4 ? "needs four joints (the tube is swept through four); 0, 0.5, 1, 1.5 instead"
                                                 : "needs four rising distances from the root; 0, 0.5, 1, 1.5 instead");
    } else {
      spec.joints = joints;
    }
  }
  spec.ringPoints = tun.Int("ringPoints", 10);
  if (spec.ringPoints < Loxo::MAX_POINTS) {
    tun.Reject("ringPoints", "needs at least ten points per joint (one ring of the tube); 10 instead");
    spec.ringPoints = Loxo::MAX_POINTS;
  }
  spec.radius = tun.Float("hoseRadius", spec.radius);
  if (spec.radius <= 0.02f || spec.radius > 0.6f) {
    tun.Reject("hoseRadius", "must lie in (0.02, 0.6]; 0.15 instead");
    spec.radius = 0.15f;
  }
  spec.colour = tun.Colour("hoseColour", spec.colour);
  spec.maxLength = tun.Float("maxLength", spec.maxLength);
  if (spec.maxLength < Loxo::MIN_LENGTH) {
    tun.Reject("maxLength", "must reach at least the hose's shortest length (1); 3 instead");
    spec.maxLength = 3.0f;
  }
  spec.stiffness = tun.Float("hoseStiffness", spec.stiffness);
  spec.damping = tun.Float("hoseDamping", spec.damping);
  // Stability depends on both values together, so both go back to their defaults even when only
  // one is out of range.
  if (spec.stiffness <= 0 || spec.damping < 0 || !StableAtTheStep(spec.stiffness, spec.damping)) {
    tun.Reject("hoseStiffness", "with hoseDamping must be positive and soft enough for the physics step "
                                "(a stiffer hose shakes itself apart); 60 and 2 instead");
    spec.stiffness = 60.0f;
    spec.damping = 2.0f;
  }
  return spec;
}

// `into` points from the root back up the pipe, and the joints are laid the opposite way. For a
// pipe from (0, 5.5) to (0, 2.6) it is (0, 1, 0), and the default joints start at heights 2.6,
// 2.1, 1.6 and 1.1. `before` and `root` must lie apart, or there is no direction to follow.
Loxo* BuildHose(const HoseSpec& spec, Pipe* startPipe, Vector3 before, Vector3 root) {
  IsolateLayers();
  const Vector3 into = (before - root).normalized();
  const Quaternion facing = Quaternion::LookRotation(Vector3::forward(), into);

  GameObject* hoseGo = GameObject::Create("Hose", startPipe->transform);
  hoseGo->transform->SetPosition(root);
  GameObject* rootGo = GameObject::Create("Root", hoseGo->transform);
  rootGo->transform->SetPositionAndRotation(root, facing);

  auto material = engine::Material::Create(spec.colour);
  hoseGo->AddComponent<engine::MeshFilter>();
  hoseGo->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  auto* loxo = hoseGo->AddComponent<Loxo>();  // hands its tube mesh to the filter when it wakes
  loxo->startPoint = rootGo->transform;
  loxo->MAX_LENGTH = spec.maxLength;
  // The collar the hose is clamped to at the pipe's mouth.
  Art::Collar(rootGo->transform, Color::FromHex(0xB0BEC5));

  engine::Rigidbody* previous = nullptr;
  for (size_t i = 0; i < spec.joints.size(); ++i) {
    GameObject* go = GameObject::Create("Joint" + std::to_string(i), hoseGo->transform);
    go->SetLayer(HoseLayers::Hose());
    go->transform->SetPositionAndRotation(root - into * spec.joints[i], facing);
    auto* body = go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::SphereCollider>()->SetRadius(spec.radius);
    const bool first = i == 0, last = i + 1 == spec.joints.size();
    // The first joint is kinematic and gets no link of its own: it holds the chain's weight at the
    // root.
    if (first) {
      body->SetKinematic(true);
      body->SetUseGravity(false);
    } else {
      body->SetMass(JOINT_MASS);
      body->SetDrag(JOINT_DRAG);
      // The chain swings only in the plane of the pipes. Physics may not turn the joints, because
      // Joint::UpdateGame sets their orientation.
      body->SetConstraints(engine::FREEZE_POSITION_Z | engine::FREEZE_ROTATION);
      auto* link = go->AddComponent<HoseLink>();
      link->self = body;
      link->previous = previous;
      // The springs are at rest in the pose built here; with the defaults each link is 0.5 long
      // until gravity stretches it.
      link->restLength = spec.joints[i] - spec.joints[i - 1];
      link->stiffness = spec.stiffness;
      link->damping = spec.damping;
    }
    auto* joint = go->AddComponent<Joint>();
    joint->body = body;
    joint->IsLastBody = last;
    // One ring of the cross-section, round the joint's up axis; the tenth point closes it on the first.
    for (int k = 0; k < spec.ringPoints; ++k) {
      GameObject* p = GameObject::Create("Ring" + std::to_string(k), go->transform);
      // The remainder makes the ring close exactly: with ten points they stand 40 degrees apart,
      // and k = 9 falls back to angle 0. Extra points go round again, so k = 10 repeats k = 1.
      const float a = 2.0f * 3.14159265f * static_cast<float>(k % (Loxo::MAX_POINTS - 1)) / (Loxo::MAX_POINTS - 1);
      p->transform->SetLocalPosition({spec.radius * std::cos(a), 0, spec.radius * std::sin(a)});
      joint->ringPoints.push_back(p->transform);
    }
    if (last) {
      GameObject* zone = GameObject::Create("TouchZone", go->transform);
      zone->SetLayer(HoseLayers::Touch());
      auto* box = zone->AddComponent<engine::BoxCollider>();
      box->SetTrigger(true);
      box->SetSize({Joint::TOUCH_ZONE_IDLE, Joint::TOUCH_ZONE_IDLE, Joint::TOUCH_ZONE_DEPTH});
      joint->touchZone = box;
      // The brass nozzle at the free end, and the water out of it.
      LooGames::Shapes::MeshObject("Nozzle", engine::MeshFactory::Cylinder(spec.radius * 1.3f, 0.32f, 18, spec.radius, true),
                                   engine::Material::Create(Color::FromHex(0xD4A017)), {0, -0.06f, 0}, go->transform);
      loxo->waterFX = Art::WaterSpray(go->transform, 2.4f);
      loxo->lastBody = joint;
    }
    // Joints are added in order from the root to the free end.
    loxo->childPoints.push_back(joint);
    previous = body;
  }
  return loxo;
}

}  // namespace StretchyPipeGame
