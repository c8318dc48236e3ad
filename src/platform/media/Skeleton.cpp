/*
 * Turns a shared bone description into a hierarchy of child objects, then looks those objects up
 * by index or name and returns them to rest. Building fills one object reference per bone in
 * definition order, so an index means the same bone in both lists. Lookups yield null for a
 * destroyed bone.
 */
#include "platform/media/Skeleton.h"

#include "platform/core/CopyMap.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

int SkeletonDef::index(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

Vector3 SkeletonDef::restLocalPosition(int i) const {
  if (i < 0 || i >= static_cast<int>(bones.size())) return Vector3::zero();
  const BoneDef& b = bones[static_cast<size_t>(i)];
  // A parent index that is negative or not below i counts as no parent, matching the fallback in
  // build().
  if (b.parent < 0 || b.parent >= i) return b.joint;
  // Subtraction suffices because bones rest unrotated: joints at y = 1.5 and parent y = 1.0 give a
  // local y of 0.5.
  return b.joint - bones[static_cast<size_t>(b.parent)].joint;
}

Skeleton* Skeleton::articulate(GameObject& object, std::string_view meshId) {
  SkeletonDefPtr def = object.engine().service<MediaService>().meshes().skeletonOf(meshId);
  if (!def) return nullptr;
  // An existing skeleton is returned unchanged, even if its definition differs from this mesh's.
  if (Skeleton* existing = object.getComponent<Skeleton>()) return existing;
  Skeleton& s = object.addComponent<Skeleton>();
  s.build(std::move(def));
  return &s;
}

void Skeleton::afterCopy(const CopyMap& map) {
  for (Ref<GameObject>& b : bones_)
    map.remap(b);
}

bool Skeleton::build(SkeletonDefPtr definition) {
  if (!definition || def_) return false;
  def_ = std::move(definition);
  bones_.reserve(def_->bones.size());
  for (size_t i = 0; i < def_->bones.size(); ++i) {
    const BoneDef& b = def_->bones[i];
    Transform* parent = &transform();
    // Parents must precede children, since only bones already created can be looked up here.
    if (b.parent >= 0 && b.parent < static_cast<int>(i))
      if (GameObject* p = bones_[static_cast<size_t>(b.parent)].get()) parent = &p->transform();
    GameObject& o = engine().createObject(b.name, parent);
    o.layer = gameObject().layer;
    o.transform().setLocalPosition(def_->restLocalPosition(static_cast<int>(i)));
    bones_.emplace_back(&o);
  }
  engine().service<MediaService>().noteSkeletonBuilt();
  return true;
}

const std::string& Skeleton::rig() const {
  static const std::string kNone;
  return def_ ? def_->rig : kNone;
}

Transform* Skeleton::bone(int i) const {
  if (i < 0 || i >= boneCount()) return nullptr;
  GameObject* o = bones_[static_cast<size_t>(i)].get();
  return o ? &o->transform() : nullptr;
}

Transform* Skeleton::bone(std::string_view name) const {
  return def_ ? bone(def_->index(name)) : nullptr;
}

Vector3 Skeleton::restPosition(int i) const {
  return def_ ? def_->restLocalPosition(i) : Vector3::zero();
}

void Skeleton::resetPose() {
  for (int i = 0; i < boneCount(); ++i)
    if (Transform* t = bone(i)) {
      // Local scale is left as it is.
      t->setLocalPosition(restPosition(i));
      t->setLocalRotation(Quaternion::identity());
    }
}

}  // namespace drovan
