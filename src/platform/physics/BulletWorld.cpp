/*
 * Keeps a Bullet world in line with the game's Collider and Rigidbody components and steps it.
 * Each component has a record; solid convex colliders under a body become children of its
 * compound, while triggers, concave shapes and colliders without a body get a collision object of
 * their own. Before a step, sync() drops destroyed components, then copies body fields, body poses
 * and colliders in that order, since child poses are relative to their body. After it, poses are
 * written back, colliders on bodies follow, and contacts are collected. Filters run inside
 * Bullet's dispatcher and read the layer masks and ignored pairs cached in the records.
 */
#include "platform/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cstring>

#include "platform/physics/BulletTriggerOverlap.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"

namespace drovan::physics_detail {

namespace {

// Broadphase groups: static colliders never pair with each other.
constexpr int kMovingGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kMovingMask = -1;
// Bullet pairs two objects only if each one's group is in the other's mask. Static against static
// gives 2 & ~2 = 0; moving against static passes both ways.
constexpr int kStaticMask = ~kStaticGroup;

// Bullet's sleep thresholds are tuned for metres and heavy props; the game's bodies come to
// rest slower, so they sleep only once nearly still.
constexpr float kSleepLinear = 0.08f;
constexpr float kSleepAngular = 0.1f;

// Compares bits rather than values, so a pose holding NaN equals itself and does not count as
// moved at every sync. The price is that 0 and -0 differ, which costs one needless update.
bool sameBits(Vector3 a, Vector3 b) {
  return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}
bool sameBits(Quaternion a, Quaternion b) {
  return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}
bool sameBits(const Matrix4x4& a, const Matrix4x4& b) {
  return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0;
}

// The pointer was stored as an ObjectOwner*, so it must be read back as exactly that type before
// casting down to a record.
const ObjectOwner* ownerOf(const btCollisionObject* o) {
  return static_cast<const ObjectOwner*>(o->getUserPointer());
}

// Layers and ignored pairs of two colliders whose shapes Bullet is about to test (children of
// compound bodies). The records carry their world, so the hook holds no state of its own.
bool childShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
  auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
  // Shapes without a record are left to Bullet. The world check matters because the hook is one
  // global function for all worlds in the process.
  if (!a || !b || a->world != b->world) return true;
  return a->world->collidersMayTouch(*a, *b);
}

// Unity-style drag d (v /= 1 + d dt per step) as Bullet's damping b (v *= (1 - b)^dt).
float dampingFor(float drag, float dt) {
  if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
  // Example: drag 1 and dt 0.02 give keep = 1.02^-50 = 0.37, so damping is 0.63. Bullet then
  // scales velocity by 0.37^0.02 = 0.98 per step, the same as dividing by 1.02.
  float keep = std::pow(1.0f + drag * dt, -1.0f / dt);
  return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

}  // namespace

// Asks the world's own rules before a pair gets to the narrow phase, in place of Bullet's default
// check.
class BulletWorld::Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, const BulletWorld& world)
      : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    // Two sleeping objects are skipped, so code that changes what may touch must also wake one
    // side of the pair.
    if (!a->isActive() && !b->isActive()) return false;
    return world_.objectsMayTouch(a, b);
  }

 private:
  const BulletWorld& world_;
};

BulletWorld::BulletWorld(Engine& engine, PhysicsWorld& owner) : engine_(engine), owner_(owner) {
  // All layers start out colliding with each other.
  collideMasks_.fill(0xFFFFFFFFu);
  gCompoundChildShapePairCallback = &childShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &childShapesMayTouch;
  // Build order follows use: the dispatcher reads the configuration, and the world keeps raw
  // pointers to all four parts, which the members own.
  config_ = std::make_unique<TriggerAwareConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->setGravity(toBt(gravity_));
  // Only awake objects move; static ones are updated by hand when game code moves them.
  world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  // Components normally leave first (the engine destroys objects before services); whatever
  // is left is taken out of Bullet before the records go.
  for (auto& c : colliders_) {
    // The object leaves the world before it is freed, because Bullet holds only a raw pointer to
    // it.
    if (c->object) world_->removeCollisionObject(c->object.get());
    c->object.reset();
    if (c->collider) c->collider->rec_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    if (b->rb) b->rb->rec_ = nullptr;
  }
  // The world goes first because its destructor still uses the dispatcher and broadphase.
  world_.reset();
}

// --- settings ---

void BulletWorld::setGravity(Vector3 g) {
  gravity_ = g;
  world_->setGravity(toBt(g));
  for (auto& b : bodies_) {
    // Bodies opt out of world gravity, so each one is given its own here. Waking them is needed
    // because a sleeping body would not start to fall.
    if (b->kinematic) continue;
    b->body->setGravity(b->useGravity ? toBt(g) : btVector3(0, 0, 0));
    b->body->activate();
  }
}

void BulletWorld::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  // The two masks are kept symmetric, which lets the filters test one direction only.
  uint32_t& ma = collideMasks_[static_cast<size_t>(a)];
  uint32_t& mb = collideMasks_[static_cast<size_t>(b)];
  uint32_t before = ma;
  if (collide) {
    ma |= LayerMask::bit(b);
    mb |= LayerMask::bit(a);
  } else {
    ma &= ~LayerMask::bit(b);
    mb &= ~LayerMask::bit(a);
  }
  if (ma == before && (mb & LayerMask::bit(a)) == (collide ? LayerMask::bit(a) : 0u)) return;
  // Bodies cache the union of their children's masks, so the change does not reach them until they
  // are refreshed.
  for (auto& body : bodies_)
    refreshBody(*body);
  cleanAllPairs();
}

