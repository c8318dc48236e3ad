#pragma once
// stealthCutscenes: a takedown, played on the object made from the mission controller's takedown
// template at Keld's position. It does not animate the real figures: beginCutscene hides them,
// plays the style's sequence on stripped copies of them (their pose and animation carried over)
// and, just before the sequence ends, puts the real figures where the copies ended, the lawman
// knocked out in the style's lying pose with his injured look.
//
// The template's first child is the stage. beginCutscene sets it on the lawman's spot, turned as
// he is; the copies stand on it, Keld's at the stage's child named "<style> keld" (where the
// style's sequence starts him) and the lawman's where he stands. The sequence's tracks "KELD"
// and "LAW" are bound to the copies; every other track to the stage's object of the same name
// (its cameras for the cuts, the blow's signal). A camera with a wall or a barrel between it and
// the two men is moved to a clear view. Camera changes are cuts while it plays; at its end the
// camera eases back over half a second.
//
// It ends once, at the first of: 0.2 s or less of the sequence left, the sequence stopped, its
// time at or past its length less 0.2 s, its time gone back (a stop, a long frame, a rewind or
// a loop cannot leave the figures hidden).

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/TimelineAsset.h"

namespace drovan {

class CameraDirector;
class PlayableDirector;
class stealthCC;

class stealthCutscenes : public Component {
 public:
  enum class stealthStyle { FromBack = 0, FromBackAlt = 1, FromLeft = 2, FromRight = 3 };

  /// The sequence player.
  Ref<PlayableDirector> director;
  /// Seconds left in the sequence.
  float TimeLeft = 0.0f;
  /// The takedown has ended (the real figures are back).
  bool sceneFinished = false;
  /// The camera system that blends between virtual cameras.
  Ref<CameraDirector> cb;
  /// Stand-ins in the template, removed when the takedown starts.
  Ref<GameObject> KeldActorObj, LawActorObj;
  /// The copies the sequence animates.
  Ref<GameObject> KeldActorPos, LawActorPos;
  /// The real figures, hidden while the sequence plays.
  Ref<GameObject> frozenKeld, frozenLaw;
  /// The four sequences, by style.
  std::array<TimelineAssetPtr, 4> StealthAttacks;
  Ref<stealthCC> scc;
  /// The style, also the lawman's lying pose.
  int savedDP = 0;

  /// The copies' names and the tracks they are bound to.
  static constexpr const char* kKeldCopy = "NEW_KELD_CUTSCENE";
  static constexpr const char* kLawCopy = "NEW_LAW_CUTSCENE";
  static constexpr const char* kKeldTrack = "KELD";
  static constexpr const char* kLawTrack = "LAW";
  /// The takedown ends this long before its sequence does.
  static constexpr float kEndBefore = 0.2f;
  /// The camera's blend time after the takedown.
  static constexpr float kBlendAfter = 0.5f;
  /// A camera brought in before something in its way stays at least this far from its mark.
  static constexpr float kNearestShot = 1.6f;

  static const char* styleName(stealthStyle style);

  void awake() override;
  void update() override;

  /// Plays the takedown of `realLaw` by `realKeld` in `style`.
  void beginCutscene(GameObject& realKeld, GameObject& realLaw, stealthStyle style);
  /// Strips a copy down to its placement, its animation and its look: no body, collider,
  /// agent, sound or game component is left on it or under it.
  static void ClearComponents(GameObject& disOb);
  /// Binds `rplacement` to the last track of the playing sequence named `trackName`; false when
  /// it has none.
  static bool ReplaceTrackByName(std::string_view trackName, PlayableDirector& scene,
                                 GameObject& rplacement);
  /// The object bound to the track "LAW" gets its injured look.
  void toInjuredTex();
  /// A figure's first renderer's material gets "_injSet" = 1.
  static void toInjuredTex(GameObject& figure);

 private:
  void finish();
  /// Moves each of the stage's cameras that has something between it and what it looks at (a
  /// wall, a barrel; the two figures apart) to a clear view: the other side, higher, or in
  /// front of what is in the way.
  void keepCamerasClear(Transform& stage, int keldLayer, int lawLayer);
  bool begun_ = false;
  double lastTime_ = 0.0;
};

}  // namespace drovan
