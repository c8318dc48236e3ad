#pragma once
// ObjectPlacerDisplay: lays out a level's pickups at start, from lists of marked positions,
// and brings a taken deck pickup back at the same spot 10 s of game time later.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class controlCenter;
class GameObject;

/// One kind of pickup and where it lies.
struct objectList {
  std::string _name;
  /// Template name.
  std::string _template;
  /// Sprite of the kind (for the editor's and the minimap's use).
  std::string img;
  std::vector<Vector3> _markedPos;
};

class ObjectPlacerDisplay : public Component {
 public:
  Ref<controlCenter> cc;
  /// Entries 1, 2 and 3 are the 2-, 3- and 4-card deck pickups.
  std::vector<objectList> _objects;
  /// Holder of the placed pickups.
  Ref<GameObject> parentFolderCollectibles;
  uint32_t platformLayer = 0;
  /// Game-time seconds before a taken deck pickup comes back, and of its effect before it.
  static constexpr float kRespawnDelay = 10.0f, kRespawnEffect = 0.5f;

  void start() override;
  /// Brings entry `deck` back at `pos` later.
  void RespawnThisDeck(int deck, Vector3 pos);

 private:
  Sequence respawn(int deck, Vector3 pos);
  void place(const objectList& entry, Vector3 pos);
  bool paused() const;
};

}  // namespace drovan