bool BulletWorld::layerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (maskOfLayer(a) & LayerMask::bit(b)) != 0;
}

uint32_t BulletWorld::idOf(Collider& c) {
  // 0 means no id yet. The id stays with the component when its record goes, so ignored pairs
  // survive removing and adding the collider again.
  if (c.physicsId_ == 0) c.physicsId_ = nextId_++;
  c.world_ = &owner_;
  return c.physicsId_;
}

void BulletWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  uint32_t ia = idOf(a), ib = idOf(b);
  uint64_t key = pairKey(ia, ib);
  // Stops here when nothing changed. Otherwise a repeated call would count the pair twice and
  // break the ignoreCount shortcut in pairIgnored().
  bool changed = ignore ? ignored_.insert(key).second : ignored_.erase(key) > 0;
  if (!changed) return;
  int delta = ignore ? 1 : -1;
  // A collider that has no record now gets its count from ignoredBy_ when addCollider() makes one.
  if (a.rec_) a.rec_->ignoreCount += delta;
  if (b.rec_) b.rec_->ignoreCount += delta;
  if (ignore) {
    ignoredBy_[ia].push_back(ib);
    ignoredBy_[ib].push_back(ia);
  } else {
    std::erase(ignoredBy_[ia], ib);
    std::erase(ignoredBy_[ib], ia);
  }
  // Contacts already made between them must go; Bullet remakes the rest at the next step.
  btCollisionObject* oa = a.rec_ ? objectOf(*a.rec_) : nullptr;
  btCollisionObject* ob = b.rec_ ? objectOf(*b.rec_) : nullptr;
  if (oa && ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle()) {
    btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
    btBroadphaseProxy* pa = oa->getBroadphaseHandle();
    btBroadphaseProxy* pb = ob->getBroadphaseHandle();
    // Cleaning frees the pair's algorithm and its contacts but keeps the pair in the cache, so the
    // next step filters it afresh.
    if (btBroadphasePair* p = cache->findPair(pa, pb))
      cache->cleanOverlappingPair(*p, dispatcher_.get());
    else if (!ignore &&
             TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax))
      cache->addOverlappingPair(pa, pb);
    oa->activate();
    ob->activate();
    // activate() does nothing for static and kinematic objects, so colliders with their own object
    // are woken separately.
    if (a.rec_ && a.rec_->object) wakeStatic(*a.rec_);
    if (b.rec_ && b.rec_->object) wakeStatic(*b.rec_);
  }
}

bool BulletWorld::isIgnored(const Collider& a, const Collider& b) const {
  if (a.physicsId_ == 0 || b.physicsId_ == 0) return false;
  return ignored_.count(pairKey(a.physicsId_, b.physicsId_)) > 0;
}

bool BulletWorld::pairIgnored(const ColliderRec& a, const ColliderRec& b) const {
  // Most calls can end here without a hash lookup: an ignored pair raises the count on both sides,
  // so a zero on either one rules it out.
  if (a.ignoreCount == 0 || b.ignoreCount == 0) return false;
  return ignored_.count(pairKey(a.id, b.id)) > 0;
}

void BulletWorld::forgetCollider(uint32_t id) {
  auto it = ignoredBy_.find(id);
  if (it == ignoredBy_.end()) return;
  // The loop edits the partners' lists, never the one being walked, because ignoreCollision()
  // refuses to pair a collider with itself.
  for (uint32_t other : it->second) {
    ignored_.erase(pairKey(id, other));
    std::erase(ignoredBy_[other], id);
    for (auto& c : colliders_)
      if (c->id == other && c->ignoreCount > 0) --c->ignoreCount;
  }
  ignoredBy_.erase(it);
}

// --- filters ---

bool BulletWorld::collidersMayTouch(const ColliderRec& a, const ColliderRec& b) const {
  // Testing one direction is enough, as setLayerCollision() writes both masks.
  if ((maskOfLayer(a.layer) & LayerMask::bit(b.layer)) == 0) return false;
  return !pairIgnored(a, b);
}

ColliderRec* BulletWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
  const ObjectOwner* owner = ownerOf(o);
  if (!owner) return nullptr;
  if (owner->kind == ObjectOwner::Kind::Collider)
    return const_cast<ColliderRec*>(static_cast<const ColliderRec*>(owner));
  auto* b = static_cast<const BodyRec*>(owner);
  // The index Bullet reports for a compound child is also the index into children. A body using
  // its only shape directly has no useful index, so the last line falls back to that single child;
  // with several children the answer is null.
  if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
    return b->children[static_cast<size_t>(childIndex)];
  return b->children.size() == 1 ? b->children[0] : nullptr;
}

namespace {
// One object's part in the pair test, filled from either kind of owner. Defaults describe an
// object without an owner: its bits and mask are 0, so the layer test rejects it.
struct Side {
  const BodyRec* body = nullptr;
  const ColliderRec* single = nullptr;
  bool trigger = false;
  bool dynamicSolid = false;
  bool detect = true;
  uint32_t bits = 0;
  uint32_t mask = 0;
};
}  // namespace

