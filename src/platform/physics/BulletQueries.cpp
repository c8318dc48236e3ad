// Ray, sphere and overlap queries, body pushes and the debug view (internal to the physics
// service).

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <map>

#include "platform/physics/BulletWorld.h"

namespace drovan::physics_detail {

namespace {

// One hit before it becomes a RaycastHit. The fraction runs along the clipped segment, not along
// the caller's ray.
struct RawHit {
  ColliderRec* rec = nullptr;
  float fraction = 1.0f;
  btVector3 normal;
};

// Where the segment from `from` to `to` enters a box of half extents `half` centred on the
// origin of `pose`: the fraction along the segment and the face's outward normal in world
// space. A segment starting inside the box does not enter it; one starting on a face enters
// at 0.
bool segmentEntersBox(const btVector3& from, const btVector3& to, const btTransform& pose,
                      const btVector3& half, float& fraction, btVector3& normal) {
  // In the box's own space its faces lie across the axes, so the segment can be cut against three
  // pairs of planes.
  const btTransform toLocal = pose.inverse();
  const btVector3 a = toLocal * from, d = toLocal * to - a;
  // Enter keeps the latest entry over the three axes and exit the earliest way out. With half
  // extent 1 and x running from -3 to 3, enter is 2/6 = 0.333 and exit 4/6 = 0.667, through the
  // negative face.
  float enter = -1.0f, exit = 2.0f;
  int axis = -1;
  float side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: outside them it can never hit, between them the axis sets no
    // limit. This also avoids dividing by almost zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    float s = -1.0f;  // entering through the face on the negative side
    // Running towards the negative side, the segment meets the positive face first.
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = s;
    }
    exit = std::min(exit, t1);
  }
  // Refuses a segment with no entry face, one that leaves one pair of planes before entering
  // another, one that starts inside (enter below 0) and one that ends before the box.
  if (axis < 0 || enter > exit || enter < 0.0f || enter > 1.0f) return false;
  btVector3 local(0, 0, 0);
  local[axis] = side;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

// Gathers ray hits from three sources: Bullet's world pass, the exact pass over boxes and bodies,
// and rayTerrains. All of them end in offer, which keeps either the nearest hit or the nearest per
// collider. The exact pass must come after the world pass, because that pass fills its list.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const BulletWorld& w, QueryFilter f, bool all, bool skipTerrains,
               const btVector3& from, const btVector3& to)
      : world_(w), filter_(f), all_(all), skipTerrains_(skipTerrains), from_(from), to_(to) {
    // Rays pass through the back of triangles, as they do through a one-sided ground.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
              btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int type = o->getCollisionShape()->getShapeType();
    if (skipTerrains_ && type == TERRAIN_SHAPE_PROXYTYPE) return false;
    if (!world_.acceptsObject(o, filter_)) return false;
    // Bullet meets boxes and bodies by an iterative convex cast whose tolerance does not
    // scale with the shape: on a box hundreds of units long it misses or tilts the normal.
    // Those are worked out exactly after the world's pass (see hitExactShapes).
    if (type == BOX_SHAPE_PROXYTYPE || type == COMPOUND_SHAPE_PROXYTYPE) {
      exact_.push_back(o);
      return false;
    }
    return true;
  }
  /// Boxes exactly, the other children of a body through Bullet one by one.
  void hitExactShapes() {
    for (const btCollisionObject* o : exact_) {
      const btCollisionShape* shape = o->getCollisionShape();
      const btTransform& pose = o->getWorldTransform();
      if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        hitShape(o, shape, pose, -1);
        continue;
      }
      // The child's index is handed on with its pose, since colliderOf needs it to tell which
      // collider of the body was hit.
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        hitShape(o, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
    }
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* rec = world_.colliderOf(r.m_collisionObject, child);
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    offer(rec, r.m_hitFraction, n);
    // When all hits are wanted, offer leaves this at its starting value, so Bullet doesn't drop
    // colliders behind a nearer one.
    return m_closestHitFraction;
  }
  /// One shape of `o` (child `child` of its body, -1 for its only shape) at `pose`.
  void hitShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose,
                int child) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      // Filled in only when the function returns true.
      float f;
      btVector3 n;
      auto* box = static_cast<const btBoxShape*>(shape);
      if (segmentEntersBox(from_, to_, pose, box->getHalfExtentsWithMargin(), f, n))
        offer(world_.colliderOf(o, child), f, n);
      return;
    }
    ChildRay ray(*this, o, child, pose);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                    btTransform(btQuaternion::getIdentity(), to_),
                                    const_cast<btCollisionObject*>(o), shape, pose, ray);
  }
  /// A hit at `fraction` of the whole ray.
  void offer(ColliderRec* rec, float fraction, const btVector3& normal) {
    // The object was accepted as a whole earlier; here the single collider that was hit has to
    // pass the filter too.
    if (!world_.acceptsCollider(rec, filter_)) return;
    if (all_) {
      RawHit& h = hits_[rec->id];
      // A fresh map entry has no record yet, so a collider's first hit is taken whatever its
      // fraction.
      if (!h.rec || fraction < h.fraction) h = RawHit{rec, fraction, normal};
      return;
    }
    // Strictly nearer, so of two equal hits the first one offered stays.
    if (fraction < m_closestHitFraction) {
      m_closestHitFraction = fraction;
      m_collisionObject = rec->object.get();
      best_ = RawHit{rec, fraction, normal};
    }
  }
  const QueryFilter& filter() const { return filter_; }
  std::vector<RawHit> results() const {
    std::vector<RawHit> out;
    if (all_) {
      // The map runs in id order, which the stable sort in raycast keeps for hits at equal
      // distance.
      for (auto& [id, h] : hits_)
        out.push_back(h);
    } else if (best_.rec) {
      out.push_back(best_);
    }
    return out;
  }

 private:
  const BulletWorld& world_;
  QueryFilter filter_;
  // Hands the hits on one child shape back to the collector, as that child's.
  class ChildRay : public btCollisionWorld::RayResultCallback {
   public:
    ChildRay(RayCollector& owner, const btCollisionObject* o, int child, const btTransform& pose)
        : owner_(owner), object_(o), child_(child), pose_(pose) {
      // Takes over the flags, so that back faces of a child's triangles are passed through here as
      // well.
      m_flags = owner.m_flags;
      m_closestHitFraction = 1.0f;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      const btVector3 n =
          normalInWorld ? r.m_hitNormalLocal : pose_.getBasis() * r.m_hitNormalLocal;
      owner_.offer(owner_.world_.colliderOf(object_, child_), r.m_hitFraction, n);
      // This limit is not lowered by a hit, so several hits on one child may arrive; offer sorts
      // out the nearest.
      return m_closestHitFraction;
    }

   private:
    RayCollector& owner_;
    const btCollisionObject* object_;
    int child_;
    btTransform pose_;
  };

  bool all_;
  bool skipTerrains_;
  btVector3 from_, to_;
  // Filled from needsCollision, which Bullet declares const, hence mutable.
  mutable std::vector<const btCollisionObject*> exact_;
  RawHit best_;
  std::map<uint32_t, RawHit> hits_;
};

