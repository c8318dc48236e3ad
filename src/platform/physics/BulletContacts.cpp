// After a step: bodies written back to their transforms, contacts gathered into pairs and
// reported to the components (internal to the physics service).

#include <algorithm>

#include "platform/physics/BulletWorld.h"

namespace drovan::physics_detail {

namespace {

// Solid colliders this close count as touching (Bullet keeps slightly parted contacts).
constexpr float kContactOffset = 0.01f;

// Resolves the target again on each send, because an earlier callback may have destroyed the
// object, switched it off or changed its hooks.
template <class F>
void sendTo(const Ref<GameObject>& target, uint32_t hook, F&& f) {
  GameObject* o = target.get();
  if (!o || !o->activeInHierarchy() || !o->hasHook(hook)) return;
  o->forEachWithHook(hook, f);
}

// Lets dispatch skip building a Collision, which copies the contact list, when neither object of a
// side takes the hook. Whether they are active is left to sendTo.
bool wants(const Ref<GameObject>& a, const Ref<GameObject>& b, uint32_t hook) {
  GameObject* x = a.get();
  GameObject* y = b.get();
  return (x && x->hasHook(hook)) || (y && y->hasHook(hook));
}

// Exit leaves the switch and takes the last return, so each path yields a hook.
uint32_t hookFor(ContactEvent::Type type, bool trigger) {
  switch (type) {
    case ContactEvent::Type::Enter:
      return trigger ? Hook::OnTriggerEnter : Hook::OnCollisionEnter;
    case ContactEvent::Type::Stay:
      return trigger ? Hook::OnTriggerStay : Hook::OnCollisionStay;
    case ContactEvent::Type::Exit:
      break;
  }
  return trigger ? Hook::OnTriggerExit : Hook::OnCollisionExit;
}

// A collider without a body counts as standing still.
Vector3 velocityOf(const ColliderRec* c) {
  return c->body ? c->body->contactVelocity : Vector3::zero();
}

constexpr uint32_t kTriggerHooks = Hook::OnTriggerEnter | Hook::OnTriggerStay | Hook::OnTriggerExit;
constexpr uint32_t kCollisionHooks =
    Hook::OnCollisionEnter | Hook::OnCollisionStay | Hook::OnCollisionExit;

// Whether any component of the collider's object or of its body's object takes these hooks.
bool listens(const ColliderRec* c, uint32_t hooks) {
  GameObject& o = c->collider->gameObject();
  if (o.hasHook(hooks)) return true;
  if (c->body && c->body->rb) {
    GameObject& b = c->body->rb->gameObject();
    // A body on the collider's own object was already asked above.
    return &b != &o && b.hasHook(hooks);
  }
  return false;
}

}  // namespace

// Copies the poses Bullet worked out onto the transforms. A resting body without a pending write
// is skipped, so its transform isn't touched.
void BulletWorld::writeBack() {
  for (auto& up : bodies_) {
    BodyRec& b = *up;
    if (!b.inWorld) continue;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      // Stored before the skip below, so contact reports get the velocity of a kinematic body even
      // when there is no pose to write.
      b.contactVelocity = fromBt(body.getLinearVelocity());
      if (!b.writeTarget) continue;
    } else {
      if (!body.isActive() && !b.writeTarget) continue;
      // Caps the spin but keeps its axis: at a length of 10 and a cap of 7 the vector is scaled by
      // 0.7. An infinite, NaN or negative cap means no limit. The comparison also ensures that the
      // length divided by is above zero.
      float maxSpin = b.rb->maxAngularVelocity;
      btVector3 w = body.getAngularVelocity();
      if (std::isfinite(maxSpin) && maxSpin >= 0.0f && w.length2() > maxSpin * maxSpin)
        body.setAngularVelocity(w * (maxSpin / w.length()));
    }
    Transform& t = b.rb->transform();
    const btTransform& x = body.getWorldTransform();
    t.setPositionAndRotation(fromBt(x.getOrigin()), fromBt(x.getRotation()));
    // Read back from the transform and not from Bullet, so both match what the transform itself
    // reports after the write.
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    b.writeTarget = false;
  }
}