bool BulletWorld::objectsMayTouch(const btCollisionObject* oa, const btCollisionObject* ob) const {
  auto side = [this](const btCollisionObject* o) {
    Side s;
    const ObjectOwner* owner = ownerOf(o);
    if (!owner) return s;
    if (owner->kind == ObjectOwner::Kind::Body) {
      auto* b = static_cast<const BodyRec*>(owner);
      s.body = b;
      s.single = b->children.size() == 1 ? b->children[0] : nullptr;
      // Followers of a body take the other branch and never count as dynamic, even when their body
      // is.
      s.dynamicSolid = !b->kinematic;
      s.detect = b->detect;
      // For a body these are unions over its children. With children on layers 3 and 5 the bits
      // are 8 + 32 = 40, so a pair can pass here for one child only; childShapesMayTouch() settles
      // the rest.
      s.bits = b->layerBits;
      s.mask = b->collideMask;
    } else {
      auto* c = static_cast<const ColliderRec*>(owner);
      s.body = c->body;
      s.single = c;
      s.trigger = c->trigger;
      s.detect = c->body ? c->body->detect : true;
      s.bits = LayerMask::bit(c->layer);
      s.mask = maskOfLayer(c->layer);
    }
    return s;
  };
  Side a = side(oa), b = side(ob);
  // Colliders of one body never meet each other.
  if (a.body && a.body == b.body) return false;
  if (!a.detect || !b.detect) return false;
  if ((a.bits & b.mask) == 0) return false;
  if (a.trigger || b.trigger) {
    // A trigger pair needs a body on at least one side, kinematic or not; a solid pair needs a
    // dynamic one, since otherwise nothing could be pushed.
    if (!a.body && !b.body) return false;
  } else if (!a.dynamicSolid && !b.dynamicSolid) {
    return false;
  }
  // With several children the ignored pair may concern just one of them, so the decision is left
  // to the child test.
  if (a.single && b.single && pairIgnored(*a.single, *b.single)) return false;
  return true;
}

bool BulletWorld::acceptsObject(const btCollisionObject* o, const QueryFilter& f) const {
  const ObjectOwner* owner = ownerOf(o);
  if (!owner) return false;
  if (owner->kind == ObjectOwner::Kind::Body) {
    auto* b = static_cast<const BodyRec*>(owner);
    // Coarse test: one child on a wanted layer is enough. The trigger option plays no part,
    // because place() never puts triggers into a compound.
    return b->detect && (b->layerBits & f.mask) != 0;
  }
  auto* c = static_cast<const ColliderRec*>(owner);
  return acceptsCollider(c, f);
}

bool BulletWorld::acceptsCollider(const ColliderRec* c, const QueryFilter& f) const {
  if (!c || c->dead || !c->placed()) return false;
  if ((LayerMask::bit(c->layer) & f.mask) == 0) return false;
  if (c->trigger && !f.triggers) return false;
  if (c->body && !c->body->detect) return false;
  return true;
}

// --- registration ---

BodyRec* BulletWorld::nearestBody(const Collider& c, const BodyRec* except) const {
  // Starts at the collider's own object and climbs, so the closest body wins. Whether that body is
  // simulated is not asked: its colliders stay attached to it and wait.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (auto& comp : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->rec_ && rb->rec_ != except && !rb->rec_->dead && !rb->destroyed())
        return rb->rec_;
    }
  }
  return nullptr;
}

void BulletWorld::addCollider(Collider& c) {
  if (c.rec_) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->world = this;
  rec->collider = &c;
  rec->id = idOf(c);
  auto it = ignoredBy_.find(rec->id);
  rec->ignoreCount = it == ignoredBy_.end() ? 0 : static_cast<int>(it->second.size());
  rec->trigger = c.isTrigger;
  rec->layer = c.gameObject().layer & 31;
  // The body must be known before the shape is built, since a mesh under a dynamic body becomes a
  // hull, and the shape must exist before it is placed.
  rec->body = nearestBody(c, nullptr);
  rec->rootSeen = &c.transform().root();
  rec->parentSeen = c.transform().parent();
  c.rec_ = rec.get();
  buildShape(*rec);
  place(*rec);
  colliders_.push_back(std::move(rec));
}

void BulletWorld::removeCollider(Collider& c) {
  if (!c.rec_) return;
  removeColliderRec(*c.rec_);
}

void BulletWorld::removeColliderRec(ColliderRec& rec) {
  // Marked dead before anything else, so lookups already pass over it. Pairs end while the record
  // still has its place and its collider.
  hold();
  rec.dead = true;
  endPairsOf(rec);
  unplace(rec);
  if (rec.collider) rec.collider->rec_ = nullptr;
  auto it = std::find_if(colliders_.begin(), colliders_.end(),
                         [&](const std::unique_ptr<ColliderRec>& p) { return p.get() == &rec; });
  if (it != colliders_.end()) {
    // Moving the owning pointer leaves the record at the same address, so pointers to it stay good
    // while it waits in deadColliders_.
    deadColliders_.push_back(std::move(*it));
    colliders_.erase(it);
  }
  std::erase(awakeStatics_, &rec);
  release();
}

