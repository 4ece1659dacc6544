#pragma once
// Which layers collide with which: every pair does until told otherwise. Rigid bodies, triggers
// and the character mover consult it; ray casts and sweeps take their own layer mask instead.

#include "engine/core/services.h"

#include <array>
#include <cstdint>

namespace gloam {

class CollisionMatrix {
 public:
  CollisionMatrix() { masks_.fill(layers::kAll); }

  // Both ways at once. Throws std::out_of_range for a layer outside 0..31.
  void SetCollide(int a, int b, bool collide);
  // False for a layer outside 0..31, which collides with nothing.
  bool Collide(int a, int b) const;
  // The layers that `layer` collides with, as a mask.
  std::uint32_t MaskOf(int layer) const;

 private:
  std::array<std::uint32_t, layers::kCount> masks_;
};

}  // namespace gloam
