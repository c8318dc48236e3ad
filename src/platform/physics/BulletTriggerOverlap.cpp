/*
 * Answers a yes-or-no overlap question for convex pairs that include a trigger, without measuring
 * depth. The configuration hands Bullet a wrapped create function, which looks at both shapes when
 * a pair first needs an algorithm and builds either the overlap test or Bullet's solid one. On
 * each call the overlap test empties its manifold, tries a bounding sphere against a box, then
 * falls back to GJK. A hit lands in the manifold as one shallow point, so code reading contacts
 * needs no special case for triggers.
 */
#include "platform/physics/BulletTriggerOverlap.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/physics/BulletWorld.h"

namespace drovan::physics_detail {

namespace {

// How far inside an overlapping pair's one point is reported.
constexpr btScalar kInside = btScalar(0.001);

// The user pointer is the ColliderRec that buildShape() stored; a shape without one counts as
// solid.
bool isTriggerShape(const btCollisionObjectWrapper* w) {
  const auto* rec = static_cast<const ColliderRec*>(w->getCollisionShape()->getUserPointer());
  return rec && rec->trigger;
}

// `other` lies wholly inside the box `box` (its bounding sphere does): an overlap without a
// search. Most trigger pairs are bodies well inside a town's area.
bool wellInsideBox(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* other) {
  if (box->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const auto* b = static_cast<const btBoxShape*>(box->getCollisionShape());
  btVector3 center;
  btScalar radius = 0;
  other->getCollisionShape()->getBoundingSphere(center, radius);
  // Works in the box's own axes. With half extents (50, 10, 50), a sphere of radius 1 at x = 30
  // gives 31 < 50 and passes on x; y and z must pass too. A false result proves nothing, so the
  // caller goes on to GJK.
  const btVector3 local = box->getWorldTransform().invXform(other->getWorldTransform() * center);
  const btVector3 half = b->getHalfExtentsWithMargin();
  for (int i = 0; i < 3; ++i)
    if (btFabs(local[i]) + radius >= half[i]) return false;
  return true;
}

// Stands in for the penetration-depth search once GJK has found the shapes overlapping: the
// answer is a point just inside, at the first shape's origin.
class OverlapOnly : public btConvexPenetrationDepthSolver {
 public:
  bool calcPenDepth(btSimplexSolverInterface&, const btConvexShape*, const btConvexShape*,
                    const btTransform& transA, const btTransform&, btVector3& axis,
                    btVector3& pointA, btVector3& pointB, btIDebugDraw*) override {
    // GJK takes the answer only with a separating axis set.
    axis = btVector3(0, 1, 0);
    pointA = transA.getOrigin();
    // The two points must differ: GJK takes the normal from their difference and the depth from
    // its length, here 0.001.
    pointB = pointA - btVector3(0, kInside, 0);
    return true;
  }
};

// A convex shape against a convex trigger: the manifold holds this step's answer only, so the
// pair touches exactly while the shapes overlap.
class TriggerOverlapAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                          const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btActivatingCollisionAlgorithm(ci, a, b), manifold_(ci.m_manifold) {}
  ~TriggerOverlapAlgorithm() override {
    // A manifold passed in through the construction info belongs to its giver, so only one made
    // here is released.
    if (own_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* out) override {
    if (!manifold_) {
      manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
      own_ = true;
    }
    out->setPersistentManifold(manifold_);
    // Manifolds persist between steps; without clearing, last step's point could outlive the
    // overlap.
    manifold_->clearManifold();
    if (wellInsideBox(a, b) || wellInsideBox(b, a)) {
      // Same answer as OverlapOnly: the point on B is 0.001 below A's origin, and depth -0.001
      // along the downward normal leads back to that origin.
      const btVector3 onB = a->getWorldTransform().getOrigin() - btVector3(0, kInside, 0);
      out->addContactPoint(btVector3(0, -1, 0), onB, -kInside);
      return;
    }
    const auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
    btVoronoiSimplexSolver simplex;
    OverlapOnly inside;
    btGjkPairDetector gjk(sa, sb, &simplex, &inside);
    btGjkPairDetector::ClosestPointInput input;
    // Beyond this distance GJK reports no point.
    const btScalar reach = sa->getMargin() + sb->getMargin() +
                           manifold_->getContactBreakingThreshold() +
                           out->m_closestPointDistanceThreshold;
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = a->getWorldTransform();
    input.m_transformB = b->getWorldTransform();
    gjk.getClosestPoints(input, *out, info.m_debugDraw);
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // 1 means no impact before the step's end.
    return btScalar(1);
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_ && own_) manifolds.push_back(manifold_);
  }

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btCollisionAlgorithmCreateFunc* solid) : solid_(solid) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
      // The choice is made once per algorithm, so a changed trigger flag takes effect only when
      // the pair gets a new one.
      if (!isTriggerShape(a) && !isTriggerShape(b))
        return solid_->CreateCollisionAlgorithm(ci, a, b);
      // The dispatcher frees algorithms through its own pool, so the memory must come from there.
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
      return new (mem) TriggerOverlapAlgorithm(ci, a, b);
    }

   private:
    btCollisionAlgorithmCreateFunc* solid_;
  };

 private:
  btPersistentManifold* manifold_;
  bool own_ = false;
};

}  // namespace

TriggerAwareConfiguration::TriggerAwareConfiguration()
    : convexConvex_(
          std::make_unique<TriggerOverlapAlgorithm::CreateFunc>(m_convexConvexCreateFunc)) {}

TriggerAwareConfiguration::~TriggerAwareConfiguration() = default;

btCollisionAlgorithmCreateFunc* TriggerAwareConfiguration::getCollisionAlgorithmCreateFunc(
    int proxyType0, int proxyType1) {
  // Swaps only Bullet's general convex algorithm; specialised pairs, such as box against box, come
  // back unchanged.
  btCollisionAlgorithmCreateFunc* f =
      btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
  return f == m_convexConvexCreateFunc ? convexConvex_.get() : f;
}

}  // namespace drovan::physics_detail
