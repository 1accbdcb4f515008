#pragma once
// A multicast event: handlers are (object, member function) pairs called in the order added.
// Raise works over a snapshot, so handlers added or removed during a raise do not change that
// raise; raises may nest. Remove takes out the most recently added equal pair, if any.
#include <cstring>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* obj, void (T::*fn)(Args...)) {
    handlers_.push_back(Make(obj, fn));
  }
  template <class T>
  void Remove(T* obj, void (T::*fn)(Args...)) {
    const Handler h = Make(obj, fn);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->obj == h.obj && std::memcmp(it->fn, h.fn, sizeof(h.fn)) == 0) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  void Raise(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h.call(h.obj, h.fn, args...);
  }
  size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  struct Handler {
    void* obj;
    alignas(void*) unsigned char fn[2 * sizeof(void*)];
    void (*call)(void* obj, const unsigned char* fn, Args... args);
  };
  template <class T>
  static Handler Make(T* obj, void (T::*fn)(Args...)) {
    using Fn = void (T::*)(Args...);
    static_assert(sizeof(Fn) <= sizeof(Handler::fn));
    Handler h{};
    h.obj = obj;
    std::memcpy(h.fn, &fn, sizeof(Fn));
    h.call = [](void* o, const unsigned char* f, Args... a) {
      Fn m;
      std::memcpy(&m, f, sizeof(Fn));
      (static_cast<T*>(o)->*m)(a...);
    };
    return h;
  }
  std::vector<Handler> handlers_;
};

}  // namespace eng
