#pragma once
// explosionCenter: a zone that hurts whoever stands in it (a dynamite blast, a molotov's fire, an
// open bear trap). Every physics step each rider inside gets "Explode"; the zone reports
// "Touched" to its parents once, and a one-shot zone works only on the first rider.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class controlCenter;

class explosionCenter : public Component {
 public:
  /// The kind passed with "Explode".
  std::string tType = "Explosion";
  AudioClipPtr destroySound;
  bool destroyTriggerOnTouch = false;
  bool sendMessageUp = false;
  bool messageSent = false;
  /// The zone belongs to a molotov (its first catch shows "CAUGHT IN EXPLOSION").
  bool fromMolotov = false;
  Ref<controlCenter> cc;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;

 private:
  void reach(Collider& other);
  bool spent_ = false;
};

}  // namespace drovan
