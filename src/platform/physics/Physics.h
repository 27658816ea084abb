// Physics on Bullet: one include for scripts. Layers and masks shared by
// every query; the world service (PhysicsWorld), colliders (box, sphere,
// capsule, trigger volumes) and rigid bodies live in their own headers.
#pragma once

#include "platform/Collider.h"
#include "platform/PhysicsLayers.h"
#include "platform/PhysicsWorld.h"
#include "platform/RigidBody.h"
