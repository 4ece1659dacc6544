/*
 * Defines ColliderState's constructor and destructor where its unique_ptr members' types are
 * complete.
 */
#include "engine/physics/collider_state.h"

#include "engine/physics/queries.h"

#include <btBulletDynamicsCommon.h>

namespace gloam {

ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;

}  // namespace gloam
