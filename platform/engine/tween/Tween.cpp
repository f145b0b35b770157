/*
 * Implements the tween and sequence handles, which hold no tween state of their own. Each call
 * finds the record in the manager by handle, changes or reads it, and does nothing or returns a
 * zero value when the record is gone. Sequence methods place items on a timeline using two marks
 * in the record: cursor, the end of everything placed so far, and lastPlaced, the start of the
 * latest item. Placing is possible only until the sequence starts or is nested in another one.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log/Log.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/tween/TweenRecord.h"

namespace engine {

namespace {
// Negative, infinite and NaN times all become 0, so they cannot spoil later time sums.
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

// Every setter looks its record up afresh: the handle may be stale, and then it does nothing.
#define TWEEN_RECORD_OR_RETURN(value)                                 \
  TweenManager::Record* r = manager ? manager->Find(*this) : nullptr; \
  if (r == nullptr) return value

Tween& Tween::SetDelay(float seconds) {
  TWEEN_RECORD_OR_RETURN(*this);
  r->delay = NonNegative(seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  TWEEN_RECORD_OR_RETURN(*this);
  r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  TWEEN_RECORD_OR_RETURN(*this);
  if (r->isSequence && type != LoopType::RESTART) {
    Log::Warning("[Tween] sequences loop with RESTART only");
    type = LoopType::RESTART;
  }
  // Any negative count becomes -1, the endless marker, and 0 is raised to 1, so a stored count is
  // never 0.
  r->loops = count < 0 ? -1 : std::max(count, 1);
  r->loopType = type;
  return *this;
}

// Holds one callback; a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> callback) {
  TWEEN_RECORD_OR_RETURN(*this);
  r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  TWEEN_RECORD_OR_RETURN(*this);
  r->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  TWEEN_RECORD_OR_RETURN(*this);
  r->target = target;
  return *this;
}

// Call this before From, which reads the flag at once rather than when the tween starts.
Tween& Tween::SetRelative(bool relative) {
  TWEEN_RECORD_OR_RETURN(*this);
  r->relative = relative;
  return *this;
}

// With a current value of 2 and a given value of 5, the tween starts at 5 and ends at 2; when
// relative, it starts at 2 + 5 = 7. The write happens during this call, even if a delay is set.
Tween& Tween::From() {
  TWEEN_RECORD_OR_RETURN(*this);
  // A second From would read the value the first one wrote and lose the original end, hence the
  // fromSet check.
  if (r->isSequence || r->valueKind == VALUE_NONE || r->started || r->fromSet) return *this;
  // get and set below may touch the linked owner, so a dead owner must stop the call here.
  if (r->link && !r->link()) return *this;
  float current[4] = {};
  r->get(current);
  // The number of floats in use; the remaining kinds, quaternions among them, take all four.
  const int n = r->valueKind == VALUE_FLOAT     ? 1
                : r->valueKind == VALUE_VECTOR2 ? 2
                : r->valueKind == VALUE_VECTOR3 ? 3
                                                : 4;
  for (int i = 0; i < n; ++i) {
    r->end[i] = current[i];
    r->start[i] = r->given[i];
  }
  if (r->relative) {
    // Rotations are combined by multiplication, as adding their components would not give a
    // rotation.
    if (r->valueKind == VALUE_QUATERNION) {
      const Quaternion q = Quaternion(current[0], current[1], current[2], current[3]) *
                           Quaternion(r->given[0], r->given[1], r->given[2], r->given[3]);
      r->start[0] = q.x, r->start[1] = q.y, r->start[2] = q.z, r->start[3] = q.w;
    } else {
      for (int i = 0; i < n; ++i) r->start[i] = current[i] + r->given[i];
    }
  }
  r->fromSet = true;
  r->set(r->start);
  return *this;
}

// A tween has one link, so this replaces an earlier one, including the link that a transform
// shorthand sets.
Tween& Tween::SetLink(std::function<bool()> isAlive) {
  TWEEN_RECORD_OR_RETURN(*this);
  r->link = std::move(isAlive);
  return *this;
}

Tween& Tween::SetLink(const Object* owner) {
  if (owner == nullptr) return *this;
  // Captures the id, not the pointer, so the check never touches a destroyed owner. A null owner
  // leaves any existing link as it was.
  const ObjectId id = owner->Id();
  return SetLink([id] { return Object::Resolve(id) != nullptr; });
}

void Tween::Pause() {
  TWEEN_RECORD_OR_RETURN();
  r->paused = true;
}

void Tween::Play() {
  TWEEN_RECORD_OR_RETURN();
  r->paused = false;
}

void Tween::Kill(bool complete) {
  TWEEN_RECORD_OR_RETURN();
  if (r->nested) {
    Log::Warning("[Tween] a tween inside a sequence is killed with its sequence");
    return;
  }
  // A counter rather than a flag, so a Kill made inside a callback does not end the outer call's
  // protection.
  ++manager->callbackDepth;  // compaction waits until the kill and its callbacks are over
  manager->Finish(*r, complete);
  --manager->callbackDepth;
  manager->Compact();
}

bool Tween::IsActive() const { return manager && manager->Find(*this) != nullptr; }

// Also true while the tween waits out its delay, since only the paused flag is checked.
bool Tween::IsPlaying() const {
  const TweenManager::Record* r = manager ? manager->Find(*this) : nullptr;
  return r && !r->paused;
}

float Tween::Duration() const {
  const TweenManager::Record* r = manager ? manager->Find(*this) : nullptr;
  if (!r) return 0.0f;
  if (!r->isSequence || r->started) return r->duration;
  // Before a sequence starts, its length is worked out from the items: a total of 7 s with a 1 s
  // delay and 3 loops gives 2 s. The max keeps an endless count of -1 from making the result
  // negative.
  return static_cast<float>((manager->TotalLength(*r) - r->delay) / std::max(r->loops, 1));
}

float Tween::Elapsed() const {
  const TweenManager::Record* r = manager ? manager->Find(*this) : nullptr;
  if (!r) return 0.0f;
  // The record's time includes the delay: 0.8 s elapsed with a 0.5 s delay reads 0.3, and 0.2 s
  // reads 0.
  return static_cast<float>(std::max(0.0, r->elapsed - r->delay));
}

namespace {
// Checks that items may be added: the sequence is alive, not started and not itself nested.
TweenManager::Record* Editable(TweenManager::Record* s) {
  if (s == nullptr || !s->isSequence) return nullptr;
  if (s->started || s->nested) {
    Log::Warning("[Tween] a sequence that has started or sits inside another cannot take new items");
    return nullptr;
  }
  return s;
}
}  // namespace

// Append and Join end here too, so the checks on both the sequence and the added tween live in
// this method.
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  TweenManager::Record* s = manager ? Editable(manager->Find(*this)) : nullptr;
  if (!s) return *this;
  TweenManager::Record* c = manager->Find(tween);
  // Refusing the sequence itself and nested tweens keeps each tween under one parent at most.
  if (c == nullptr || c == s || c->nested) {
    Log::Warning("[Tween] a sequence takes only live tweens that are not in a sequence already");
    return *this;
  }
  const float start = NonNegative(atSeconds);
  c->nested = true;
  manager->needsCompact = true;
  s->items.push_back({start, tween.index, {}, false});
  s->lastPlaced = start;
  // An item that ends before the cursor leaves it alone: with the cursor at 2, a 1 s tween at 0.5
  // keeps 2, and a 3 s tween moves it to 3.5. The length is read now, so set the tween's delay and
  // loops before adding it.
  s->cursor = static_cast<float>(std::max<double>(s->cursor, start + manager->TotalLength(*c)));
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  TweenManager::Record* s = manager ? manager->Find(*this) : nullptr;
  return s ? Insert(s->cursor, tween) : *this;
}

// After a 1 s tween and a 2 s tween are appended to an empty sequence, Join starts at 1, beside
// the second.
Sequence& Sequence::Join(Tween tween) {
  TweenManager::Record* s = manager ? manager->Find(*this) : nullptr;
  return s ? Insert(s->lastPlaced, tween) : *this;
}

// Adds no item and leaves lastPlaced alone, so a following Join still lines up with the item
// before the gap.
Sequence& Sequence::AppendInterval(float seconds) {
  TweenManager::Record* s = manager ? Editable(manager->Find(*this)) : nullptr;
  if (s) s->cursor += NonNegative(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenManager::Record* s = manager ? Editable(manager->Find(*this)) : nullptr;
  if (!s) return *this;
  const float shift = NonNegative(seconds);
  // Items and both marks move together, or later Append and Join calls would land too early.
  // Starts of 0 and 1 with the cursor at 3 become 0.5, 1.5 and 3.5 for a shift of 0.5.
  for (TweenSequenceItem& item : s->items) item.start += shift;
  s->cursor += shift;
  s->lastPlaced += shift;
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  TweenManager::Record* s = manager ? Editable(manager->Find(*this)) : nullptr;
  if (!s) return *this;
  const float start = NonNegative(atSeconds);
  // NO_CHILD marks an item without a tween. It has no length, so the cursor moves only when the
  // callback lies beyond it.
  s->items.push_back({start, NO_CHILD, std::move(callback), false});
  s->lastPlaced = start;
  s->cursor = std::max(s->cursor, start);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenManager::Record* s = manager ? manager->Find(*this) : nullptr;
  return s ? InsertCallback(s->cursor, std::move(callback)) : *this;
}

#undef TWEEN_RECORD_OR_RETURN

}  // namespace engine
