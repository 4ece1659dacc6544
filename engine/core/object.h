#pragma once
// The base of everything a handle can name: scene objects and components. Each lives in a slot of
// one table; a handle is the slot and the slot's generation, so a handle outlives its target
// safely and simply reads as empty afterwards.

#include <cstdint>

namespace gloam {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // The live object a handle names, or nullptr once it is gone.
  static Object* Lookup(ObjectId id);

 private:
  ObjectId id_;
};

}  // namespace gloam