void BulletWorld::addBody(Rigidbody& rb) {
  if (rb.rec_) return;
  auto rec = std::make_unique<BodyRec>();
  BodyRec& b = *rec;
  b.world = this;
  b.rb = &rb;
  b.id = nextId_++;
  b.compound = std::make_unique<btCompoundShape>();
  Transform& t = rb.transform();
  b.lastPosition = t.position();
  b.lastRotation = t.rotation();
  // The mass of 1 is a placeholder until applyBodyFields() runs. There is no motion state; poses
  // are copied by hand in both directions.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
  info.m_startWorldTransform = toBt(b.lastPosition, b.lastRotation);
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(static_cast<ObjectOwner*>(&b));
  // Without this flag Bullet would overwrite the body's own gravity, and useGravity = false would
  // have no effect.
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  // Copied before applyBodyFields() so it sees no change in these two and does not try to switch a
  // half-built body.
  b.simulated = rb.simulated;
  b.kinematic = rb.isKinematic;
  if (b.kinematic) {
    rb.velocity_ = Vector3::zero();
    rb.angularVelocity_ = Vector3::zero();
  }
  rb.rec_ = &b;
  rb.world_ = &owner_;
  bodies_.push_back(std::move(rec));
  // Mass and collision flags must be set before insertion, because Bullet sorts bodies into static
  // and non-static as they are added.
  applyBodyFields(b, true);
  if (b.simulated) insertBody(b);

  // Colliders already in the world on this object or below it, whose nearest body this is now.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true)) {
    ColliderRec* cr = c->rec_;
    if (!cr || cr->dead || cr->body == &b) continue;
    // Skips colliders that have a closer body further down the hierarchy.
    if (nearestBody(*c, nullptr) != &b) continue;
    hold();
    // unplace() finds the compound or follower list through the record's body, so it has to run
    // before the body is changed.
    unplace(*cr);
    cr->body = &b;
    buildShape(*cr);
    place(*cr);
    release();
  }
}

void BulletWorld::removeBody(Rigidbody& rb) {
  if (!rb.rec_) return;
  removeBodyRec(*rb.rec_);
}

void BulletWorld::removeBodyRec(BodyRec& b) {
  hold();
  b.dead = true;
  if (b.rb) {
    // Keeps the motion in the component, so a body added again for it carries on at the same
    // velocity.
    if (b.inWorld && !b.kinematic) {
      b.rb->velocity_ = fromBt(b.body->getLinearVelocity());
      b.rb->angularVelocity_ = fromBt(b.body->getAngularVelocity());
    }
    b.rb->rec_ = nullptr;
  }
  // Its colliders (placed or, while it is not simulated, waiting) go to the next body up the
  // hierarchy, or become static.
  std::vector<ColliderRec*> attached;
  for (auto& c : colliders_)
    if (c->body == &b && !c->dead) attached.push_back(c.get());
  for (ColliderRec* c : attached) {
    unplace(*c);
    // The leaving body is passed as the exception so the search climbs past it. Shapes are rebuilt
    // because the new owner may need a mesh where the old one needed a hull.
    c->body = c->collider ? nearestBody(*c->collider, &b) : nullptr;
    buildShape(*c);
    place(*c);
  }
  extractBody(b);
  auto it = std::find_if(bodies_.begin(), bodies_.end(),
                         [&](const std::unique_ptr<BodyRec>& p) { return p.get() == &b; });
  if (it != bodies_.end()) {
    deadBodies_.push_back(std::move(*it));
    bodies_.erase(it);
  }
  release();
}

void BulletWorld::insertBody(BodyRec& b) {
  if (b.inWorld) return;
  world_->addRigidBody(b.body.get(), kMovingGroup, kMovingMask);
  b.inWorld = true;
  // A kinematic body never sleeps. The state is forced because setActivationState() refuses to
  // leave DISABLE_DEACTIVATION, and a body turned dynamic would then stay awake for good.
  if (b.kinematic)
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  else
    b.body->forceActivationState(ACTIVE_TAG);
  b.body->setDeactivationTime(0);
}

