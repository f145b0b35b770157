/*
 * Steps pooled records that move values over time, play items on a shared timeline or fire a
 * delayed callback. Create takes a free slot or grows the deque, then appends the index to
 * running; a handle holds index and generation, which Find checks. Update walks running, and
 * Evaluate picks the value path, which reads the start, eases and writes, or the sequence path,
 * which steps child records and callbacks. An ended record is first marked dead; Compact drops it
 * from running and frees its slot later, once updating and callbackDepth are both zero.
 */
#include "platform/engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log/Log.h"
#include "platform/engine/tween/TweenRecord.h"

namespace engine {

namespace {
// Beyond this many whole loops in one step, the skipped loops are not played one by one.
constexpr int MAX_LOOPS_PER_STEP = 64;
// Ends are reached within a microsecond, so rounding of summed frame lengths never costs a frame.
constexpr double TIME_EPSILON = 1e-6;

// Number of floats a kind uses in start, end and given. Zero, for a record with no value, makes
// StartValue and Write return before they reach get or set, which are empty then.
int Components(int kind) {
  switch (kind) {
    case VALUE_FLOAT:
      return 1;
    case VALUE_VECTOR2:
      return 2;
    case VALUE_VECTOR3:
      return 3;
    case VALUE_QUATERNION:
    case VALUE_COLOR:
      return 4;
    default:
      return 0;
  }
}

Quaternion ToQuaternion(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void FromQuaternion(Quaternion q, float* v) {
  v[0] = q.x;
  v[1] = q.y;
  v[2] = q.z;
  v[3] = q.w;
}
}  // namespace

TweenManager::TweenManager() : records(std::make_unique<std::deque<Record>>()) { running.reserve(64); }

// Defaulted here and not in the header because destroying the deque needs the full Record type,
// which the header just declares.
TweenManager::~TweenManager() = default;

// Puts a fresh record at the end of running, so it is stepped after those already there. endValue
// may be null for a kind with no components, since the copy loop then runs zero times.
Tween TweenManager::Create(int valueKind, const float* endValue, float duration) {
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records->size());
    records->emplace_back();
  }
  Record& r = (*records)[index];
  r = Record{};
  // A reused slot gets a new generation, so handles to its former tween stop matching in Find.
  // Zero is skipped on wrap-around because Find refuses it and Release reads it as a free slot.
  r.generation = nextGeneration++;
  if (nextGeneration == 0) nextGeneration = 1;
  r.alive = true;
  r.valueKind = valueKind;
  // A negative, NaN or infinite duration becomes 0, which EvaluateValue finishes on the first step
  // that reaches the end of the delay.
  r.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
  for (int i = 0; i < Components(valueKind); ++i) r.given[i] = endValue[i];
  running.push_back(index);
  return Tween(this, index, r.generation);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                       float duration) {
  Tween t = Create(VALUE_FLOAT, &endValue, duration);
  // Find cannot give null here, as Create has just made the record alive. The typed callbacks are
  // wrapped to work on float arrays, so one evaluation path serves the different kinds. A missing
  // getter reads as 0 and a missing setter skips the write.
  Record& r = *Find(t);
  r.get = [g = std::move(getter)](float* v) { v[0] = g ? g() : 0.0f; };
  r.set = [s = std::move(setter)](const float* v) {
    if (s) s(v[0]);
  };
  return t;
}

Tween TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                       float duration) {
  const float e[2] = {endValue.x, endValue.y};
  Tween t = Create(VALUE_VECTOR2, e, duration);
  Record& r = *Find(t);
  r.get = [g = std::move(getter)](float* v) {
    Vector2 x = g ? g() : Vector2();
    v[0] = x.x;
    v[1] = x.y;
  };
  r.set = [s = std::move(setter)](const float* v) {
    if (s) s(Vector2(v[0], v[1]));
  };
  return t;
}

Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                       float duration) {
  const float e[3] = {endValue.x, endValue.y, endValue.z};
  Tween t = Create(VALUE_VECTOR3, e, duration);
  Record& r = *Find(t);
  r.get = [g = std::move(getter)](float* v) {
    Vector3 x = g ? g() : Vector3();
    v[0] = x.x;
    v[1] = x.y;
    v[2] = x.z;
  };
  r.set = [s = std::move(setter)](const float* v) {
    if (s) s(Vector3(v[0], v[1], v[2]));
  };
  return t;
}