// The nearest hit of a segment on one height field, in the field's own space.
class FieldHit : public btTriangleRaycastCallback {
 public:
  FieldHit(const btVector3& from, const btVector3& to)
      : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
    if (fraction < best) {
      best = fraction;
      bestNormal = normal;
    }
    // Bullet takes the returned fraction as its new limit and passes over triangles farther away.
    return fraction;
  }
  // Stays at 1 when nothing was hit, which is what rayTerrains checks.
  float best = 1.0f;
  btVector3 bestNormal;
};

// Height fields walk a ray's whole length even after a hit; cut a long ray into stretches,
// each run through the field's accelerated walk, and stop at the first stretch that hits.
void rayTerrains(const std::vector<ColliderRec*>& terrains, const btVector3& from,
                 const btVector3& to, RayCollector& cb) {
  const btVector3 ray = to - from;
  const float length = ray.length();
  // Written as a negation so that a NaN length returns too.
  if (!(length > 0.0f)) return;
  for (ColliderRec* rec : terrains) {
    if (!rec->object || !rec->world->acceptsCollider(rec, cb.filter())) continue;
    const btCollisionObject& o = *rec->object;
    // The cast is unchecked: a record in this list that has an object must carry a height field
    // shape.
    auto* field = static_cast<const btHeightfieldTerrainShape*>(o.getCollisionShape());
    btVector3 lo, hi;
    field->getAabb(o.getWorldTransform(), lo, hi);
    btScalar f0 = 0.0f, f1 = 1.0f;
    // The part of the ray inside the field's box.
    for (int i = 0; i < 3; ++i) {
      float d = ray[i];
      if (std::fabs(d) < 1e-12f) {
        // Beyond the largest value f1 can have, so the test after the loop skips this field.
        if (from[i] < lo[i] || from[i] > hi[i]) f0 = 2.0f;
        continue;
      }
      float a = (lo[i] - from[i]) / d, b = (hi[i] - from[i]) / d;
      if (a > b) std::swap(a, b);
      f0 = std::max(f0, a);
      f1 = std::min(f1, b);
    }
    if (f0 > f1) continue;
    const btTransform toLocal = o.getWorldTransform().inverse();
    const btVector3 scale = field->getLocalScaling();
    // Thirty-two grid cells of the narrower spacing, as a fraction of the ray: spacing 2 on a ray
    // of 640 gives 64 / 640 = 0.1, so at most about ten stretches. The lower bound on the spacing
    // keeps the step above zero; with a step of zero the loop would not advance.
    const float stretch = 32.0f * std::max(std::min(scale.x(), scale.z()), 1e-3f) / length;
    for (float s0 = f0; s0 < f1; s0 += stretch) {
      const float s1 = std::min(s0 + stretch, f1);
      const btVector3 a = toLocal * (from + ray * s0), b = toLocal * (from + ray * s1);
      FieldHit hit(a, b);
      field->performRaycast(&hit, a, b);
      if (hit.best < 1.0f) {
        // Turns the fraction of the stretch into one of the whole ray: 0.5 between 0.3 and 0.4
        // becomes 0.35. Stretches run from near to far, so the first one that hits holds the
        // field's nearest hit.
        cb.offer(rec, s0 + hit.best * (s1 - s0), o.getWorldTransform().getBasis() * hit.bestNormal);
        break;
      }
    }
  }
}

