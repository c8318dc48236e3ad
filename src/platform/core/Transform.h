#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values are
// derived from the parent chain and cached until something up the chain changes.

#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace drovan {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *object_; }

  // --- local (relative to the parent) ---
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void setLocalPosition(Vector3 p);
  void setLocalRotation(Quaternion r);
  void setLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 deg) { setLocalRotation(Quaternion::euler(deg)); }

  // --- world ---
  Vector3 position() const;
  Quaternion rotation() const;
  /// World scale, ignoring any skew from rotated, non-uniformly scaled parents.
  Vector3 lossyScale() const;
  void setPosition(Vector3 p);
  void setRotation(Quaternion r);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 deg) { setRotation(Quaternion::euler(deg)); }
  /// Sets world position and rotation at once.
  void setPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  /// Turns so that forward points along `dir` (world), keeping up close to world up.
  void setForward(Vector3 dir);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  /// Local point to world point.
  Vector3 transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
  /// World point to local point.
  Vector3 inverseTransformPoint(Vector3 p) const;
  /// Local direction to world direction (rotation only; length kept).
  Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
  /// World direction to local direction (rotation only).
  Vector3 inverseTransformDirection(Vector3 d) const { return Quaternion::inverse(rotation()) * d; }
  /// Local vector to world vector (rotation and scale).
  Vector3 transformVector(Vector3 v) const { return localToWorldMatrix().multiplyVector(v); }
  Vector3 inverseTransformVector(Vector3 v) const;

  /// Moves by `delta`, in world axes or in this object's own axes.
  void translate(Vector3 delta, Space space = Space::Self);
  /// Turns by Euler degrees, about world axes or this object's own axes.
  void rotate(Vector3 eulerDeg, Space space = Space::Self);
  /// Turns about a world axis through a world point.
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  /// Turns forward towards a world point.
  void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  /// Re-parents (nullptr: to the scene root). With worldPositionStays the world placement is
  /// kept, else the local values are.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& getChild(int i) const { return *children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform& root();
  bool isChildOf(const Transform& other) const;
  /// The direct child of that name, or a descendant by "a/b/c" path; nullptr when absent.
  Transform* find(std::string_view path) const;
  /// The first descendant of that name at any depth; nullptr when absent.
  Transform* findDeep(std::string_view name) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);

 private:
  friend class Engine;
  void markDirty();
  void updateCache() const;

  GameObject* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable bool dirty_ = true;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldPosition_;
};

}  // namespace drovan
