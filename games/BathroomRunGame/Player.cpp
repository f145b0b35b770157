/*
 * Drives the character through a one-way run of states, from riding in to riding out. Move gathers
 * drag into a velocity, and UpdateGame hands it to the physics body while running, or walks the
 * character to its out point once the end zone is touched. SetState switches the body between
 * kinematic and simulated to match. Run must be called to leave the first state; contacts count
 * only while running.
 */
#include "games/BathroomRunGame/Player.h"

#include "games/BathroomRunGame/Game.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/sound/SoundSystem.h"

namespace BathroomRunGame {

using engine::Vector3;

void Player::OnCreated() {
  // Read once here, so moving the out point later does not change the destination.
  if (engine::Transform* t = outPoint.Get()) outPosition = t->position();
  const Vector3 f = transform->forward();
  direction = targetDirection = HeadingOf(f.x, f.z);
}

void Player::BeginGame() {
  GameItem::BeginGame();
  // Straight into the elevator state, standing, at rest; the body rides kinematic until it runs.
  state = State::ELEVATOR_IN;
  // Set directly because SetRunning returns early when the flag is already false, which would
  // leave the animator untouched.
  isRunning = false;
  if (engine::Animator* a = animator.Get()) a->SetBool("IsRunning", false);
  dragVelocity = Vector3::zero();
  if (engine::Rigidbody* b = body.Get()) {
    b->SetKinematic(true);
    b->SetUseGravity(false);
  }
}

// Steps add up until Stop or BeginGame clears them. With the defaults, a step of 3 from rest
// scales to 6 and is clamped to 4.
void Player::Move(Vector3 step) { dragVelocity = Vector3::ClampMagnitude(dragVelocity + step * moveScale, speed); }

Vector3 Player::GetPosition() const { return transform->position(); }

void Player::SetPosition(Vector3 position) {
  if (engine::Rigidbody* b = body.Get()) b->SetPosition(position);
  transform->SetPosition(position);
}

void Player::SetTargetDirection(Vector3 dir) { targetDirection = HeadingOf(dir.x, dir.z); }

void Player::SetRunning(bool running) {
  if (running == isRunning) return;
  isRunning = running;
  if (engine::Animator* a = animator.Get()) a->SetBool("IsRunning", running);
}

void Player::Run() {
  if (state == State::ELEVATOR_IN) SetState(State::RUN);
}

void Player::SetState(State next) {
  // Re-entering the current state does nothing, so Game::Out is not called again while the state
  // stays ELEVATOR_OUT.
  if (next == state) return;
  state = next;
  engine::Rigidbody* b = body.Get();
  switch (state) {
    case State::RUN:
      if (b) {
        b->SetKinematic(false);
        b->SetUseGravity(true);
      }
      break;
    case State::OUT:
      if (b) {
        b->SetKinematic(true);
        b->SetUseGravity(false);
      }
      SetRunning(true);
      break;
    case State::ELEVATOR_OUT:
      if (Game* g = GetGame()) g->Out();
      SetRunning(false);
      break;
    case State::ELEVATOR_IN:
      break;
  }
}

void Player::UpdateGame(float dt) {
  engine::Rigidbody* b = body.Get();
  if (state == State::RUN && b) {
    // Only x and z are replaced; y is kept so that gravity still acts on the body.
    Vector3 v = b->velocity();
    if (dragVelocity.magnitude() < EPSILON) {
      v.x = 0.0f;
      v.z = 0.0f;
    } else {
      SetTargetDirection(dragVelocity);
      v.x = dragVelocity.x;
      v.z = dragVelocity.z;
    }
    b->SetVelocity(v);
    SetRunning(v.magnitude() >= MIN_SPEED);
  } else if (state == State::OUT) {
    const Vector3 to = outPosition - GetPosition();
    // MoveTowards stops at the target without overshooting, so arrival is noticed on a following
    // update. At speed 4 and dt 0.02 a step covers 0.08.
    if (to.magnitude() < EPSILON) {
      SetState(State::ELEVATOR_OUT);
    } else {
      SetTargetDirection(to);
      SetPosition(Vector3::MoveTowards(GetPosition(), outPosition, speed * dt));
    }
  }
  // Turning is gradual in every state: 720 degrees a second at dt 0.02 allows 14.4 degrees.
  direction = engine::Mathf::MoveTowardsAngle(direction, targetDirection, rotateSpeed * dt);
  const engine::Quaternion r = engine::Quaternion::Euler(0.0f, direction, 0.0f);
  if (b) b->SetRotation(r);
  transform->SetRotation(r);
}

void Player::OnTriggerEnter(engine::Collider& other) {
  // Once the end zone has moved the state to OUT, a dead zone can no longer lose the level.
  if (state != State::RUN) return;
  const std::string& tag = other.gameObject->tag();
  if (tag == "EndZone") {
    if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_COLLECT_ITEM_1);
    SetState(State::OUT);
  } else if (tag == "DeadZone") {
    if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_LOSE);
    SetLose();
  }
}

void Player::OnCollisionEnter(const engine::Collision& collision) {
  if (state != State::RUN || collision.otherTag != "Obstacle") return;
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(SoundIDs::SFX_IMPACT_HARD_1);
  SetLose();
}

}  // namespace BathroomRunGame