// Builds a report without contacts or impulse; collectContacts adds those for enter and stay. The
// velocity is that of A as seen from B.
ContactEvent BulletWorld::makeEvent(ContactEvent::Type type, const PairState& p) const {
  ContactEvent e;
  e.type = type;
  e.trigger = p.trigger;
  e.key = pairKey(p.a->id, p.b->id);
  e.a = p.a;
  e.b = p.b;
  e.colliderA = p.a->collider;
  e.colliderB = p.b->collider;
  e.objectA = &p.a->collider->gameObject();
  e.objectB = &p.b->collider->gameObject();
  if (p.a->body && p.a->body->rb) {
    e.bodyA = p.a->body->rb;
    // Filled in only when the body sits on another object, otherwise dispatch would call the same
    // components twice.
    if (&p.a->body->rb->gameObject() != e.objectA.get())
      e.bodyObjectA = &p.a->body->rb->gameObject();
  }
  if (p.b->body && p.b->body->rb) {
    e.bodyB = p.b->body->rb;
    if (&p.b->body->rb->gameObject() != e.objectB.get())
      e.bodyObjectB = &p.b->body->rb->gameObject();
  }
  e.relativeVelocityA = velocityOf(p.a) - velocityOf(p.b);
  return e;
}

// Folds Bullet's contact points into one Touch per collider pair, then compares those with pairs_
// from earlier steps. New pairs enter, known ones stay, and pairs not seen in this step end.
// Reports are only queued here; pump delivers them.
void BulletWorld::collectContacts() {
  touches_.clear();
  touchIndex_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  size_t last = SIZE_MAX;  // the points of one manifold mostly belong to one pair
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRec* c0 = colliderOf(o0, pt.m_index0);
      ColliderRec* c1 = colliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || c0->dead || c1->dead) continue;
      const bool trigger = c0->trigger || c1->trigger;
      const float distance = pt.getDistance();
      const btVector3 normal = pt.m_normalWorldOnB;  // on body 1, pointing towards body 0
      // Bullet measured the point before the step; where its two ends are now tells how far
      // apart the surfaces ended. A body closing in meets the other within the step even when
      // the solver stops it just short (a speculative contact), so that counts as well.
      const btVector3 endA = o0->getWorldTransform() * pt.m_localPointA;
      const btVector3 endB = o1->getWorldTransform() * pt.m_localPointB;
      const float after = (endA - endB).dot(normal);
      if (trigger) {
        // For triggers only a real overlap counts; a positive distance is still a gap.
        if (distance > 0.0f) continue;
      } else {
        // The normal points towards body 0, so approaching bodies give a negative dot product. A
        // gap of 0.05 closing at 3 per second in a step of 0.02 leaves 0.05 - 0.06 = -0.01 and
        // counts as touching, even if the surfaces ended apart.
        float closing =
            std::max(0.0f, -Vector3::dot(velocityOf(c0) - velocityOf(c1), fromBt(normal)));
        if (after > kContactOffset && distance - closing * stepDt_ > kContactOffset) continue;
      }
      const uint64_t key = pairKey(c0->id, c1->id);
      size_t index = last;
      if (index == SIZE_MAX || touches_[index].key != key) {
        // The stored value is the size before the push below, which is the index the new Touch
        // will get.
        auto [it, added] = touchIndex_.try_emplace(key, touches_.size());
        if (added) {
          // The lower id becomes side A, whichever way round Bullet lists the two bodies.
          ColliderRec* lo = c0->id < c1->id ? c0 : c1;
          ColliderRec* hi = lo == c0 ? c1 : c0;
          Touch t{key, lo, hi, trigger, false, false, {}, Vector3::zero()};
          const uint32_t hooks = trigger ? kTriggerHooks : kCollisionHooks;
          t.heard = listens(lo, hooks) || listens(hi, hooks);
          touches_.push_back(std::move(t));
        }
        index = last = it->second;
      }
      Touch& t = touches_[index];
      if (trigger || !t.heard) continue;  // nobody reads the points
      Vector3 n = fromBt(normal);
      // Flipped when A is body 1, so that the normal points towards A in both cases.
      Vector3 normalA = c0 == t.a ? n : -n;
      ContactPoint cp;
      cp.point = fromBt((endA + endB) * 0.5f);
      cp.normal = normalA;
      cp.separation = after;
      cp.thisCollider = t.a->collider;
      cp.otherCollider = t.b->collider;
      t.contacts.push_back(cp);
      // Sums the impulses along the normals over the pair's points, as the push that A received.
      t.impulseA += normalA * pt.getAppliedImpulse();
    }
  }

  // Reports go out by pair, in collider creation order.
  order_.clear();
  for (size_t i = 0; i < touches_.size(); ++i)
    order_.emplace_back(touches_[i].key, i);
  std::sort(order_.begin(), order_.end());
  for (auto [key, index] : order_) {
    Touch& t = touches_[index];
    // A known pair keeps its state, including whether its enter was told; only the step stamp
    // below is renewed. Pairs with an older stamp are the ended ones.
    auto [it, added] = pairs_.try_emplace(key, PairState{t.a, t.b, t.trigger, false, stepIndex_});
    t.entered = added;
    it->second.seenStep = stepIndex_;
    // An enter nobody hears counts as told, so a listener added later still hears the exit.
    if (added && !t.heard) it->second.announced = true;
  }
  std::vector<std::pair<uint64_t, PairState>> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.seenStep == stepIndex_) {
      ++it;
      continue;
    }
    const PairState& p = it->second;
    const uint32_t hooks = p.trigger ? kTriggerHooks : kCollisionHooks;
    // Copied out before the erase, because the report is made later. A pair whose enter was never
    // told ends silently.
    if (p.announced && (listens(p.a, hooks) || listens(p.b, hooks))) ended.emplace_back(*it);
    it = pairs_.erase(it);
  }
  std::sort(ended.begin(), ended.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [key, p] : ended)
    queue_.push_back(makeEvent(ContactEvent::Type::Exit, p));
  // The queue gets exits first, then enters, then stays, with each group in key order.
  for (bool entering : {true, false}) {
    for (auto [key, index] : order_) {
      Touch& t = touches_[index];
      if (!t.heard || t.entered != entering) continue;
      ContactEvent e =
          makeEvent(entering ? ContactEvent::Type::Enter : ContactEvent::Type::Stay, pairs_[t.key]);
      // The points can be moved out, since touches_ is cleared at the end.
      e.contacts = std::move(t.contacts);
      e.impulseA = t.impulseA;
      queue_.push_back(std::move(e));
    }
  }
  touches_.clear();
  touchIndex_.clear();
}

