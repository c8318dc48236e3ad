#pragma once
// huntPos: choosing where Keld stands. While the game is frozen the player steps through the
// scene's hunting positions (objects tagged "huntingPosition"), reads each one's advantage and
// watches Keld's figure from an orbiting view; confirming starts the hunt and the chooser
// removes itself.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/media/AudioClip.h"
#include "platform/physics/LayerMask.h"

namespace drovan {

class Animator;
class AudioSource;
class CanvasGroup;
class DpadControl;
class GameObject;
class Image;
class ParticleEffect;
class RectTransform;
class Text;
class huntingMaster;
class skydomeSystem;

/// Sits on each hunting position.
class huntPosDetail : public Component {
 public:
  enum class advantageType : int {
    safety = 0,
    highground = 1,
    lowground = 2,
    neutral = 3,
    highrisk = 4
  };
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  advantageType aType = advantageType::neutral;
};

class huntPos : public Component {
 public:
  /// The texts of one advantage, in English and in Spanish.
  struct locDets {
    std::string h1;
    Color h1Col = Color::white();
    std::string more;
    std::string h1Es;
    std::string moreEs;
  };

  /// The first-person rig; hidden during the choice.
  Ref<GameObject> FPD;
  /// Keld's standing figure (its Animator plays "kn" at each step).
  Ref<GameObject> keldAvatar;
  LayerMask groundLayer{LayerMask::kDefaultRaycastLayers};
  Ref<RectTransform> nextArro, backArro, confirmBtn;
  std::vector<Ref<Image>> arr;
  Ref<Text> posDetailHEADER, posDetail;
  Ref<CanvasGroup> hea;
  int setPos = 0;
  Ref<huntingMaster> hm;
  std::vector<Ref<GameObject>> mountingPos;
  Ref<DpadControl> dpad;
  Ref<AudioSource> asource;
  /// 0 step, 1 confirm.
  std::vector<AudioClipPtr> ight;
  Ref<GameObject> pivotRot;
  /// By advantage type.
  std::array<locDets, 5> positionDetailRef{};
  Ref<skydomeSystem> SDS;
  /// Optional marker effect kept 6 units above the figure.
  Ref<GameObject> tempFollower;
  /// The screen fade ("fade_out", "fade_in").
  Ref<Animator> fadeAnim;

  void start() override;
  void update() override;

  /// Steps to the next (+1) or previous (-1) position.
  void step(int by);
  /// Confirms the current position; later calls are ignored.
  void confirm();
  /// Whether the confirm has been taken.
  bool confirmed() const { return confirmed_; }

 private:
  void showPosition();
  Sequence confirmSequence();
  bool confirmed_ = false;
};

}  // namespace drovan
