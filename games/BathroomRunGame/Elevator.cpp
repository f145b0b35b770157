/*
 * Runs one elevator as a state machine. MoveIn and MoveOut start a ride from idle, UpdateGame
 * tests each frame whether the current stage is done, and SetState performs the entry action of
 * the next stage. While the character is carried or walks through the door, the elevator sets its
 * position directly. Both rides end in ILDE, which drops the character reference, so another ride
 * needs it assigned again.
 */
#include "games/BathroomRunGame/Elevator.h"

#include "games/BathroomRunGame/Game.h"
#include "games/BathroomRunGame/Player.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "presentation/sound/SoundSystem.h"

namespace BathroomRunGame {

using engine::Vector3;

namespace {
void Play(SoundIDs id) {
  if (SoundSystem* s = SoundSystem::Instance()) s->PlaySFX(id);
}
}  // namespace

void Elevator::OnCreated() { startPosition = transform->position(); }

void Elevator::Open() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Open");
  Play(SoundIDs::SFX_UI_ACCEPT);  // the bell
}

void Elevator::Close() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Close");
  Play(SoundIDs::SFX_IMPACT_SOFT_1);
}

Vector3 Elevator::GetStandPoint() const {
  engine::Transform* t = standPoint.Get();
  return t ? t->position() : transform->position();
}

Vector3 Elevator::GetOutPoint() const {
  engine::Transform* t = outPoint.Get();
  return t ? t->position() : transform->position();
}

Vector3 Elevator::GetForward() const { return transform->forward(); }

void Elevator::MoveIn() {
  if (state == State::ILDE) SetState(State::IN_MOVE_UP);
}

// The character is turned to face against the door's forward axis, into the cabin: a forward of
// (0, 0, -1) gives the heading of (0, 1), which is 0 degrees.
void Elevator::MoveOut() {
  if (state != State::ILDE) return;
  const Vector3 back = -GetForward();
  if (Player* p = player.Get()) p->targetDirection = HeadingOf(back.x, back.z);
  SetState(State::OUT_OPEN);
}

bool Elevator::AnimatorIn(const char* stateName) const {
  engine::Animator* a = animator.Get();
  return !a || a->GetCurrentStateName(0) == stateName;  // no doors: never wait for them
}

void Elevator::SetState(State next) {
  // Asking for the current state again does nothing, so an entry action with its sound runs once
  // per change.
  if (next == state) return;
  state = next;
  Player* p = player.Get();
  switch (state) {
    case State::IN_MOVE_UP:
      // The elevator drops first and the character is placed after it, because the stand point
      // moves with the cabin. From -7.5 at 10 units per second the rise takes 0.75 seconds.
      transform->SetPosition({startPosition.x, Y_LOW, startPosition.z});
      if (p) p->SetPosition(GetStandPoint());
      Play(SoundIDs::SFX_WHOOP_SMALL_1);
      break;
    case State::IN_OPEN:
    case State::OUT_OPEN:
      Open();
      break;
    case State::IN_GO_OUT:
      if (p) p->SetRunning(true);
      playerPosition = GetStandPoint();
      playerTargetPosition = GetOutPoint();
      break;
    case State::OUT_GO_IN:
      if (p) p->SetRunning(true);
      playerPosition = GetOutPoint();
      playerTargetPosition = GetStandPoint();
      break;
    case State::IN_CLOSE:
      Close();
      break;
    case State::OUT_CLOSE:
      if (p) p->SetRunning(false);
      Close();
      break;
    case State::ILDE:
      player.Reset();
      break;
  }
}

void Elevator::UpdateGame(float dt) {
  Player* p = player.Get();
  switch (state) {
    case State::IN_MOVE_UP: {
      Vector3 pos = transform->position();
      pos.y += MOVE_SPEED * dt;
      const bool arrived = pos.y >= 0.0f;
      // Clamped so that a long frame can't leave the cabin above the floor.
      if (arrived) pos.y = 0.0f;
      transform->SetPosition(pos);
      if (p) p->SetPosition(GetStandPoint());
      if (arrived) SetState(State::IN_OPEN);
      break;
    }
    case State::IN_OPEN:
      if (AnimatorIn("Open")) SetState(State::IN_GO_OUT);
      break;
    case State::OUT_OPEN:
      if (AnimatorIn("Open")) SetState(State::OUT_GO_IN);
      break;
    case State::IN_GO_OUT:
    case State::OUT_GO_IN: {
      playerPosition = Vector3::MoveTowards(playerPosition, playerTargetPosition, GO_OUT_SPEED * dt);
      if (p) p->SetPosition(playerPosition);
      if (Vector3::Distance(playerPosition, playerTargetPosition) < EPSILON) {
        // Both walks end here; the character's own state decides whether it starts to run.
        if (p && p->state == Player::State::ELEVATOR_IN) p->Run();
        SetState(state == State::IN_GO_OUT ? State::IN_CLOSE : State::OUT_CLOSE);
      }
      break;
    }
    case State::IN_CLOSE:
    case State::OUT_CLOSE:
      if (AnimatorIn("Close")) {
        // Only the exit ride ends the game, and only once its doors have shut.
        if (state == State::OUT_CLOSE)
          if (Game* g = GetGame()) g->End();
        SetState(State::ILDE);
      }
      break;
    case State::ILDE:
      break;
  }
}

}  // namespace BathroomRunGame
