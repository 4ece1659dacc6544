#pragma once
// Ref<T>: a handle to a scene object or component that reads as empty once its target is removed.
// Game code keeps these across frames, never raw pointers.

#include "engine/core/object.h"

#include <type_traits>

namespace gloam {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Ref(T* target) : id_(IdOf(target)) {}   // NOLINT
  Ref(T& target) : id_(IdOf(&target)) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const {
    Object* o = Object::Lookup(id_);
    if (!o) return nullptr;
    // Built only from a T*, so a live slot with the same generation holds a T.
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(o);
    else
      return dynamic_cast<T*>(o);  // interfaces that are not Objects themselves
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { id_ = {}; }
  ObjectId Id() const { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  static ObjectId IdOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Object, T>)
      return target->Id();
    else
      return dynamic_cast<Object&>(*target).Id();
  }
  ObjectId id_;
};

}  // namespace gloam