// Ends the pairs of one collider at once instead of waiting for the next step to miss them. Keys
// are gathered first, because erasing inside the first loop would break its iterator.
void BulletWorld::endPairsOf(ColliderRec& rec) {
  std::vector<uint64_t> keys;
  for (auto& [key, p] : pairs_)
    if (p.a == &rec || p.b == &rec) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (uint64_t key : keys) {
    auto it = pairs_.find(key);
    PairState p = it->second;
    pairs_.erase(it);
    if (!p.announced) continue;
    ContactEvent e = makeEvent(ContactEvent::Type::Exit, p);
    e.fromRemoval = true;
    queue_.push_back(std::move(e));
  }
}

// Delivers queued reports in order. A call made from inside a callback returns at once, and the
// running loop picks up whatever that callback queued, as it reads the queue size anew on each
// turn.
void BulletWorld::pump() {
  if (pumping_ || holds_ > 0) return;
  pumping_ = true;
  while (queueHead_ < queue_.size()) {
    // Moved out first, because a callback may queue more reports and make the vector relocate its
    // elements.
    ContactEvent e = std::move(queue_[queueHead_++]);
    dispatch(e);
  }
  queue_.clear();
  queueHead_ = 0;
  pumping_ = false;
  // Queued reports hold plain pointers to collider records, so removed records are let go only
  // once the queue has run dry.
  deadColliders_.clear();
  deadBodies_.clear();
}