// Keeps the nearest hit of a sphere sweep that isn't on the skip list. The list is held by
// reference and must outlive the collector. sphereCast uses one collector for several stretches
// and resets the closest fraction before each.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const BulletWorld& w, QueryFilter f, const std::vector<ColliderRec*>& skip)
      : world_(w), filter_(f), skip_(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world_.acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                filter_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* rec = world_.colliderOf(r.m_hitCollisionObject, child);
    // A refused hit returns the limit unchanged, so colliders behind it can still be found.
    if (!world_.acceptsCollider(rec, filter_)) return m_closestHitFraction;
    if (std::find(skip_.begin(), skip_.end(), rec) != skip_.end()) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      hit_ = rec;
      // Bullet gives this point in world space in spite of its name, so it isn't transformed.
      point_ = r.m_hitPointLocal;
      normal_ = normalInWorld
                    ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    }
    return m_closestHitFraction;
  }
  ColliderRec* hit_ = nullptr;
  btVector3 point_;
  btVector3 normal_;

 private:
  const BulletWorld& world_;
  QueryFilter filter_;
  const std::vector<ColliderRec*>& skip_;
};

// Gathers the colliders touching a probe object, each once, however many contact points Bullet
// reports for it.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const BulletWorld& w, QueryFilter f, const btCollisionObject* probe)
      : world_(w), filter_(f), probe_(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != probe_ && world_.acceptsObject(o, filter_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet also reports points that are close but still apart; those are no overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe may come as either of the two objects, and the child index has to be taken from
    // the other one.
    bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObject* other =
        probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderRec* rec = world_.colliderOf(other, probeFirst ? i1 : i0);
    if (world_.acceptsCollider(rec, filter_) &&
        std::find(found.begin(), found.end(), rec) == found.end())
      found.push_back(rec);
    return 0;
  }
  std::vector<ColliderRec*> found;

 private:
  const BulletWorld& world_;
  QueryFilter filter_;
  const btCollisionObject* probe_;
};

// Bullet debug drawing into our line list.
class LineCollector : public btIDebugDraw {
 public:
  // Appends to the caller's list by reference, so the list must outlive the drawer.
  explicit LineCollector(std::vector<DebugLine>& out) : out_(out) {}
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
    out_.push_back(DebugLine{fromBt(from), fromBt(to), Color(color.x(), color.y(), color.z())});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                        const btVector3&) override {}
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  std::vector<DebugLine>& out_;
  int mode_ = DBG_DrawWireframe;
};

void boxLines(std::vector<DebugLine>& out, const btVector3& lo, const btVector3& hi, Color c) {
  // The bits of i choose the high or low end per axis: corner 5 is high x, low y, high z. An edge
  // joins two corners that differ in one bit and is drawn from the one where it is clear, giving 8
  // * 3 / 2 = 12 lines.
  auto corner = [&](int i) {
    return Vector3((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
  };
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) out.push_back(DebugLine{corner(i), corner(i | bit), c});
}

}  // namespace

