#pragma once
// Physics on Bullet: box, sphere, capsule and mesh colliders, trigger volumes with enter and
// exit, layers and the collision matrix, ray casts, sphere casts and overlap tests, rigid bodies
// and forces, and the capsule character mover. Queries and settings: world.Get<PhysicsSystem>().
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
