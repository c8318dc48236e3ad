#pragma once
// aimDynamics: Keld turns round in the saddle with his gun. While aiming the game runs at a
// tenth of its speed, the aim camera frames the nearest chaser that has been in sight, and an
// aim point swings up and down a reticle over him; the shot lands on the head, the body or the
// feet by where the point stood when the player fired. It sits on Keld's rider figure beside
// the figure's GunSpecifics.
//
// Entry points: NowAim() (the sharpshooter card; false, and nothing changes, when no chaser is
// in sight) and ShootNow() (Keld's controls, while `readyToShoot`).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Animator;
class AudioSource;
class controlCenter;
class GameControlAction;
class GunSpecifics;
class Image;
class RectTransform;
class VeskChaser;
class VirtualCamera;

class aimDynamics : public Component {
 public:
  struct SFXAim {
    /// The level's music source and the loop heard while aiming.
    Ref<AudioSource> music, aimAmbience;
    float originalMusicVolume = 1.0f;
  };

  /// Turns toward the target.
  Ref<GameObject> aimPivot;
  /// The chaser being aimed at.
  Ref<GameObject> sceneTarget;
  bool Aiming = false;
  /// Aim view: priority 99 while aiming, 1 otherwise.
  Ref<VirtualCamera> aimCam;
  /// Reticle over the target and the point swinging inside it (flashes red and white).
  Ref<RectTransform> aimSlider, aimPoint;
  Ref<GameControlAction> gca;
  /// 1 while the point swings, 0 once a shot is under way.
  float targetTime = 1.0f;
  /// Rider figure: states "AIM", "FIRE", "MOTION"; floats "relX", "relZ", "switching".
  Ref<Animator> anim;
  /// Seconds before aiming may resume after a shot.
  float finishedShootingCooldown = 0.0f;
  Ref<GunSpecifics> gunS;
  SFXAim _sfxAim;
  /// Direction to the target in Keld's frame.
  Vector3 relativePoint;
  /// Left upper arm, pointed at the target.
  Ref<GameObject> leftArm;
  /// Correction applied to the arm's aim (Euler degrees).
  Vector3 offset;
  /// The card being played; it shows "USED" after the shot (nothing when it is gone).
  Ref<Animator> usedCard;
  /// Until the card deck deals sharpshooters: a chaser was in sight lately (1, falling by 0.2
  /// a frame once none is).
  float sightKeeping = 0.0f;
  /// The aim point's height on the reticle, -90 (feet) .. 90 (head).
  float pointHeight = 0.0f;
  /// Range of a sharpshooter target, units.
  float sightRange = 500.0f;

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onAnimatorIK(int layer) override;
  void onAnimEvent(const AnimationEvent& evt) override;

  /// Starts aiming at the nearest chaser in sight; false (and nothing changes) when the chase
  /// is over or no chaser has been in sight.
  bool NowAim();
  /// The shot: the point stops, flashes, the gun fires and the bullet lands where it stood.
  void ShootNow();
  /// The nearest chaser that has been in sight (horizontal distance), or nullptr.
  GameObject* FindClosetChaser() const;
  /// Distance to the nearest chaser of any kind; 200 when there is none.
  float FindClosetChaserDistance() const;
  /// Whether `c` is a valid target now, the card aside: in play, within range, in the line of
  /// sight, the chase on, Keld not aiming and not cooling down from a shot.
  bool inSightNow(const VeskChaser& c) const;
  /// Where the aim point stands, -1 (feet) .. 1 (head).
  float shotLoc() const { return pointHeight / 90.0f; }
  /// A shot sequence is running.
  bool shooting() const { return static_cast<bool>(shot_); }

 private:
  Sequence shootSequence();
  void endAim();
  void showGun(bool on);
  void findArm();
  controlCenter* cc() const;
  Vector3 keldPosition() const;

  float musicVol_ = 1.0f;
  Quaternion armPose_;
  SequenceHandle shot_;
};

}  // namespace drovan