void BulletWorld::extractBody(BodyRec& b) {
  if (!b.inWorld) return;
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// --- shapes and placement ---

void BulletWorld::buildShape(ColliderRec& rec) {
  Collider& c = *rec.collider;
  rec.built = c.shape();
  rec.builtScale = c.transform().lossyScale();
  rec.builtForDynamic = rec.body && !rec.body->kinematic;
  // Recorded with the shape so the next syncCollider() does not take this pose for a movement.
  rec.lastMatrix = c.transform().localToWorldMatrix();
  // The old shape goes before the data it may read from.
  rec.shape = BuiltShape{};
  rec.data.reset();
  // Sizes use the magnitude of the scale, so a box scaled by -2 is as wide as one scaled by 2.
  // builtScale keeps the sign for later comparison.
  Vector3 s{std::fabs(rec.builtScale.x), std::fabs(rec.builtScale.y), std::fabs(rec.builtScale.z)};
  const ColliderShape& d = rec.built;
  // Mesh and terrain data must outlive the shapes that point into them.
  if (auto* m = dynamic_cast<MeshCollider*>(&c)) rec.data = m->sharedMesh;
  if (auto* t = dynamic_cast<TerrainCollider*>(&c)) rec.data = t->terrainData;
  bool wantHull = d.kind == ColliderShapeKind::Mesh && (d.convex || rec.builtForDynamic);
  rec.shape = buildBulletShape(d, s, wantHull);
  if (d.kind == ColliderShapeKind::Mesh && !d.convex && rec.builtForDynamic && d.mesh)
    engine_.log().warning("MeshCollider on '" + c.gameObject().name +
                          "': a moving body uses the mesh's convex hull");
  if (d.kind == ColliderShapeKind::Terrain && rec.builtForDynamic)
    engine_.log().warning("TerrainCollider on '" + c.gameObject().name +
                          "' follows its body but cannot be pushed");
  if (rec.shape.shape) rec.shape.shape->setUserPointer(&rec);
}

btTransform BulletWorld::shapePose(const ColliderRec& rec) const {
  const Transform& t = rec.collider->transform();
  Quaternion r = t.rotation();
  // The offset is scaled, then turned: a centre of (0, 1, 0) under a scale of 2 ends up 2 units
  // along the collider's own y axis.
  Vector3 p = t.position() + r * Vector3::scale(rec.shape.offset, t.lossyScale());
  return toBt(p, r);
}

btCollisionObject* BulletWorld::objectOf(const ColliderRec& rec) const {
  // A compound child answers with its body's object, shared with its siblings. Null means the
  // collider is not in the world at present.
  if (rec.object) return rec.object.get();
  if (rec.childIndex >= 0 && rec.body && rec.body->inWorld) return rec.body->body.get();
  return nullptr;
}

void BulletWorld::wakeStatic(ColliderRec& rec) {
  if (!rec.object) return;
  rec.object->setActivationState(ACTIVE_TAG);
  // Static objects sleep to save work, yet a pair with a sleeping body needs one side awake. Woken
  // at step index 5, this one stays awake through step 6 and is put back to sleep at its end.
  rec.activeUntilStep = stepIndex_ + 1;
  if (std::find(awakeStatics_.begin(), awakeStatics_.end(), &rec) == awakeStatics_.end())
    awakeStatics_.push_back(&rec);
}

void BulletWorld::place(ColliderRec& rec) {
  // An empty or invalid shape leaves the record unplaced; it stays registered and is tried again
  // when the collider is replaced.
  if (rec.placed() || !rec.shape.shape) return;
  BodyRec* b = rec.body;
  if (b && !b->simulated) return;  // the body is out of the world, and its colliders with it
  if (b && !rec.trigger && !rec.shape.concave) {
    const btTransform local = b->body->getWorldTransform().inverse() * shapePose(rec);
    // Read before the child is added, so it is the new child's index. children[i] and compound
    // child i must always be the same collider.
    rec.childIndex = b->compound->getNumChildShapes();
    b->compound->addChildShape(local, rec.shape.shape.get());
    b->children.push_back(&rec);
    refreshBody(*b);
    return;
  }
  rec.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *rec.object;
  o.setCollisionShape(rec.shape.shape.get());
  o.setUserPointer(static_cast<ObjectOwner*>(&rec));
  o.setWorldTransform(shapePose(rec));
  // Triggers and concave shapes on a body become kinematic objects that follow it. They join the
  // moving group, so they can still pair with static colliders.
  int flags = b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  world_->addCollisionObject(&o, b ? kMovingGroup : kStaticGroup, b ? kMovingMask : kStaticMask);
  o.setActivationState(ISLAND_SLEEPING);
  wakeStatic(rec);  // new pairs need one look by the narrow phase
  if (b) b->followers.push_back(&rec);
  if (rec.shape.shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) terrains_.push_back(&rec);
}

// Takes the collider out of Bullet but keeps its shape, so it can be placed again. Calling it on
// an unplaced record changes nothing in the world.
void BulletWorld::unplace(ColliderRec& rec) {
  BodyRec* b = rec.body;
  if (rec.childIndex >= 0 && b) {
    // Leaves a hole that rebuildCompound() closes at once by renumbering the children.
    b->children[static_cast<size_t>(rec.childIndex)] = nullptr;
    rec.childIndex = -1;
    rebuildCompound(*b);
  }
  rec.childIndex = -1;
  if (rec.object) {
    world_->removeCollisionObject(rec.object.get());
    rec.object.reset();
    if (b) std::erase(b->followers, &rec);
    // step() and the terrain list users walk these lists, so no entry may remain once the object
    // is gone.
    std::erase(awakeStatics_, &rec);
    std::erase(terrains_, &rec);
  }
}

// Takes the collider out and puts it back with everything read afresh. Callers end its pairs when
// the trigger flag or the body changed; a new shape or scale lets them continue.
void BulletWorld::replace(ColliderRec& rec, bool endPairs) {
  hold();
  if (endPairs) endPairsOf(rec);
  unplace(rec);
  rec.trigger = rec.collider->isTrigger;
  rec.layer = rec.collider->gameObject().layer & 31;
  rec.body = nearestBody(*rec.collider, nullptr);
  rec.rootSeen = &rec.collider->transform().root();
  rec.parentSeen = rec.collider->transform().parent();
  buildShape(rec);
  place(rec);
  release();
}

void BulletWorld::rebuildCompound(BodyRec& b) {
  btCompoundShape& cs = *b.compound;
  // Removing from the end avoids Bullet's swap of the last child into the freed slot.
  while (cs.getNumChildShapes() > 0)
    cs.removeChildShapeByIndex(cs.getNumChildShapes() - 1);
  std::vector<ColliderRec*> live;
  for (ColliderRec* c : b.children)
    if (c) live.push_back(c);
  // Closes the holes: [A, null, C] becomes [A, C], and C's childIndex drops from 2 to 1.
  b.children = live;
  for (size_t i = 0; i < live.size(); ++i) {
    ColliderRec& c = *live[i];
    c.childIndex = static_cast<int>(i);
    cs.addChildShape(b.body->getWorldTransform().inverse() * shapePose(c), c.shape.shape.get());
  }
  refreshBody(b);
}

// Must follow every change to a body's children, their layers or the layer masks. A body with no
// children ends up with 0 bits and touches nothing.
void BulletWorld::refreshBody(BodyRec& b) {
  b.layerBits = 0;
  b.collideMask = 0;
  for (ColliderRec* c : b.children) {
    if (!c) continue;
    b.layerBits |= LayerMask::bit(c->layer);
    b.collideMask |= maskOfLayer(c->layer);
  }
  b.compound->recalculateLocalAabb();
  // The shape is chosen first because the inertia is computed from it.
  chooseBodyShape(b);
  applyMassProps(b);
  if (b.inWorld) {
    // Sleeping and static objects get no box update from Bullet here, so the new bounds are sent
    // to the broadphase by hand.
    world_->updateSingleAabb(b.body.get());
    if (!b.kinematic) b.body->activate();
  }
}

void BulletWorld::chooseBodyShape(BodyRec& b) {
  // A body of one collider at its own origin uses that shape directly: Bullet tests it
  // faster than a compound, and its inertia is the shape's own.
  btCollisionShape* want = b.compound.get();
  // The tolerances allow an offset of about a millionth of a unit. Any real offset or turn needs
  // the compound, since a bare shape sits exactly on the body's pose.
  if (b.children.size() == 1 && b.children[0] && b.compound->getNumChildShapes() == 1) {
    const btTransform& t = b.compound->getChildTransform(0);
    if (t.getOrigin().length2() < 1e-12f &&
        t.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f)
      want = b.children[0]->shape.shape.get();
  }
  if (b.body->getCollisionShape() == want) return;
  bool wasIn = b.inWorld;
  // The body leaves the world for the swap, because cached pair algorithms were made for the old
  // shape; leaving drops them.
  extractBody(b);
  b.body->setCollisionShape(want);
  if (wasIn) insertBody(b);
}

void BulletWorld::applyMassProps(BodyRec& b) {
  btRigidBody& body = *b.body;
  if (b.kinematic) {
    // Mass 0 makes Bullet set the static flag, so the flags are corrected after this call, not
    // before.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    // A massless body is static to Bullet; kinematic ones must stay movable.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    // Without shapes there is nothing to compute from, so the body gets 0.1 times its mass, the
    // inertia of a solid sphere of radius 0.5.
    if (b.compound->getNumChildShapes() > 0)
      b.body->getCollisionShape()->calculateLocalInertia(b.mass, inertia);
    else
      inertia.setValue(b.mass * 0.1f, b.mass * 0.1f, b.mass * 0.1f);
    // Axes without extent (a flat box) would give a body that spins without limit.
    for (int i = 0; i < 3; ++i)
      if (!(inertia[i] > 1e-6f * b.mass)) inertia[i] = 1e-6f * b.mass;
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(b.mass, inertia);
    // Set after the mass, because Bullet stores gravity as a force worked out from it.
    body.setGravity(b.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
  }
  body.updateInertiaTensor();
}

// Compares the component's public fields with the copies in the record and passes on just what
// changed, so game code can write them freely between steps.
void BulletWorld::applyBodyFields(BodyRec& b, bool initial) {
  Rigidbody& rb = *b.rb;
  const float dt = engine_.time().fixedDeltaTime;
  if (rb.simulated != b.simulated) setSimulated(b, rb.simulated);
  if (rb.isKinematic != b.kinematic) setKinematic(b, rb.isKinematic);
  // NaN or infinite mass becomes 1, and zero or negative mass becomes 1e-7. A mass of exactly 0
  // would turn the body static in Bullet.
  float mass = std::max(std::isfinite(rb.mass) ? rb.mass : 1.0f, 1e-7f);
  if (initial || mass != b.mass || rb.useGravity != b.useGravity) {
    b.mass = mass;
    b.useGravity = rb.useGravity;
    applyMassProps(b);
    if (initial) {
      b.body->setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : toBt(rb.velocity_));
      b.body->setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : toBt(rb.angularVelocity_));
    }
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.body->setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
  }
  if (initial || rb.constraints != b.constraints) {
    b.constraints = rb.constraints;
    using namespace RigidbodyConstraints;
    // A factor of 0 cancels all motion on that axis and 1 leaves it free.
    auto f = [&](uint32_t bit) { return (b.constraints & bit) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(f(FreezePositionX), f(FreezePositionY), f(FreezePositionZ)));
    b.body->setAngularFactor(btVector3(f(FreezeRotationX), f(FreezeRotationY), f(FreezeRotationZ)));
  }
  if (rb.detectCollisions != b.detect) {
    b.detect = rb.detectCollisions;
    // Drops existing contacts; objectsMayTouch() then decides again with the new flag.
    if (b.inWorld) cleanPairsOf(b.body.get());
    for (ColliderRec* f : b.followers)
      if (f->object) cleanPairsOf(f->object.get());
  }
}

