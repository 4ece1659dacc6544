/*
 * Keeps one bit mask per layer, written in pairs so that the matrix stays symmetric. Writing
 * throws on a bad layer, while reading treats it as colliding with nothing.
 */
#include "engine/physics/collision_matrix.h"

#include "engine/physics/bullet_math.h"

#include <stdexcept>
#include <string>

namespace gloam {

namespace {
void CheckLayer(int layer) {
  if (layer < 0 || layer >= layers::kCount)
    throw std::out_of_range("layer " + std::to_string(layer) + " is not one of the layers 0.." +
                            std::to_string(layers::kCount - 1));
}
}  // namespace

void CollisionMatrix::SetCollide(int a, int b, bool collide) {
  CheckLayer(a);
  // Both layers are checked before either mask changes, so a throw leaves the matrix as it was.
  CheckLayer(b);
  if (collide) {
    masks_[a] |= LayerBit(b);
    masks_[b] |= LayerBit(a);
  } else {
    masks_[a] &= ~LayerBit(b);
    masks_[b] &= ~LayerBit(a);
  }
}

bool CollisionMatrix::Collide(int a, int b) const { return (MaskOf(a) & LayerBit(b)) != 0; }

std::uint32_t CollisionMatrix::MaskOf(int layer) const {
  return LayerBit(layer) ? masks_[layer] : 0u;
}

}  // namespace gloam
