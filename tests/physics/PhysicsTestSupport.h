/*
 * Turns 3D and 2D collision and trigger callbacks into text lines that tests can count or compare,
 * and builds box and ball objects in a given world. The recorded callbacks all go through Note,
 * which stores the line first and then may run a one-time action, so a test can change the world
 * from inside a report.
 */
#pragma once
// Small helpers shared by the physics tests: a report recorder and object builders.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/testing/TestWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionReports.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Records every report as "KIND:otherName:otherTag:otherLayer".
class Recorder : public Behaviour, public CollisionReceiver, public CollisionReceiver2D {
 public:
  std::vector<std::string> log;
  // When set, runs inside the first report of this kind.
  std::string actOn;
  std::function<void(Recorder&)> action;
  // Also copies every line here (outlives the recorder when its object is destroyed).
  std::vector<std::string>* sink = nullptr;

  // Matches only at the start of a line, so a short prefix counts more: "COLLISION_ENTER" covers
  // every partner, "COLLISION_ENTER:Ground:Floor:0" a single one.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : log) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  void OnCollisionEnter(const Collision& c) override { Note("COLLISION_ENTER", c.otherName, c.otherTag, c.otherLayer); }
  void OnCollisionStay(const Collision& c) override { Note("COLLISION_STAY", c.otherName, c.otherTag, c.otherLayer); }
  void OnCollisionExit(const Collision& c) override { Note("COLLISION_EXIT", c.otherName, c.otherTag, c.otherLayer); }
  void OnTriggerEnter(Collider& o) override { Note("TRIGGER_ENTER", o.name(), o.tag(), o.gameObject->layer()); }
  void OnTriggerStay(Collider& o) override { Note("TRIGGER_STAY", o.name(), o.tag(), o.gameObject->layer()); }
  void OnTriggerExit(Collider& o) override { Note("TRIGGER_EXIT", o.name(), o.tag(), o.gameObject->layer()); }
  // The 2D callbacks write the same kinds as the 3D ones. 2D stays are not overridden and leave no
  // line.
  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("COLLISION_ENTER", c.otherName, c.otherTag, c.otherLayer);
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    Note("COLLISION_EXIT", c.otherName, c.otherTag, c.otherLayer);
  }
  void OnTriggerEnter2D(Collider2D& o) override { Note("TRIGGER_ENTER", o.name(), o.tag(), o.gameObject->layer()); }
  void OnTriggerExit2D(Collider2D& o) override { Note("TRIGGER_EXIT", o.name(), o.tag(), o.gameObject->layer()); }

 private:
  void Note(const char* kind, const std::string& name, const std::string& tag, int layer) {
    log.push_back(std::string(kind) + ":" + name + ":" + tag + ":" + std::to_string(layer));
    // Written before the action runs, so the line survives even when the action destroys this
    // recorder.
    if (sink) sink->push_back(gameObject->name + " " + log.back());
    if (action && actOn == kind) {
      // The action is copied and the member cleared before the call. It therefore runs once even
      // if it causes further reports, and the running function does not depend on a member of a
      // recorder it may destroy.
      auto a = action;
      action = nullptr;
      a(*this);
    }
  }
};

// The size goes to the collider and the transform keeps its scale. Without body the box is a
// static collider.
inline GameObject* Box(World& w, const std::string& name, Vector3 pos, Vector3 size, bool body = false) {
  GameObject* o = w.CreateGameObject(name);
  o->transform->SetPosition(pos);
  o->AddComponent<BoxCollider>()->SetSize(size);
  if (body) o->AddComponent<Rigidbody>();
  return o;
}

// Unlike Box, this adds a Rigidbody unless told otherwise.
inline GameObject* Ball(World& w, const std::string& name, Vector3 pos, float radius, bool body = true) {
  GameObject* o = w.CreateGameObject(name);
  o->transform->SetPosition(pos);
  o->AddComponent<SphereCollider>()->SetRadius(radius);
  if (body) o->AddComponent<Rigidbody>();
  return o;
}

}  // namespace physics_test
