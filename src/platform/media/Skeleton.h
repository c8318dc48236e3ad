#pragma once
// Skeleton: the bones of an articulated figure as child objects, so game code, physics and
// Animator::getBoneTransform see them headless as well as windowed. A SkeletonDef is the shared
// description (bone names, parents, joints in the figure's rest pose); Skeleton::build makes the
// bone objects under its own object once. Every bone rests unrotated: a bone's local rotation
// is the pose itself, and animation clips key it directly. The first bone is the root bone;
// clip root offsets move it.
//
// A figure mesh that has a skeleton says so in the media mesh library (MeshLibrary::skeletonOf;
// MeshCatalog::defineFigure records it): Skeleton::articulate(object, "figure:horse") gives an
// object that figure's bones, so content rarely builds a skeleton by hand.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Transform;

struct BoneDef {
  std::string name;
  /// Index of the parent bone, -1 for a bone directly under the figure's object.
  int parent = -1;
  /// Joint position in the figure's own space at rest (metres, feet at y = 0).
  Vector3 joint;
};

struct SkeletonDef {
  /// The clip set this skeleton plays: "person", "rider", "horse", "beast", "bird", ...
  std::string rig;
  /// Parents come before their children.
  std::vector<BoneDef> bones;

  /// Index of a bone by name, -1 when absent.
  int index(std::string_view name) const;
  /// Rest position of bone `i` relative to its parent bone (or the figure's origin).
  Vector3 restLocalPosition(int i) const;
};

using SkeletonDefPtr = std::shared_ptr<const SkeletonDef>;

class Skeleton : public Component {
 public:
  /// Gives `object` the skeleton of mesh `meshId` from the media mesh library (bone objects
  /// under it, this component); its MeshRenderer showing that mesh then draws it posed.
  /// Returns the skeleton (the one already there when the object has one), or nullptr for a
  /// mesh without a skeleton. Works headless.
  static Skeleton* articulate(GameObject& object, std::string_view meshId);

  /// A copied figure keeps its skeleton: the same definition, its bones the copied bone objects
  /// (their local placements, so the copy stands in the source's pose).
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  void afterCopy(const CopyMap& map) override;

  /// Creates the bone objects under this object at rest (on this object's layer). A second
  /// call does nothing; a null definition is refused.
  bool build(SkeletonDefPtr definition);

  const SkeletonDef* definition() const { return def_.get(); }
  const SkeletonDefPtr& sharedDefinition() const { return def_; }
  /// The rig ("" before build).
  const std::string& rig() const;
  int boneCount() const { return static_cast<int>(bones_.size()); }
  /// Bone `i` (definition order), or nullptr when out of range or destroyed.
  Transform* bone(int i) const;
  /// A bone by name, or nullptr.
  Transform* bone(std::string_view name) const;
  /// Rest local position of bone `i` (zero when out of range).
  Vector3 restPosition(int i) const;
  /// Puts every bone back at rest.
  void resetPose();

 private:
  SkeletonDefPtr def_;
  std::vector<Ref<GameObject>> bones_;
};

}  // namespace drovan