// Cuts a ray down to the part inside the broadphase's box, grown by pad on each side. With a unit
// direction t0 and t1 are distances: from x = -100 along x, a box from -10 to 10 and a pad of 1
// give 89 and 111, if maxDistance allows. An endless ray becomes finite this way, which keeps
// precision for the tests that follow.
bool BulletWorld::clipToWorld(const btVector3& origin, const btVector3& dir, float maxDistance,
                              float pad, float& t0, float& t1) const {
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  lo -= btVector3(pad, pad, pad);
  hi += btVector3(pad, pad, pad);
  // Starts at 0, so a ray that begins inside the box isn't extended backwards.
  t0 = 0.0f;
  t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    float o = origin[i], d = dir[i];
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[i] || o > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - o) / d, b = (hi[i] - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return std::isfinite(t1);
}

// Runs one ray through the collector's three sources and turns the raw hits into RaycastHits,
// nearest first. A zero direction, a distance that isn't positive or an origin that isn't finite
// gives an empty list.
std::vector<RaycastHit> BulletWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                             QueryFilter filter, bool all) const {
  std::vector<RaycastHit> out;
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return out;
  // Has to come before the clip, which reads the broadphase's box.
  refreshBounds();
  btVector3 o = toBt(origin), d = toBt(dir);
  float t0, t1;
  if (!clipToWorld(o, d, maxDistance, 1.0f, t0, t1)) return out;
  btVector3 from = o + d * t0, to = o + d * t1;
  if (t1 - t0 < 1e-6f) return out;
  // Terrains are left out of the world pass, because rayTerrains walks them in stretches below.
  RayCollector cb(*this, filter, all, true, from, to);
  world_->rayTest(from, to, cb);
  cb.hitExactShapes();
  rayTerrains(terrains_, from, to, cb);
  for (const RawHit& h : cb.results()) {
    RaycastHit hit;
    // From a fraction of the clipped segment back to a distance from the caller's origin: with t0
    // = 10, t1 = 60 and a fraction of 0.5 it is 35.
    hit.distance = t0 + h.fraction * (t1 - t0);
    hit.point = origin + dir * hit.distance;
    hit.normal = fromBt(h.normal.length2() > 0 ? h.normal.normalized() : h.normal);
    hit.collider = h.rec->collider;
    if (h.rec->body) hit.rigidbody = h.rec->body->rb;
    out.push_back(std::move(hit));
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return out;
}

std::optional<RaycastHit> BulletWorld::sphereCast(Vector3 origin, float radius, Vector3 direction,
                                                  float maxDistance, QueryFilter filter) const {
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return {};
  refreshBounds();
  btVector3 o = toBt(origin), d = toBt(dir);
  float t0, t1;
  // The extra radius keeps spheres whose centre passes outside the box but whose side reaches into
  // it.
  if (!clipToWorld(o, d, maxDistance, radius + 1.0f, t0, t1)) return {};
  // Colliders the sphere starts in are left out, as a cast reports what it runs into.
  std::vector<ColliderRec*> skip = overlapSphere(origin, radius, filter, false);
  btSphereShape sphere(radius);
  // A long sweep would hand the narrow phase every terrain triangle under its whole box; go in
  // stretches and stop at the first that hits.
  const float stretch = std::max(16.0f, 4.0f * radius);
  SweepCollector cb(*this, filter, skip);
  float s0 = t0, s1 = t0;
  for (; s0 < t1 && !cb.hit_; s0 = s1) {
    s1 = std::min(s0 + stretch, t1);
    btTransform from(btQuaternion::getIdentity(), o + d * s0);
    btTransform to(btQuaternion::getIdentity(), o + d * s1);
    // Fractions count per stretch, so the limit starts afresh with each one.
    cb.m_closestHitFraction = 1.0f;
    world_->convexSweepTest(&sphere, from, to, cb, 0.0f);
    // Leaves before the loop moves s0 on, as the distance below needs the start of the stretch
    // that hit.
    if (cb.hit_) break;
  }
  if (!cb.hit_) return {};
  RaycastHit hit;
  // How far the sphere's centre travelled, not the distance to the touching point: 0.25 of the
  // stretch from 16 to 32 gives 20.
  hit.distance = s0 + cb.m_closestHitFraction * (s1 - s0);
  hit.point = fromBt(cb.point_);
  hit.normal = fromBt(cb.normal_.length2() > 0 ? cb.normal_.normalized() : cb.normal_);
  hit.collider = cb.hit_->collider;
  if (cb.hit_->body) hit.rigidbody = cb.hit_->body->rb;
  return hit;
}

// Tests a temporary sphere object against the world without adding it. The result is sorted by id,
// so it doesn't depend on Bullet's order, and firstOnly gives the lowest id, not the closest
// collider.
std::vector<ColliderRec*> BulletWorld::overlapSphere(Vector3 center, float radius,
                                                     QueryFilter filter, bool firstOnly) const {
  std::vector<ColliderRec*> out;
  // The negation catches a NaN radius as well as a negative one.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return out;
  refreshBounds();
  // A radius of zero is allowed and tested as a tiny sphere.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector cb(*this, filter, &probe);
  world_->contactTest(&probe, cb);
  out = std::move(cb.found);
  std::sort(out.begin(), out.end(),
            [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
  if (firstOnly && out.size() > 1) out.erase(out.begin() + 1, out.end());
  return out;
}

// Casts against one collider through hitShape, without a pass over the world. The collider must be
// placed, that is, have its own object or be part of a body.
std::optional<RaycastHit> BulletWorld::raycastOne(const ColliderRec& rec, Vector3 origin,
                                                  Vector3 direction, float maxDistance) const {
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !rec.placed()) return {};
  btVector3 o = toBt(origin), d = toBt(dir);
  float t0, t1;
  if (!clipToWorld(o, d, maxDistance, 1.0f, t0, t1)) return {};
  btTransform from(btQuaternion::getIdentity(), o + d * t0);
  btTransform to(btQuaternion::getIdentity(), o + d * t1);
  QueryFilter any{0xFFFFFFFFu, true};
  RayCollector cb(*this, any, false, false, from.getOrigin(), to.getOrigin());
  if (rec.object) {
    cb.hitShape(rec.object.get(), rec.shape.shape.get(), rec.object->getWorldTransform(), -1);
  } else {
    const BodyRec& b = *rec.body;
    // A part of a body has no object of its own, so its pose is the body's pose times that of the
    // child.
    btTransform world = b.body->getWorldTransform() * b.compound->getChildTransform(rec.childIndex);
    // A lone child object makes the hit name this collider.
    btCollisionObject lone;
    lone.setCollisionShape(rec.shape.shape.get());
    lone.setWorldTransform(world);
    // Converted to ObjectOwner first, because the pointer is stored without a type and debugLines,
    // for one, reads it back as exactly that.
    lone.setUserPointer(const_cast<ObjectOwner*>(static_cast<const ObjectOwner*>(&rec)));
    cb.hitShape(&lone, rec.shape.shape.get(), world, -1);
  }
  std::vector<RawHit> hits = cb.results();
  if (hits.empty()) return {};
  RaycastHit hit;
  hit.distance = t0 + hits[0].fraction * (t1 - t0);
  hit.point = origin + dir * hit.distance;
  hit.normal = fromBt(hits[0].normal.normalized());
  hit.collider = rec.collider;
  if (rec.body) hit.rigidbody = rec.body->rb;
  return hit;
}

// Draws each object of the world through a temporary drawer. The previous drawer is put back at
// the end, since the temporary one dies with this call.
void BulletWorld::debugLines(std::vector<DebugLine>& out) const {
  LineCollector drawer(out);
  btIDebugDraw* previous = world_->getDebugDrawer();
  world_->setDebugDrawer(&drawer);
  const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    const ObjectOwner* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
    Color c(0.2f, 0.9f, 0.2f);  // static
    if (owner && owner->kind == ObjectOwner::Kind::Body) {
      auto* b = static_cast<const BodyRec*>(owner);
      // Kinematic bodies are blue, awake ones white and sleeping ones grey.
      c = b->kinematic ? Color(0.3f, 0.5f, 1.0f)
                       : (o->isActive() ? Color(1, 1, 1) : Color(0.5f, 0.5f, 0.5f));
    } else if (owner) {
      auto* r = static_cast<const ColliderRec*>(owner);
      // A trigger is yellow even when it belongs to a body; other colliders with a body get the
      // kinematic blue.
      if (r->trigger)
        c = Color(1.0f, 0.9f, 0.1f);
      else if (r->body)
        c = Color(0.3f, 0.5f, 1.0f);
    }
    const btCollisionShape* shape = o->getCollisionShape();
    // A terrain appears as its bounding box, not as its many triangles.
    if (shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
      btVector3 lo, hi;
      shape->getAabb(o->getWorldTransform(), lo, hi);
      boxLines(out, lo, hi, c);
      continue;
    }
    world_->debugDrawObject(o->getWorldTransform(), shape, btVector3(c.r, c.g, c.b));
  }
  world_->setDebugDrawer(previous);
}

// Bodies that exist but are not in the world at the moment are left out.
int BulletWorld::bodyCount() const {
  int n = 0;
  for (auto& b : bodies_)
    n += b->inWorld ? 1 : 0;
  return n;
}

int BulletWorld::colliderCount() const {
  int n = 0;
  // Counts only colliders that are placed, not every record kept.
  for (auto& c : colliders_)
    n += c->placed() ? 1 : 0;
  return n;
}

// --- pushes ---

void BulletWorld::setBodyVelocity(BodyRec& b, Vector3 v) {
  btRigidBody& body = *b.body;
  // The factor is zero along a locked axis, so a velocity set from outside can't move the body
  // there.
  body.setLinearVelocity(toBt(v) * body.getLinearFactor());
  // A sleeping body wouldn't move with its new velocity until woken. A zero velocity lets it sleep
  // on.
  if (v.sqrMagnitude() > 0.0f) body.activate();
}

void BulletWorld::setBodyAngularVelocity(BodyRec& b, Vector3 w) {
  btRigidBody& body = *b.body;
  body.setAngularVelocity(toBt(w) * body.getAngularFactor());
  if (w.sqrMagnitude() > 0.0f) body.activate();
}

// Force and Acceleration are gathered and act over the next step; Impulse and VelocityChange alter
// the velocity at once.
void BulletWorld::addBodyForce(BodyRec& b, Vector3 f, ForceMode mode) {
  btRigidBody& body = *b.body;
  btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(v);
      break;
    case ForceMode::Acceleration:
      // Multiplied by the mass, which the step divides out again: 3 on a mass of 2 is a force of
      // 6.
      body.applyCentralForce(v * b.mass);
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      // Setting the velocity bypasses the axis locks that Bullet applies to forces and impulses,
      // so the factor is applied by hand.
      body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
      break;
  }
  if (f.sqrMagnitude() > 0.0f) body.activate();
}

