#pragma once
// The Scheduler owns everything timed in a World: routines, delayed calls and tweens, each kept
// under its owner (the component that started the routine or asked for the call, the object or
// widget a tween moves) so that everything of one owner can be withdrawn together.
// Order, within a frame: RunDue() runs the delayed calls that are due (by due time, ties in the
// order they were asked for), then resumes the routines that are due (in the order they last
// waited), then advances the tweens (in the order they were made); RunEndOfFrame(), after
// drawing, resumes the routines waiting for the end of the frame.
// Lifetimes: a routine is dropped, never resumed, once its owner's object is deactivated or
// destroyed; a delayed call survives deactivation and is skipped once its owner is gone; a tween
// whose target is gone is dropped silently. What throws (a routine, a delayed call, a tween's
// callback) is logged and ends alone: the frame and everything else in it go on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

namespace eng {

class Component;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Game time, set by the World as each frame begins.
  void SetTime(int64_t nowMicros, uint64_t frame);

  // ---- routines ----
  // Runs the routine at once up to its first wait; refused when the owner's object is inactive.
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  size_t RoutineCount() const { return routines_.size(); }

  // ---- delayed calls, by the names the owner registered ----
  void Invoke(Component& owner, const std::string& name, float delaySeconds);
  void CancelInvoke(const Component& owner, const std::string& name);
  bool IsInvoking(const Component& owner, const std::string& name) const;
  size_t PendingInvokeCount() const { return invokes_.size(); }
  // A name the owner never registered is a slip in the code, reported at the call that carries
  // it: logged as an error and the call refused, or, when strict (tests), thrown as a
  // UsageError, which no containment stops.
  void SetStrictNames(bool strict) { strictNames_ = strict; }

  // ---- tweens ----
  Tweens& tweens() { return tweens_; }

  // ---- owners ----
  // Withdraws the routines and delayed calls this component owns and kills the tweens on it.
  void CancelAll(const Object& owner);
  // The same for every owner that is gone.
  void CancelDead();

  // ---- the frame ----
  void RunDue();
  void RunEndOfFrame() { RunDueRoutines(true); }
  // Drops everything, running nothing: for the World's teardown.
  void Clear();

 private:
  struct RoutineEntry {
    Routine::Handle h;
    Component* owner;
    std::shared_ptr<LifeToken> ownerToken;
    WaitKind kind = WaitKind::None;
    int64_t dueMicros = 0;
    uint64_t dueFrame = 0;
    bool running = false;
    bool killed = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::shared_ptr<LifeToken> ownerToken;
    std::string name;
    int64_t due;
    uint64_t seq;
  };

  bool KnowsName(const Component& owner, const std::string& name, const char* call) const;
  void ResumeRoutine(size_t index);
  void RunDueInvokes();
  void RunDueRoutines(bool endOfFrame);

  int64_t now_ = 0;
  uint64_t frame_ = 0;
  bool strictNames_ = false;
  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  uint64_t invokeSeq_ = 0;
  Tweens tweens_;
};

}  // namespace eng
