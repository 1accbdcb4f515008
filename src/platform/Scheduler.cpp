/*
 * Runs what components leave pending: coroutines, calls by name after a delay, and tweens. SetTime
 * sets the clock that due times are measured against, so it has to come before RunDue, which fires
 * invokes, then routines, then tweens. Routine and invoke entries carry their owner's life token
 * and are dropped once it reads dead. Callbacks may start or cancel work during a pass, so routine
 * slots are emptied in place and erased after it.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/Component.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"

namespace eng {

namespace {
// Three frames of 33333 add up to 99999, which without the slack would miss a 0.1 second wait due
// at 100000 and cost a whole frame.
constexpr int64_t kSlackMicros = 1;  // rounding of frame times and waits to whole microseconds

int64_t ToMicros(double seconds) { return int64_t(std::llround(seconds * 1e6)); }
}  // namespace

Scheduler::Scheduler() : tweens_(now_) {}
Scheduler::~Scheduler() { Clear(); }

void Scheduler::SetTime(int64_t nowMicros, uint64_t frame) {
  now_ = nowMicros;
  frame_ = frame;
}

void Scheduler::Clear() {
  for (auto& r : routines_)
    if (r.h) r.h.destroy();
  routines_.clear();
  invokes_.clear();
  tweens_.Clear();
}

void Scheduler::CancelAll(const Object& owner) {
  // Only components own routines and invokes; for any other object there are just tweens to
  // cancel.
  if (auto* c = dynamic_cast<const Component*>(&owner)) {
    StopRoutines(*c);
    std::erase_if(invokes_, [c](const InvokeEntry& e) { return e.owner == c; });
  }
  tweens_.KillTarget(owner);
}

void Scheduler::CancelDead() {
  for (auto& e : routines_) {
    if (!e.h || e.ownerToken->alive) continue;
    // A coroutine frame must not be destroyed while it executes; the mark makes ResumeRoutine do
    // it once control is back.
    if (e.running) {
      e.killed = true;
    } else {
      e.h.destroy();
      e.h = {};
    }
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.ownerToken->alive; });
  tweens_.KillDead();
}

void Scheduler::RunDue() {
  RunDueInvokes();
  RunDueRoutines(false);
  tweens_.Advance(now_);
}

// ---------------------------------------------------------------- routines

void Scheduler::StartRoutine(Component& owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return;
  // The body has not begun, since routines start suspended, so destroying the frame runs none of
  // it.
  if (!owner.IsAlive() || owner.gameObject().IsDestroying() || !owner.gameObject().activeInHierarchy()) {
    Debug::LogWarning(std::string("Routine of ") + owner.TypeName() + " not started: its object is inactive");
    h.destroy();
    return;
  }
  routines_.push_back(RoutineEntry{h, &owner, owner.Token()});
  ResumeRoutine(routines_.size() - 1);
}

void Scheduler::ResumeRoutine(size_t index) {
  auto h = routines_[index].h;  // a local copy: the routine may grow the list while it runs
  routines_[index].running = true;
  h.resume();
  // Looked up again, as the vector may have reallocated during the resume.
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (h.done() || e.killed) {
    // Copied out because the promise holding it dies with the frame; the rethrow waits until the
    // slot is emptied.
    const std::exception_ptr error = h.promise().error;
    const Component* owner = e.owner;
    h.destroy();
    e.h = {};
    if (error)
      RunContained([&] { std::rethrow_exception(error); },
                   [owner] { return std::string("Routine of ") + owner->TypeName(); });
    return;
  }
  const RoutineWait w = h.promise().wait;
  e.kind = w.kind;
  e.dueFrame = frame_ + 1;
  e.dueMicros = now_ + ToMicros(double(w.seconds));
  // Moved to the back so routines keep the order in which they last waited.
  if (e.kind != WaitKind::None) {
    RoutineEntry moved = e;
    e.h = {};
    routines_.push_back(moved);
  }
}

void Scheduler::StopRoutines(const Component& owner) {
  for (auto& e : routines_) {
    if (!e.h || e.owner != &owner) continue;
    if (e.running) {
      e.killed = true;  // destroyed once it suspends
    } else {
      e.h.destroy();
      e.h = {};
    }
  }
}

void Scheduler::RunDueRoutines(bool endOfFrame) {
  // Routines that start or wait again during the pass land past n, so even WaitForSeconds(0) does
  // not resume twice in one pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.h || e.running) continue;
    if (!e.ownerToken->alive) {
      e.h.destroy();
      e.h = {};
      continue;
    }
    bool due = false;
    if (endOfFrame) {
      due = e.kind == WaitKind::EndOfFrame;
    } else {
      due = (e.kind == WaitKind::NextFrame && frame_ >= e.dueFrame) ||
            (e.kind == WaitKind::Seconds && now_ + kSlackMicros >= e.dueMicros);
    }
    if (due) ResumeRoutine(i);
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.h; });
}

// ---------------------------------------------------------------- delayed calls

bool Scheduler::KnowsName(const Component& owner, const std::string& name, const char* call) const {
  // CancelInvoke and IsInvoking check too, so a misspelt name is reported instead of quietly
  // matching nothing.
  if (owner.invokables_.count(name)) return true;
  std::string known;
  for (const auto& [registered, fn] : owner.invokables_) known += (known.empty() ? "" : ", ") + registered;
  const std::string message = std::string(call) + ": " + owner.TypeName() + " has no method named " + name +
                              " (registered: " + (known.empty() ? "none" : known) + ")";
  if (strictNames_) throw UsageError(message);
  Debug::LogError(message);
  return false;
}

void Scheduler::Invoke(Component& owner, const std::string& name, float delay) {
  if (!KnowsName(owner, name, "Invoke")) return;
  invokes_.push_back({&owner, owner.Token(), name, now_ + ToMicros(double(delay)), invokeSeq_++});
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& name) {
  if (!KnowsName(owner, name, "CancelInvoke")) return;
  std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.owner == &owner && e.name == name; });
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
  if (!KnowsName(owner, name, "IsInvoking")) return false;
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return e.owner == &owner && e.name == name && e.ownerToken->alive; });
}

void Scheduler::RunDueInvokes() {
  std::vector<InvokeEntry> due;
  // Due entries leave the list before any of them runs, so callbacks can call Invoke or
  // CancelInvoke without upsetting this loop; one that invokes itself with no delay runs again in
  // the next pass, not in this one.
  std::erase_if(invokes_, [&](const InvokeEntry& e) {
    if (!e.ownerToken->alive) return true;
    if (now_ + kSlackMicros >= e.due) {
      due.push_back(e);
      return true;
    }
    return false;
  });
  // The sequence number keeps calls due at the same microsecond in the order they were made.
  std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (auto& e : due) {
    // An earlier callback in this batch may have destroyed the owner.
    if (!e.ownerToken->alive) continue;
    Component* owner = e.owner;
    RunContained([&] { owner->CallByName(e.name); },
                 [&] { return std::string("Invoke: ") + owner->TypeName() + "." + e.name; });
  }
}

}  // namespace eng