void BulletWorld::setSimulated(BodyRec& b, bool on) {
  if (b.simulated == on) return;
  hold();
  // A copy, because unplace() edits both lists while the loop runs.
  std::vector<ColliderRec*> attached = b.children;
  attached.insert(attached.end(), b.followers.begin(), b.followers.end());
  if (!on) {
    if (b.inWorld && !b.kinematic) {
      b.rb->velocity_ = fromBt(b.body->getLinearVelocity());
      b.rb->angularVelocity_ = fromBt(b.body->getAngularVelocity());
    }
    for (ColliderRec* c : attached) {
      if (!c) continue;
      endPairsOf(*c);
      unplace(*c);
    }
    b.children.clear();
    b.followers.clear();
    extractBody(b);
    // The colliders keep pointing to this body, and place() refuses them while the flag is off.
    // That is how they wait for it to come back.
    b.simulated = false;
  } else {
    // Set before the colliders are placed, or place() would turn them away. The pose is also set
    // first, since child transforms are computed against it.
    b.simulated = true;
    Transform& t = b.rb->transform();
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    b.body->setWorldTransform(toBt(b.lastPosition, b.lastRotation));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : toBt(b.rb->velocity_));
    b.body->setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : toBt(b.rb->angularVelocity_));
    insertBody(b);
    for (auto& c : colliders_)
      if (c->body == &b && !c->placed()) {
        buildShape(*c);
        place(*c);
      }
  }
  release();
}

