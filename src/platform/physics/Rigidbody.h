#pragma once
// Rigidbody: puts its object (and the colliders on it and below it) under physics. A dynamic
// body is moved by gravity, forces and contacts, and writes its world position and rotation
// back to its transform after each fixed step; moving its transform from game code teleports
// it (velocity kept). A kinematic body is not moved by forces, gravity or contacts but pushes
// dynamic bodies; it moves, in this order of precedence:
//   1. to movePosition / moveRotation targets;
//   2. with its transform when game code moves it (over the next fixed step);
//   3. by its velocity and angular velocity, integrated each fixed step, except in a frame in
//      which game code moved its transform (code that sets both the transform and the velocity,
//      as root motion does, moves it once).
// Turning a body kinematic zeroes its velocities. The centre of mass is the object's origin.
// Fields are read at each fixed step: changes made between two steps apply at the next one.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace drovan {

class PhysicsWorld;
namespace physics_detail {
struct BodyRec;
class BulletWorld;
}  // namespace physics_detail

/// How addForce and addTorque treat their vector.
enum class ForceMode {
  /// Newtons (mass x units/s^2) over the next fixed step.
  Force,
  /// Units/s^2 over the next fixed step, whatever the mass.
  Acceleration,
  /// Mass x units/s, at once.
  Impulse,
  /// Units/s, at once, whatever the mass.
  VelocityChange,
};

/// Axes a body may not move along or turn about (world axes).
namespace RigidbodyConstraints {
enum : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
 public:
  /// Kilograms; values below 1e-7 count as 1e-7.
  float mass = 1.0f;
  /// Linear drag per second (0: none); velocity falls by 1 / (1 + drag x dt) each step.
  float drag = 0.0f;
  /// Angular drag per second, as `drag`.
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  /// RigidbodyConstraints bits.
  uint32_t constraints = RigidbodyConstraints::None;
  /// Off: the body still moves but touches nothing and reports no contacts; rays miss it.
  bool detectCollisions = true;
  /// Off: the body and its colliders leave the physics world (no motion, no contacts, no
  /// rays); its transform is left to game code. Back on, it starts from its transform.
  bool simulated = true;
  /// Radians per second the body may spin at most.
  float maxAngularVelocity = 7.0f;

  ~Rigidbody() override;
  void onEnable() override;
  void onDisable() override;

  /// World units per second.
  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  /// Radians per second about world axes.
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 w);
  /// Pushes through the centre of mass; forces on kinematic bodies are ignored.
  void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// As addForce, with `force` in the object's own axes.
  void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// Pushes at a world point (adds the torque about the centre of mass).
  void addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  /// Turns about world axes; the modes read as for addForce with inertia for mass.
  void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Moves a kinematic body to a world position over the next fixed step (a dynamic body is
  /// teleported there).
  void movePosition(Vector3 position);
  void moveRotation(Quaternion rotation);
  /// World pose of the body as physics last placed it (the transform's when not in the world).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Velocity of the body at a world point, units per second.
  Vector3 getPointVelocity(Vector3 worldPoint) const;
  /// A resting dynamic body sleeps until something touches or pushes it.
  bool isSleeping() const;
  void wakeUp();
  void sleep();
  /// True while the body takes part in the physics world.
  bool inWorld() const { return rec_ != nullptr; }

 private:
  friend class physics_detail::BulletWorld;
  physics_detail::BodyRec* rec_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  // The velocities while the body is kinematic or outside the world.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
};

}  // namespace drovan