Tween TweenManager::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                       float duration) {
  const float e[4] = {endValue.x, endValue.y, endValue.z, endValue.w};
  Tween t = Create(VALUE_QUATERNION, e, duration);
  Record& r = *Find(t);
  // Without a getter the rotation starts from identity, because four zeros would not be a
  // rotation.
  r.get = [g = std::move(getter)](float* v) { FromQuaternion(g ? g() : Quaternion::identity(), v); };
  r.set = [s = std::move(setter)](const float* v) {
    if (s) s(ToQuaternion(v));
  };
  return t;
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                       float duration) {
  const float e[4] = {endValue.r, endValue.g, endValue.b, endValue.a};
  Tween t = Create(VALUE_COLOR, e, duration);
  Record& r = *Find(t);
  r.get = [g = std::move(getter)](float* v) {
    Color c = g ? g() : Color();
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
    v[3] = c.a;
  };
  r.set = [s = std::move(setter)](const float* v) {
    if (s) s(Color(v[0], v[1], v[2], v[3]));
  };
  return t;
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime) {
  // The delay is the whole wait: with a zero duration, the first step that reaches it finishes the
  // record, and callback then runs as its onComplete.
  Tween t = Create(VALUE_NONE, nullptr, 0.0f);
  Record& r = *Find(t);
  r.delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  r.onComplete = std::move(callback);
  r.unscaled = unscaledTime;
  return t;
}

Sequence TweenManager::NewSequence() {
  // The zero duration is a placeholder; PrepareSequence replaces it with the length of the items
  // when the sequence starts.
  Tween t = Create(VALUE_NONE, nullptr, 0.0f);
  Find(t)->isSequence = true;
  return Sequence(this, t.index, t.generation);
}