void BulletWorld::setKinematic(BodyRec& b, bool on) {
  if (b.kinematic == on) return;
  bool wasIn = b.inWorld;
  // Bullet files a body as static or not when it is added, so the switch happens outside the
  // world.
  extractBody(b);
  btRigidBody& body = *b.body;
  Rigidbody& rb = *b.rb;
  b.kinematic = on;
  applyMassProps(b);
  if (on) {
    // Clears the component's velocity too, so a later switch back to dynamic starts from rest
    // unless game code sets a new one.
    rb.velocity_ = Vector3::zero();
    rb.angularVelocity_ = Vector3::zero();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body.setLinearVelocity(toBt(rb.velocity_));
    body.setAngularVelocity(toBt(rb.angularVelocity_));
  }
  body.setInterpolationWorldTransform(body.getWorldTransform());
  if (wasIn) insertBody(b);
  // Meshes and terrains are placed differently on moving and kinematic bodies.
  std::vector<ColliderRec*> attached = b.children;
  // A copy again, as replace() changes both lists. A non-convex mesh is a follower on a kinematic
  // body but a hull inside the compound of a dynamic one.
  attached.insert(attached.end(), b.followers.begin(), b.followers.end());
  for (ColliderRec* c : attached)
    if (c &&
        (c->built.kind == ColliderShapeKind::Mesh || c->built.kind == ColliderShapeKind::Terrain))
      replace(*c, false);
}

void BulletWorld::cleanPairsOf(btCollisionObject* o) {
  // An object outside the world has no broadphase handle and so no pairs.
  if (!o || !o->getBroadphaseHandle()) return;
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                              dispatcher_.get());
  o->activate();
}

void BulletWorld::cleanAllPairs() {
  btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  // Every pair is filtered again at the next step, but only if one side is awake, hence the waking
  // below.
  for (int i = 0; i < pairs.size(); ++i)
    cache->cleanOverlappingPair(pairs[i], dispatcher_.get());
  for (auto& b : bodies_)
    if (b->inWorld && !b->kinematic) b->body->activate();
  for (auto& c : colliders_)
    if (c->object && !c->body) wakeStatic(*c);
}

// --- sync and step ---

void BulletWorld::syncCollider(ColliderRec& rec) {
  // Checks run from the changes that need a full replacement down to a plain move. replace() reads
  // everything afresh, so each such case can return at once.
  Collider& c = *rec.collider;
  Transform& t = c.transform();
  // A new parent may put the collider under another body (or none); nothing to look at while
  // no object anywhere changed parent.
  if (engine_.hierarchyChanges() != rec.hierarchySeen) {
    rec.hierarchySeen = engine_.hierarchyChanges();
    Transform* root = &t.root();
    if (root != rec.rootSeen || t.parent() != rec.parentSeen) {
      rec.rootSeen = root;
      rec.parentSeen = t.parent();
      if (nearestBody(c, nullptr) != rec.body) {
        replace(rec, true);
        return;
      }
    }
  }
  if (c.isTrigger != rec.trigger) {
    replace(rec, true);
    return;
  }
  // This also catches a body that switched between dynamic and kinematic since the shape was
  // built.
  bool dynamicBody = rec.body && !rec.body->kinematic;
  if (!(c.shape() == rec.built) || dynamicBody != rec.builtForDynamic) {
    replace(rec, false);
    return;
  }
  int layer = c.gameObject().layer & 31;
  if (layer != rec.layer) {
    rec.layer = layer;
    // The body's cached layer bits must change before its pairs are filtered again.
    if (rec.body) refreshBody(*rec.body);
    if (btCollisionObject* o = objectOf(rec)) cleanPairsOf(o);
    if (rec.object && !rec.body) wakeStatic(rec);
  }
  const Matrix4x4& m = t.localToWorldMatrix();
  if (sameBits(m, rec.lastMatrix)) return;
  rec.lastMatrix = m;
  // Scale is baked into the shape, so a new one needs a rebuild, while position and rotation only
  // move the object.
  if (!sameBits(t.lossyScale(), rec.builtScale)) {
    replace(rec, false);
    return;
  }
  if (rec.childIndex >= 0 && rec.body) {
    if (&c.gameObject() == &rec.body->rb->gameObject()) return;  // fixed offset from the body
    BodyRec& b = *rec.body;
    // When the body moves and carries the collider along, the world matrix changes but this
    // relative pose does not. The limits are 0.0001 units and 0.0001 radians.
    btTransform local = b.body->getWorldTransform().inverse() * shapePose(rec);
    const btTransform& old = b.compound->getChildTransform(rec.childIndex);
    // Float noise from writing the body back must not rebuild the compound every step.
    if ((local.getOrigin() - old.getOrigin()).length2() > 1e-8f ||
        local.getRotation().angleShortestPath(old.getRotation()) > 1e-4f) {
      b.compound->updateChildTransform(rec.childIndex, local, true);
      // An only child may have moved onto or off the body's origin, which decides whether its
      // shape is used directly.
      if (b.children.size() == 1) refreshBody(b);
      if (b.inWorld) {
        world_->updateSingleAabb(b.body.get());
        if (!b.kinematic) b.body->activate();
      }
    }
  } else if (rec.object) {
    // Covers static colliders and followers. Bullet does not update their bounds by itself while
    // they sleep, and the wake gives the narrow phase a look at the new place.
    rec.object->setWorldTransform(shapePose(rec));
    world_->updateSingleAabb(rec.object.get());
    wakeStatic(rec);
  }
}

