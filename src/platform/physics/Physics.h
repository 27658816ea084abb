// Physics on Bullet: one include for scripts. Layers and masks shared by
// every query; the world service (PhysicsWorld), colliders (box, sphere,
// capsule, trigger volumes) and rigid bodies live in their own headers.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