void BulletWorld::dispatch(ContactEvent& e) {
  if (e.type != ContactEvent::Type::Exit) {
    // Reports of a pass skip colliders removed or destroyed by an earlier callback.
    if (e.a->dead || e.b->dead || e.colliderA->destroyed() || e.colliderB->destroyed()) return;
    auto it = pairs_.find(e.key);
    // The pair ended after this report was queued, so an enter or stay would come too late.
    if (it == pairs_.end()) return;
    // A stay whose enter never went out is sent as an enter, so listeners don't get a stay first.
    if (!it->second.announced) e.type = ContactEvent::Type::Enter;
    it->second.announced = true;
  }
  const uint32_t hook = hookFor(e.type, e.trigger);
  if (e.trigger) {
    auto call = [&](Collider* other) {
      return [&e, other](Component& c) {
        switch (e.type) {
          case ContactEvent::Type::Enter:
            c.onTriggerEnter(*other);
            break;
          case ContactEvent::Type::Stay:
            c.onTriggerStay(*other);
            break;
          case ContactEvent::Type::Exit:
            c.onTriggerExit(*other);
            break;
        }
      };
    };
    sendTo(e.objectA, hook, call(e.colliderB));
    sendTo(e.bodyObjectA, hook, call(e.colliderB));
    sendTo(e.objectB, hook, call(e.colliderA));
    sendTo(e.bodyObjectB, hook, call(e.colliderA));
    return;
  }

  // Builds the view of one side. The report is stored from A's side, so B gets velocity, impulse
  // and normals negated and the colliders swapped: an impulse of (0, 5, 0) for A is (0, -5, 0) for
  // B.
  auto collisionFor = [&](bool sideA) {
    Collision c;
    Collider* other = sideA ? e.colliderB : e.colliderA;
    const Ref<Rigidbody>& otherBody = sideA ? e.bodyB : e.bodyA;
    c.collider = other;
    c.rigidbody = otherBody;
    // With a body, the other side is named by the body's object, not by the object carrying the
    // collider.
    c.gameObject = otherBody ? &otherBody->gameObject() : &other->gameObject();
    c.contacts = e.contacts;
    c.relativeVelocity = sideA ? e.relativeVelocityA : -e.relativeVelocityA;
    c.impulse = sideA ? e.impulseA : -e.impulseA;
    if (!sideA)
      for (ContactPoint& p : c.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
    return c;
  };
  auto call = [&](const Collision& col) {
    return [&e, &col](Component& c) {
      switch (e.type) {
        case ContactEvent::Type::Enter:
          c.onCollisionEnter(col);
          break;
        case ContactEvent::Type::Stay:
          c.onCollisionStay(col);
          break;
        case ContactEvent::Type::Exit:
          c.onCollisionExit(col);
          break;
      }
    };
  };
  if (wants(e.objectA, e.bodyObjectA, hook)) {
    // The callbacks refer to this by reference, so it has to outlive both sends below.
    const Collision col = collisionFor(true);
    sendTo(e.objectA, hook, call(col));
    sendTo(e.bodyObjectA, hook, call(col));
  }
  if (wants(e.objectB, e.bodyObjectB, hook)) {
    const Collision col = collisionFor(false);
    sendTo(e.objectB, hook, call(col));
    sendTo(e.bodyObjectB, hook, call(col));
  }
}

}  // namespace drovan::physics_detail