void BulletWorld::syncBodyPose(BodyRec& b, float dt, bool stepping) {
  Rigidbody& rb = *b.rb;
  Transform& t = rb.transform();
  btRigidBody& body = *b.body;
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  // The last pose is the transform's as seen here before, so any difference means it was changed
  // from outside this function since.
  bool moved = !sameBits(p, b.lastPosition) || !sameBits(q, b.lastRotation);
  const int frame = engine_.time().frameCount();
  if (moved) b.movedFrame = frame;
  if (!stepping) {
    // Only where game code put the body; targets and velocities wait for the step.
    if (!moved) return;
    body.setWorldTransform(toBt(p, q));
    // A kinematic body keeps its old interpolation pose on purpose: Bullet takes its velocity from
    // the difference. Moved 0.1 units with dt 0.02, it pushes others at 5 units per second.
    if (!b.kinematic) {
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.activate(true);
    }
    world_->updateSingleAabb(&body);
    b.lastPosition = p;
    b.lastRotation = q;
    return;
  }
  // Set below when the new pose comes from a target or a velocity, so the transform does not hold
  // it yet.
  b.writeTarget = false;
  if (b.kinematic) {
    btTransform target = body.getWorldTransform();
    bool any = false;
    if (moved) {
      target = toBt(p, q);
      any = true;
    }
    // A target overrides the transform for its own part only: position and rotation can come from
    // different sources.
    if (rb.hasMovePosition_) {
      target.setOrigin(toBt(rb.movePosition_));
      any = b.writeTarget = true;
    }
    if (rb.hasMoveRotation_) {
      target.setRotation(toBt(rb.moveRotation_.normalized()));
      any = b.writeTarget = true;
    }
    Vector3 v = rb.velocity_, w = rb.angularVelocity_;
    // Velocity drives the body only if nothing else placed it. The frame check covers a second
    // step in the same frame, where moved is already false but the transform's pose should still
    // win.
    if (!any && b.movedFrame != frame && (v.sqrMagnitude() > 0.0f || w.sqrMagnitude() > 0.0f)) {
      btTransform next;
      btTransformUtil::integrateTransform(target, toBt(v), toBt(w), dt, next);
      target = next;
      any = b.writeTarget = true;
    }
    if (any) body.setWorldTransform(target);
  } else if (moved || rb.hasMovePosition_ || rb.hasMoveRotation_) {
    btTransform target = toBt(p, q);
    // With no change to the transform, the part without a target stays where the simulation has
    // it.
    if (!moved) target = body.getWorldTransform();
    if (rb.hasMovePosition_) target.setOrigin(toBt(rb.movePosition_));
    if (rb.hasMoveRotation_) target.setRotation(toBt(rb.moveRotation_.normalized()));
    body.setWorldTransform(target);
    body.setInterpolationWorldTransform(target);
    body.activate(true);
    world_->updateSingleAabb(&body);
    b.writeTarget = rb.hasMovePosition_ || rb.hasMoveRotation_;
  }
  // Targets last for one step. The path that does not step returns earlier and leaves them in
  // place.
  rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
  b.lastPosition = p;
  b.lastRotation = q;
}

void BulletWorld::sync(bool beforeStep, float dt) {
  hold();
  // Components destroyed since the last step leave now; their onDisable comes at frame end.
  std::vector<BodyRec*> goneBodies;
  // Collected first, because removal edits the list being walked.
  for (auto& b : bodies_)
    if (b->rb->destroyed()) goneBodies.push_back(b.get());
  for (BodyRec* b : goneBodies)
    removeBodyRec(*b);
  std::vector<ColliderRec*> goneColliders;
  for (auto& c : colliders_)
    if (c->collider->destroyed()) goneColliders.push_back(c.get());
  for (ColliderRec* c : goneColliders)
    removeColliderRec(*c);

  // Fields come before poses because they can put a body into the world or take it out, and only
  // bodies in the world get a pose.
  for (size_t i = 0; i < bodies_.size(); ++i)
    applyBodyFields(*bodies_[i], false);
  for (auto& b : bodies_)
    if (b->inWorld) syncBodyPose(*b, dt, beforeStep);
  for (size_t i = 0; i < colliders_.size(); ++i)
    syncCollider(*colliders_[i]);
  release();
}

void BulletWorld::refreshBounds() const {
  // Bounds go stale after each step and are refreshed on demand, so steps that nobody queries do
  // not pay for it.
  if (!aabbsStale_) return;
  world_->updateAabbs();
  aabbsStale_ = false;
}

void BulletWorld::step(float dt) {
  stepDt_ = dt;
  sync(true, dt);
  // Saved before the solver changes it, so contacts can use the speed at which the body arrived.
  for (auto& b : bodies_)
    if (b->inWorld && !b->kinematic) b->contactVelocity = fromBt(b->body->getLinearVelocity());
  ++stepIndex_;
  // With 0 substeps Bullet takes one step of exactly dt and does no interpolation of its own.
  world_->stepSimulation(dt, 0, dt);
  // Transforms are written first, as the loop below reads them to carry followers to their body's
  // new pose.
  writeBack();
  hold();
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->body) syncCollider(*colliders_[i]);
  release();
  aabbsStale_ = true;
  // Static objects woken for this step's narrow phase go back to sleep unless moved again.
  std::erase_if(awakeStatics_, [this](ColliderRec* c) {
    // Followers moved just above were woken after the counter went up, so their limit is one
    // higher and they stay awake for the next step.
    if (c->activeUntilStep > stepIndex_) return false;
    if (c->object) c->object->setActivationState(ISLAND_SLEEPING);
    return true;
  });
  // Runs once poses and followers are settled.
  collectContacts();
  pump();
}

}  // namespace drovan::physics_detail
