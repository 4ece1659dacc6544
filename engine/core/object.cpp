/*
 * Gives each Object a slot in one shared table on construction and frees it on destruction, so a
 * handle can be checked by comparing generations.
 */
#include "engine/core/object.h"

#include <vector>

namespace gloam {

namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct SlotTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}
}  // namespace

Object::Object() {
  SlotTable& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& slot = t.slots[index];
  slot.object = this;
  // Raised on both creation and destruction: a slot's first object gets 1, its removal makes it 2,
  // and the next object there gets 3.
  ++slot.generation;
  id_ = {index, slot.generation};
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;  // every handle to this object now misses
  t.free.push_back(id_.index);
}

Object* Object::Lookup(ObjectId id) {
  const SlotTable& t = Table();
  if (id.generation == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace gloam