TweenManager::Record* TweenManager::Find(const Tween& handle) {
  if (handle.manager != this || handle.generation == 0 || handle.index >= records->size()) return nullptr;
  Record& r = (*records)[handle.index];
  // Rejects handles to ended tweens and to slots since given to another one. If slot 3 now has
  // generation 9, a handle with index 3 and generation 5 gives null.
  return r.alive && r.generation == handle.generation ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(const Tween& handle) const {
  return const_cast<TweenManager*>(this)->Find(handle);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (updating > 0) {
    Log::Warning("[Tween] Update called from inside a tween callback; ignored");
    return;
  }
  if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;  // also NaN
  if (!(unscaledDeltaTime >= 0.0f)) unscaledDeltaTime = 0.0f;
  ++updating;
  const size_t count = running.size();  // tweens created from here on wait for the next Update
  for (size_t i = 0; i < count; ++i) {
    // A callback may make running grow and reallocate, so it is read by index. Positions do not
    // shift meanwhile, because Compact does nothing while updating is above zero.
    Record& r = (*records)[running[i]];
    if (!r.alive || r.nested || r.paused) continue;
    const Step step = Evaluate(r, r.elapsed + (r.unscaled ? unscaledDeltaTime : deltaTime));
    if (!r.alive) continue;  // killed by one of its own callbacks
    if (step == Step::FINISHED) {
      // Marked dead before onComplete runs, so while its own callback runs Find no longer returns
      // it and Finish on it does nothing.
      MarkDead(r);
      RunCallback(r.onComplete);
    } else if (step == Step::DEAD) {
      MarkDead(r);
    }
  }
  --updating;
  Compact();
}

TweenManager::Step TweenManager::Evaluate(Record& record, double time) {
  // The link is asked before anything is read or written, so the getter and setter are not called
  // once it reports false. A DEAD result also skips onComplete.
  if (record.link && !record.link()) return Step::DEAD;
  return record.isSequence ? EvaluateSequence(record, time) : EvaluateValue(record, time);
}

// Runs on the first step past the delay and not again on a replay. With fromSet, start and end are
// used as they stand and the getter is not called.
void TweenManager::StartValue(Record& r) {
  r.started = true;
  if (r.fromSet) return;
  const int n = Components(r.valueKind);
  if (n == 0) return;
  r.get(r.start);
  if (!r.relative) {
    std::copy(r.given, r.given + n, r.end);
  } else if (r.valueKind == VALUE_QUATERNION) {
    // Relative rotations are composed by multiplication; adding the components would not turn by
    // the given rotation.
    FromQuaternion(ToQuaternion(r.start) * ToQuaternion(r.given), r.end);
  } else {
    for (int i = 0; i < n; ++i) r.end[i] = r.start[i] + r.given[i];
  }
}

void TweenManager::Write(Record& r, float e) {
  const int n = Components(r.valueKind);
  if (n == 0) return;
  float v[4];
  if (r.valueKind == VALUE_QUATERNION) {
    FromQuaternion(Quaternion::SlerpUnclamped(ToQuaternion(r.start), ToQuaternion(r.end), e), v);
  } else {
    for (int i = 0; i < n; ++i) v[i] = r.start[i] + (r.end[i] - r.start[i]) * e;
  }
  r.set(v);
}

TweenManager::Step TweenManager::EvaluateValue(Record& r, double time) {
  r.elapsed = time;
  if (time < r.delay - TIME_EPSILON) return Step::RUNNING;
  if (!r.started) StartValue(r);
  const double local = time - r.delay;
  const double duration = r.duration;
  float p = 1.0f;
  bool finished = false;
  if (duration <= 0.0) {
    finished = true;
    // An even number of YOYO loops goes forward and back, so it ends on the start value, even when
    // there is no duration to play.
    if (r.loopType == LoopType::YOYO && r.loops > 0 && r.loops % 2 == 0) p = 0.0f;
  } else if (r.loops >= 0 && local >= duration * r.loops - TIME_EPSILON) {
    finished = true;
    if (r.loopType == LoopType::YOYO && r.loops % 2 == 0) p = 0.0f;
  } else {
    // A loop boundary belongs to the loop that ends there, so each loop shows its end value.
    const double loopIndex = std::max(0.0, std::ceil(local / duration) - 1.0);
    // With duration 1, local 1.0 gives loop 0 and p = 1; local 1.25 gives loop 1 and p = 0.25,
    // which YOYO turns into 0.75 because odd loops run backwards.
    p = static_cast<float>((local - loopIndex * duration) / duration);
    if (r.loopType == LoopType::YOYO && std::fmod(loopIndex, 2.0) == 1.0) p = 1.0f - p;
  }
  Write(r, EvaluateEase(r.ease, p));
  return finished ? Step::FINISHED : Step::RUNNING;
}

// Delay plus loops times the length of one loop, recursing into children. For a sequence with
// cursor 1 and a child at 0.5 lasting 1.25, one loop is max(1, 1.75) = 1.75, and two loops take
// 3.5.
double TweenManager::TotalLength(const Record& r) const {
  const int loops = std::max(r.loops, 1);  // nested tweens cannot loop for ever
  if (!r.isSequence) return r.delay + static_cast<double>(r.duration) * loops;
  double length = r.cursor;
  for (const TweenSequenceItem& item : r.items) {
    if (item.child != NO_CHILD)
      length = std::max(length, item.start + TotalLength((*records)[item.child]));
    else
      length = std::max(length, static_cast<double>(item.start));
  }
  return r.delay + length * loops;
}

void TweenManager::PrepareSequence(Record& s) {
  s.started = true;
  // AdvanceSequence stops at the first item that lies ahead, so it needs this order. The sort is
  // stable so that items with the same start run in the order they were added.
  std::stable_sort(s.items.begin(), s.items.end(),
                   [](const TweenSequenceItem& a, const TweenSequenceItem& b) { return a.start < b.start; });
  double length = s.cursor;
  for (const TweenSequenceItem& item : s.items) {
    if (item.child == NO_CHILD) {
      length = std::max(length, static_cast<double>(item.start));
      continue;
    }
    Record& child = (*records)[item.child];
    if (child.loops < 0) {
      Log::Warning("[Tween] a tween inside a sequence cannot loop for ever; it plays once");
      // An endless child would never report FINISHED, so its item could not be done and its length
      // would have no bound.
      child.loops = 1;
    }
    length = std::max(length, item.start + TotalLength(child));
  }
  s.duration = static_cast<float>(length);
}

// Rewinds the loop state down the whole tree of children but leaves started set, so sequences are
// not prepared again.
void TweenManager::ResetForReplay(Record& r) {
  r.elapsed = 0.0;
  if (!r.isSequence) return;  // a replayed value tween keeps the start value it first read
  r.sequenceLoop = 0;
  for (TweenSequenceItem& item : r.items) {
    item.done = false;
    if (item.child != NO_CHILD) ResetForReplay((*records)[item.child]);
  }
}

// Brings the current loop up to time to, running callbacks and stepping children in start order.
// Returns false as soon as a callback has killed the sequence, and the caller must then stop
// touching its progress.
bool TweenManager::AdvanceSequence(Record& s, double to) {
  for (size_t i = 0; i < s.items.size(); ++i) {
    TweenSequenceItem& item = s.items[i];
    if (item.start > to) break;  // sorted by start
    if (item.done) continue;
    if (item.child == NO_CHILD) {
      // Set before the call, so that if the callback completes this same sequence, the nested pass
      // does not run the item again.
      item.done = true;
      RunCallback(s.items[i].callback);
    } else {
      Record& child = (*records)[item.child];
      double childTime = to - item.start;
      // At the loop's end every step ends too, whatever the rounding of the float lengths.
      if (to >= s.duration - TIME_EPSILON) childTime = std::max(childTime, TotalLength(child));
      const Step step = Evaluate(child, childTime);
      // A finished child is not marked dead, since the next loop may replay it; its onComplete
      // then runs once per loop.
      if (step == Step::FINISHED) {
        item.done = true;
        RunCallback(child.onComplete);
      } else if (step == Step::DEAD) {
        item.done = true;  // its object went away: the rest of the sequence plays on
      }
    }
    if (!s.alive) return false;
  }
  return true;
}

TweenManager::Step TweenManager::EvaluateSequence(Record& s, double time) {
  s.elapsed = time;
  if (time < s.delay - TIME_EPSILON) return Step::RUNNING;
  if (!s.started) PrepareSequence(s);
  const double local = std::max(0.0, time - s.delay);
  const double length = s.duration;
  // With no length the items run once, whatever loops says. The loop below could not make
  // progress, as adding zero lengths never catches up with local.
  if (length <= 0.0) {
    if (!AdvanceSequence(s, 0.0)) return Step::RUNNING;
    return Step::FINISHED;
  }
  for (int guard = 0;; ++guard) {
    const bool lastLoop = s.loops >= 0 && s.sequenceLoop + 1 >= s.loops;
    // With length 1 and local 2.5, loops 0 and 1 are played to their end in this one step, and
    // loop 2 is then advanced to 0.5.
    const double inLoop = local - s.sequenceLoop * length;
    if (inLoop <= length) {  // as with tweens, a loop boundary belongs to the loop that ends there
      if (!AdvanceSequence(s, inLoop)) return Step::RUNNING;
      return lastLoop && inLoop >= length - TIME_EPSILON ? Step::FINISHED : Step::RUNNING;
    }
    if (!AdvanceSequence(s, length)) return Step::RUNNING;
    if (lastLoop) return Step::FINISHED;
    const int loop = s.sequenceLoop + 1;
    // The reset clears elapsed and sequenceLoop too, so the loop number is saved before it and
    // both are put back after.
    ResetForReplay(s);
    s.elapsed = time;
    s.sequenceLoop = loop;
    if (guard >= MAX_LOOPS_PER_STEP) {
      // After a very long step, jumps to the loop that local falls in. With length 1, local 1000.5
      // and endless loops, play goes on at loop 1000; with 500 loops it goes to 499, so the last
      // loop still plays and finishes.
      int skipTo = static_cast<int>(std::floor(local / length));
      if (s.loops >= 0) skipTo = std::min(skipTo, s.loops - 1);
      s.sequenceLoop = std::max(loop, skipTo);
    }
  }
}

// Ends a record, with complete first bringing it to its final state and running onComplete. If the
// link reports false, nothing is written and no callback runs. The slot is not freed here; that is
// left to Compact.
void TweenManager::Finish(Record& r, bool complete) {
  if (!r.alive) return;
  if (complete && !(r.link && !r.link())) {
    if (r.isSequence) {
      if (!r.started) PrepareSequence(r);
      if (r.loops < 0) r.loops = r.sequenceLoop + 1;  // end the loop in progress
      EvaluateSequence(r, static_cast<double>(r.delay) + static_cast<double>(r.duration) * std::max(r.loops, 1));
    } else {
      if (r.loops < 0) r.loops = 1;  // an endless tween completes at its end value
      EvaluateValue(r, static_cast<double>(r.delay) + static_cast<double>(r.duration) * r.loops);
    }
    if (!r.alive) return;  // a callback on the way killed it
    MarkDead(r);
    RunCallback(r.onComplete);
    return;
  }
  MarkDead(r);
}

// The record stays readable after this, so loops and callbacks still on the stack can look at
// alive.
void TweenManager::MarkDead(Record& r) {
  r.alive = false;
  needsCompact = true;
}

void TweenManager::RunCallback(const std::function<void()>& callback) {
  if (!callback) return;
  // The depth keeps Compact from releasing the record that owns the std::function now being run.
  ++callbackDepth;
  callback();
  --callbackDepth;
}

void TweenManager::Compact() {
  if (!needsCompact || updating > 0 || callbackDepth > 0) return;  // the outermost call compacts
  size_t kept = 0;
  for (size_t i = 0; i < running.size(); ++i) {
    const std::uint32_t index = running[i];
    Record& r = (*records)[index];
    if (!r.alive) {
      // A dead child is not released here, because its sequence still refers to the slot and frees
      // it in its own Release.
      if (!r.nested) Release(index);
      continue;
    }
    if (r.nested) continue;  // its sequence steps it now
    running[kept++] = index;
  }
  running.resize(kept);
  needsCompact = false;
}

// Frees a sequence together with its children. Resetting the record drops the callbacks and what
// they captured.
void TweenManager::Release(std::uint32_t index) {
  Record& r = (*records)[index];
  // Keeps a slot from entering freeSlots twice, which would hand it to two tweens at once.
  if (r.generation == 0) return;  // already free
  for (const TweenSequenceItem& item : r.items) {
    if (item.child != NO_CHILD) Release(item.child);
  }
  r = Record{};
  freeSlots.push_back(index);
}

int TweenManager::KillTweens(const void* target, bool complete) {
  // Records without a target hold null, so a null argument would match them all.
  if (target == nullptr) return 0;
  int killed = 0;
  ++callbackDepth;  // hold compaction until every match has been handled
  for (size_t i = 0; i < running.size(); ++i) {
    Record& r = (*records)[running[i]];
    if (r.alive && !r.nested && r.target == target) {
      Finish(r, complete);
      ++killed;
    }
  }
  --callbackDepth;
  Compact();
  return killed;
}

// Skips dead records, as they can stay in running until the next Compact.
bool TweenManager::IsTweening(const void* target) const {
  if (target == nullptr) return false;
  for (const std::uint32_t index : running) {
    const Record& r = (*records)[index];
    if (r.alive && !r.nested && r.target == target) return true;
  }
  return false;
}

void TweenManager::KillAll(bool complete) {
  // Held as in KillTweens: a Compact started by a callback would shift running under the index.
  ++callbackDepth;
  for (size_t i = 0; i < running.size(); ++i) {
    Record& r = (*records)[running[i]];
    if (r.alive && !r.nested) Finish(r, complete);
  }
  --callbackDepth;
  Compact();
}

// Counted afresh on each call, since running may also hold dead and nested entries.
int TweenManager::ActiveCount() const {
  int count = 0;
  for (const std::uint32_t index : running) {
    const Record& r = (*records)[index];
    if (r.alive && !r.nested) ++count;
  }
  return count;
}

}  // namespace engine
