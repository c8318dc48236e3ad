#pragma once
// Internal to the physics service: Bullet's world and the records that tie colliders and bodies
// to Bullet objects. This header includes Bullet: include it only from the service's own .cpp
// files, never from a public header (game code must not see Bullet).
//
// Representation:
//   - a Rigidbody is one btRigidBody whose shape is a btCompoundShape holding the solid convex
//     colliders attached to it (child index = position in BodyRec::children);
//   - every other collider is its own btCollisionObject: static colliders, triggers attached to
//     a body, and concave colliders (meshes, terrains) attached to a kinematic body. Those that
//     belong to a body follow their own transforms each step ("followers").
//   - user pointers: a Bullet object's points to its BodyRec or ColliderRec (both start with
//     ObjectOwner); every collider's shape points to its ColliderRec.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/DebugLine.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {
class PhysicsWorld;
}

namespace drovan::physics_detail {

inline btVector3 toBt(Vector3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vector3 fromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quaternion q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion fromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBt(Vector3 p, Quaternion q) {
  return btTransform(toBt(q), toBt(p));
}

class BulletWorld;
struct BodyRec;
struct BuiltShape;

/// Builds the Bullet shape for a collider description at an (absolute) world scale; `hull`
/// turns a mesh into its convex hull. Logs nothing; returns no shape for unusable data.
BuiltShape buildBulletShape(const ColliderShape& desc, Vector3 absScale, bool hull);

struct ObjectOwner {
  enum class Kind { Body, Collider };
  explicit ObjectOwner(Kind k) : kind(k) {}
  Kind kind;
};

/// A shape built from a collider's description.
struct BuiltShape {
  std::unique_ptr<btTriangleMesh> triangles;  // before `shape`, which points into it
  std::unique_ptr<btCollisionShape> shape;    // null when there is nothing to collide with
  /// Where the shape's origin sits in the collider's own space (before scale).
  Vector3 offset;
  bool concave = false;
  bool hull = false;  // a mesh made convex
};

struct ColliderRec : ObjectOwner {
  ColliderRec() : ObjectOwner(Kind::Collider) {}
  BulletWorld* world = nullptr;
  Collider* collider = nullptr;
  uint32_t id = 0;
  BodyRec* body = nullptr;

  // What the shape was built from.
  ColliderShape built;
  Vector3 builtScale;
  bool builtForDynamic = false;
  std::shared_ptr<const void> data;  // keeps mesh or terrain data alive while Bullet reads it
  BuiltShape shape;
  bool trigger = false;
  int layer = 0;

  // Placement: a child of the body's compound, or an object of its own, or nowhere.
  int childIndex = -1;
  std::unique_ptr<btCollisionObject> object;
  Matrix4x4 lastMatrix;
  Transform* rootSeen = nullptr;
  Transform* parentSeen = nullptr;
  /// Engine::hierarchyChanges() when the root and parent were last compared.
  uint64_t hierarchySeen = ~uint64_t{0};
  long activeUntilStep = -1;  // static objects stay awake for the steps that must see a move
  int ignoreCount = 0;
  bool dead = false;

  bool placed() const { return childIndex >= 0 || object != nullptr; }
};

struct BodyRec : ObjectOwner {
  BodyRec() : ObjectOwner(Kind::Body) {}
  BulletWorld* world = nullptr;
  Rigidbody* rb = nullptr;
  uint32_t id = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRec*> children;   // by compound child index
  std::vector<ColliderRec*> followers;  // attached colliders placed as their own objects
  uint32_t layerBits = 0;
  uint32_t collideMask = 0;

  // The field values in force.
  float mass = 1.0f;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  bool useGravity = true;
  bool kinematic = false;
  bool detect = true;
  bool simulated = true;
  uint32_t constraints = 0;

  // Transform pose as of the last sync, to tell game-code moves from physics moves.
  Vector3 lastPosition;
  Quaternion lastRotation;
  int movedFrame = -1;
  bool writeTarget = false;  // a kinematic target to write back to the transform after the step
  Vector3 contactVelocity;   // velocity for contact reports
  bool inWorld = false;
  bool dead = false;
};

/// The pair state of two colliders that touched at the last step.
struct PairState {
  ColliderRec* a = nullptr;  // lower id
  ColliderRec* b = nullptr;
  bool trigger = false;
  bool announced = false;  // the enter was delivered
  long seenStep = -1;
};

/// One contact report, for both sides of a pair.
struct ContactEvent {
  enum class Type { Exit, Enter, Stay };
  Type type = Type::Stay;
  bool trigger = false;
  bool fromRemoval = false;
  uint64_t key = 0;
  ColliderRec* a = nullptr;
  ColliderRec* b = nullptr;
  Collider* colliderA = nullptr;
  Collider* colliderB = nullptr;
  Ref<Rigidbody> bodyA;
  Ref<Rigidbody> bodyB;
  Ref<GameObject> objectA;
  Ref<GameObject> objectB;
  Ref<GameObject> bodyObjectA;  // null when the same as objectA
  Ref<GameObject> bodyObjectB;
  std::vector<ContactPoint> contacts;  // seen from a: normals point towards a
  Vector3 impulseA;
  Vector3 relativeVelocityA;
};

struct QueryFilter {
  uint32_t mask = 0;
  bool triggers = true;
};

class BulletWorld {
 public:
  BulletWorld(Engine& engine, PhysicsWorld& owner);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // --- registration ---
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  /// Drops a destroyed collider's ignored pairs.
  void forgetCollider(uint32_t id);
  uint32_t idOf(Collider& c);

  // --- settings ---
  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 g);
  void setLayerCollision(int a, int b, bool collide);
  bool layerCollision(int a, int b) const;
  void ignoreCollision(Collider& a, Collider& b, bool ignore);
  bool isIgnored(const Collider& a, const Collider& b) const;

  // --- stepping ---
  void step(float dt);
  /// Takes in game-code changes (beforeStep: also kinematic targets and teleports).
  void sync(bool beforeStep, float dt);

  // --- queries ---
  /// Brings the boxes of bodies moved by the last step up to date (before a query).
  void refreshBounds() const;
  std::vector<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                  QueryFilter filter, bool all) const;
  std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction,
                                       float maxDistance, QueryFilter filter) const;
  std::vector<ColliderRec*> overlapSphere(Vector3 center, float radius, QueryFilter filter,
                                          bool firstOnly) const;
  std::optional<RaycastHit> raycastOne(const ColliderRec& rec, Vector3 origin, Vector3 direction,
                                       float maxDistance) const;
  void debugLines(std::vector<DebugLine>& out) const;
  int bodyCount() const;
  int colliderCount() const;
  int touchingPairCount() const { return static_cast<int>(pairs_.size()); }

  // --- rigidbody operations (the body is in the world) ---
  void setBodyVelocity(BodyRec& b, Vector3 v);
  void setBodyAngularVelocity(BodyRec& b, Vector3 w);
  void addBodyForce(BodyRec& b, Vector3 f, ForceMode mode);
  void addBodyForceAt(BodyRec& b, Vector3 f, Vector3 worldPoint, ForceMode mode);
  void addBodyTorque(BodyRec& b, Vector3 t, ForceMode mode);

  // --- filters used from Bullet callbacks ---
  bool objectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
  bool collidersMayTouch(const ColliderRec& a, const ColliderRec& b) const;
  bool acceptsObject(const btCollisionObject* o, const QueryFilter& f) const;
  bool acceptsCollider(const ColliderRec* c, const QueryFilter& f) const;
  /// The collider a Bullet object (and compound child index, when it has one) stands for.
  ColliderRec* colliderOf(const btCollisionObject* o, int childIndex) const;

  Engine& engine() { return engine_; }

 private:
  class Dispatcher;

  // registration helpers
  BodyRec* nearestBody(const Collider& c, const BodyRec* except) const;
  void buildShape(ColliderRec& rec);
  void place(ColliderRec& rec);
  void unplace(ColliderRec& rec);
  void replace(ColliderRec& rec, bool endPairs);
  void rebuildCompound(BodyRec& b);
  void refreshBody(BodyRec& b);
  void chooseBodyShape(BodyRec& b);
  void applyMassProps(BodyRec& b);
  void applyBodyFields(BodyRec& b, bool initial);
  void insertBody(BodyRec& b);
  void extractBody(BodyRec& b);
  void setSimulated(BodyRec& b, bool on);
  void setKinematic(BodyRec& b, bool on);
  void removeColliderRec(ColliderRec& rec);
  void removeBodyRec(BodyRec& b);
  void cleanPairsOf(btCollisionObject* o);
  void cleanAllPairs();
  btCollisionObject* objectOf(const ColliderRec& rec) const;
  btTransform shapePose(const ColliderRec& rec) const;
  void wakeStatic(ColliderRec& rec);
  void syncCollider(ColliderRec& rec);
  void syncBodyPose(BodyRec& b, float dt, bool stepping);
  uint32_t maskOfLayer(int layer) const { return collideMasks_[static_cast<size_t>(layer & 31)]; }
  bool pairIgnored(const ColliderRec& a, const ColliderRec& b) const;
  static uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
  }

  // contacts (BulletContacts.cpp)
  void writeBack();
  void collectContacts();
  void endPairsOf(ColliderRec& rec);
  void hold() { ++holds_; }
  void release() {
    --holds_;
    pump();
  }
  void pump();
  void dispatch(ContactEvent& e);
  ContactEvent makeEvent(ContactEvent::Type type, const PairState& p) const;

  // clips a ray to the world's extent; false when it misses it
  bool clipToWorld(const btVector3& origin, const btVector3& dir, float maxDistance, float pad,
                   float& t0, float& t1) const;

  Engine& engine_;
  PhysicsWorld& owner_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> collideMasks_;
  std::unordered_set<uint64_t> ignored_;
  std::unordered_map<uint32_t, std::vector<uint32_t>> ignoredBy_;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;  // a Dispatcher
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<ColliderRec>> colliders_;
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  std::vector<std::unique_ptr<ColliderRec>> deadColliders_;
  std::vector<std::unique_ptr<BodyRec>> deadBodies_;
  std::vector<ColliderRec*> awakeStatics_;
  std::vector<ColliderRec*> terrains_;  // placed height fields, which rays walk themselves
  uint32_t nextId_ = 1;
  long stepIndex_ = 0;  // steps taken
  float stepDt_ = 0.02f;

  // contacts
  struct Touch {
    uint64_t key;
    ColliderRec* a;
    ColliderRec* b;
    bool trigger;
    bool heard;    // some component on either side takes this kind of report
    bool entered;  // the pair is new this step
    std::vector<ContactPoint> contacts;
    Vector3 impulseA;
  };
  std::unordered_map<uint64_t, PairState> pairs_;
  std::vector<Touch> touches_;
  std::unordered_map<uint64_t, size_t> touchIndex_;
  std::vector<std::pair<uint64_t, size_t>> order_;  // touches by pair key
  mutable bool aabbsStale_ = false;  // bodies moved by the last step; queries bring their boxes up
  std::vector<ContactEvent> queue_;
  size_t queueHead_ = 0;
  int holds_ = 0;
  bool pumping_ = false;
};

}  // namespace drovan::physics_detail
