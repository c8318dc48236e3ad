/*
 * Keeps local placement as the source of truth and derives world values from it on demand. Local
 * setters mark the subtree dirty, and the next world read recomputes this transform after first
 * bringing its parents up to date. World setters convert their argument into the parent's space
 * and go through the local setters, so they follow the same path. Re-parenting edits both child
 * lists and can rebuild the local values to hold the world placement.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace drovan {

// A clean transform's parents are clean (computing it computed them), so a dirty one's
// children are dirty already and marking can stop there.
void Transform::markDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_)
    c->markDirty();
}

void Transform::updateCache() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // Reading the parent through its accessor refreshes it first, recursively up to the root,
    // which keeps the rule that a clean transform has clean parents.
    world_ = parent_->localToWorldMatrix() * local;
    // Built from quaternions rather than taken from the matrix, so scale does not enter the
    // rotation; normalizing stops rounding from building up down the chain.
    worldRotation_ = (parent_->rotation() * localRotation_).normalized();
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldPosition_ = world_.getPosition();
  dirty_ = false;
}

void Transform::setLocalPosition(Vector3 p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(Quaternion r) {
  localRotation_ = r.normalized();
  markDirty();
}
void Transform::setLocalScale(Vector3 s) {
  localScale_ = s;
  markDirty();
}

Vector3 Transform::position() const {
  updateCache();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  updateCache();
  return worldRotation_;
}
const Matrix4x4& Transform::localToWorldMatrix() const {
  updateCache();
  return world_;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_)
    s = Vector3::scale(s, p->localScale_);
  return s;
}

void Transform::setPosition(Vector3 p) {
  // With an unrotated parent at x = 10 and scale 2, a world x of 14 becomes a local x of (14 - 10)
  // / 2 = 2.
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quaternion r) {
  setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * r : r);
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion r) {
  setPosition(p);
  setRotation(r);
}

void Transform::setForward(Vector3 dir) {
  // A direction shorter than about 1e-6 gives no usable heading, so the rotation is left as it
  // was.
  if (dir.sqrMagnitude() > 1e-12f) setRotation(Quaternion::lookRotation(dir));
}

Vector3 Transform::inverseTransformPoint(Vector3 p) const {
  return worldToLocalMatrix().multiplyPoint3x4(p);
}

Vector3 Transform::inverseTransformVector(Vector3 v) const {
  return worldToLocalMatrix().multiplyVector(v);
}

void Transform::translate(Vector3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vector3 eulerDeg, Space space) {
  Quaternion q = Quaternion::euler(eulerDeg);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left to turn about world axes.
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  // Rotates the offset from the point: at x = 2, a half turn about the y axis through x = 1 turns
  // offset 1 into -1 and lands at x = 0.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  if (d.sqrMagnitude() > 1e-12f) setRotation(Quaternion::lookRotation(d, worldUp));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  const bool wasActive = object_->activeInHierarchy();
  // World values must be read before parent_ changes, as afterwards they would be computed from
  // the new parent. Reading them also clears the dirty flag, so the markDirty() below reaches the
  // children.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  ++object_->engine().hierarchyChanges_;
  object_->cacheActiveBelow();
  if (parent_) parent_->children_.push_back(this);
  markDirty();
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent of scale 2 gives local 3. A zero parent scale cannot be undone,
    // so the world value is then used as it is.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  // Called last, when links and placement are final, with the active state from before the move.
  object_->onParentChanged(wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Takes one path part per round and follows the first child of that name, without going back to
// try a sibling of the same name. An empty path yields this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// Searches depth first: everything below one child is tried before the next child, so a deep match
// can win over a shallower one. This transform itself is not tested.
Transform* Transform::findDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().name == name) return c;
    if (Transform* d = c->findDeep(name)) return d;
  }
  return nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  std::erase(c, this);
  // The index counts positions after removal: moving A to 2 in A, B, C leaves B, C and then gives
  // B, C, A. Values out of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

}  // namespace drovan
