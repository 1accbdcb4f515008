#pragma once
// The handlers one listener has added, so they come out together: Clear() (or destruction)
// removes each from its event, in the order they were added. A listener adds in OnEnable and
// clears in OnDisable; what it adds is then exactly what it removes, and its delivery order is
// its add order. Forget() drops the list without touching the events, for events that are gone.
#include <cstring>
#include <vector>

#include "platform/Event.h"

namespace eng {

class Subscriptions {
 public:
  Subscriptions() = default;
  // A copied listener has added nothing yet: its copy starts empty, and assigning keeps its own.
  Subscriptions(const Subscriptions&) {}
  Subscriptions& operator=(const Subscriptions&) { return *this; }
  ~Subscriptions() { Clear(); }

  template <class T, class... Args>
  void Add(Event<Args...>& event, T* obj, void (T::*fn)(Args...)) {
    using Fn = void (T::*)(Args...);
    static_assert(sizeof(Fn) <= sizeof(Entry::fn));
    event.Add(obj, fn);
    Entry e{};
    e.event = &event;
    e.obj = obj;
    std::memcpy(e.fn, &fn, sizeof(Fn));
    e.remove = [](void* ev, void* o, const unsigned char* f) {
      Fn m;
      std::memcpy(&m, f, sizeof(Fn));
      static_cast<Event<Args...>*>(ev)->Remove(static_cast<T*>(o), m);
    };
    entries_.push_back(e);
  }

  void Clear() {
    // Taken out first: a removal that ends up here again finds nothing left to do.
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (const Entry& e : entries) e.remove(e.event, e.obj, e.fn);
  }
  void Forget() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    void* event;
    void* obj;
    alignas(void*) unsigned char fn[2 * sizeof(void*)];
    void (*remove)(void* event, void* obj, const unsigned char* fn);
  };
  std::vector<Entry> entries_;
};

}  // namespace eng
