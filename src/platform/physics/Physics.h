#pragma once
// The whole physics service in one include: the world and its queries, bodies, colliders,
// contacts and layers.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/DebugLine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/LayerNames.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TerrainData.h"
