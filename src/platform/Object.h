#pragma once
// Base of everything a scene holds, and Ref<T>, the live link to it.
// A Ref reads as absent (nullptr) from the moment its target is destroyed or its scene unloaded.
#include <memory>
#include <string>

namespace eng {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) : token_(std::make_shared<LifeToken>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { token_->alive = false; }

  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 protected:
  void Kill() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), token_(p ? p->Token() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.get() ? other.get()->Token() : nullptr) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
