#pragma once
// Routines: C++20 coroutines run by the Scheduler on the frame thread.
//   eng::Routine Blink() { co_await eng::WaitForSeconds(0.5f); ... co_await eng::NextFrame(); }
//   StartCoroutine(Blink());
// A routine runs synchronously up to its first wait when started. It belongs to the component
// that started it and is dropped (its frame destroyed, never resumed) when that component's object
// is deactivated or destroyed. An exception thrown in a routine ends that routine alone: the
// Scheduler logs it.
#include "platform/Coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class World;

enum class WaitKind { None, EndOfFrame, NextFrame, Seconds };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;  // what ended the routine, for the Scheduler to log
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after drawing, at the end of the current frame.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }
// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }
// Resumes in the first frame whose game time is at least `seconds` after the wait began.
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {{WaitKind::Seconds, seconds}}; }

}  // namespace eng