void BulletWorld::addBodyForceAt(BodyRec& b, Vector3 f, Vector3 worldPoint, ForceMode mode) {
  btRigidBody& body = *b.body;
  // Bullet takes the lever arm from the centre of mass, in world axes, not the world point itself.
  btVector3 rel = toBt(worldPoint) - body.getCenterOfMassPosition();
  btVector3 v = toBt(f);
  switch (mode) {
    case ForceMode::Force:
      body.applyForce(v, rel);
      break;
    case ForceMode::Acceleration:
      body.applyForce(v * b.mass, rel);
      break;
    case ForceMode::Impulse:
      body.applyImpulse(v, rel);
      break;
    case ForceMode::VelocityChange:
      // An impulse of mass times velocity changes the centre's speed by exactly v: 2 on a mass of
      // 4 is 8, and 8 / 4 = 2. The spin still depends on the inertia.
      body.applyImpulse(v * b.mass, rel);
      break;
  }
  if (f.sqrMagnitude() > 0.0f) body.activate();
}

void BulletWorld::addBodyTorque(BodyRec& b, Vector3 t, ForceMode mode) {
  btRigidBody& body = *b.body;
  btVector3 v = toBt(t);
  // Inertia about world axes: R diag(I) R^T.
  auto inertiaTimes = [&](const btVector3& a) {
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    btVector3 local = r.transpose() * a;
    btVector3 inertia = body.getLocalInertia();
    return r * (local * inertia);
  };
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(v);
      break;
    case ForceMode::Acceleration:
      // Inertia times the wanted angular acceleration is the torque that yields it, so bodies of
      // different shape speed up alike.
      body.applyTorque(inertiaTimes(v));
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(v);
      break;
    case ForceMode::VelocityChange:
      // Added straight to the spin, so inertia plays no part, and locked axes are kept through the
      // factor.
      body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
      break;
  }
  if (t.sqrMagnitude() > 0.0f) body.activate();
}

}  // namespace drovan::physics_detail
