#pragma once
// helperCutscenes: the overworld's short helper cutscenes (Franny's introduction, the chapter
// announcements and the replays the totems offer), played on the overworld's own director, and
// the story progression check that advances the chapter from the sheriff progress once per
// overworld visit:
//   first visit (chapter 0, no tutorial yet): Franny's introduction, then the rider is put in
//     the first town and the overworld tutorial opens;
//   chapter 0 with five sheriff points: cutscene 4, chapter 1;
//   chapter 1 with ten: the final trigger appears, cutscene 5, chapter 2;
//   chapter 2: the final trigger stays shown until the boss chase is won (chapter 3).
// Highlighted characters mark the sheriffs still standing while chapters 0 and 1 have five
// points or more. A helper cutscene is skipped as the story's cutscenes are: a second of holding
// any key, button or finger (from its second second on) jumps it to its end.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/TimelineAsset.h"

namespace drovan {

class Animator;
class AudioSource;
class GameObject;
class GlobalSave;
class Image;
class PlayableDirector;
class Text;
class Transform;
class VirtualCamera;
class overworld;

class helperCutscenes : public Component {
 public:
  /// Share of a helper cutscene after which the screen fades out.
  static constexpr double kFadeShare = 0.93;
  /// Sheriff points (sum of UL_sheriff) that open chapter 1 and chapter 2.
  static constexpr int kChapterOnePoints = 5;
  static constexpr int kChapterTwoPoints = 10;

  struct HighlightSpawner {
    Ref<GameObject> point;
    /// The town (owCities value) whose sheriff the character stands for.
    int SheriffCity = 0;
    /// That town's index in UL_sheriff.
    int GSID = 0;
  };

  Ref<PlayableDirector> director;
  /// Helper timelines by id (0 introduction, 1..3 totem replays, 4 and 5 chapter news).
  std::vector<TimelineAssetPtr> cutscenes;
  /// A helper cutscene with Franny (ids 0..3) is playing.
  bool inCutscene = false;
  Ref<GameObject> franny;
  /// Their priorities select the view: 999 the one in use, 0 both when none.
  Ref<VirtualCamera> helperCamFree;
  Ref<VirtualCamera> helperCamAim;
  std::vector<HighlightSpawner> HighlightPoints;
  /// Template of the highlighted character.
  std::string highlight;
  /// The final mission's trigger.
  Ref<GameObject> valTrigger;
  /// Template of the tutorial overlay.
  std::string tutorialCanvas;
  Ref<Text> cutDialogue;
  /// The skip label ("Hold to skip" / "Skipping") and its bar's fill (a second of holding fills
  /// it); the label's first child is the bar.
  Ref<Text> skipLabel;
  Ref<Image> skipFill;
  /// Seconds of a helper cutscene before holding skips it.
  static constexpr double kSkipOpensAfter = 1.0;
  Ref<GlobalSave> gs;
  Ref<AudioSource> aSource;

  /// The overworld controller: its fader, rider and first town stand in for the three fields
  /// below when they are unset.
  Ref<overworld> ow;
  /// The full-screen fader ("fade_in", "fade_out", "slowest").
  Ref<Animator> fader;
  /// The rider, and the first town's waypoints the introduction leaves him at.
  Ref<GameObject> rider;
  std::vector<Ref<GameObject>> firstTownWaypoints;
  /// Stops the overworld music and has the music changer switch to the helper's tune.
  std::function<void()> startHelperMusic;
  /// Makes a spawned highlight character belong to a town; unset, its overworld character's
  /// Hometown is set.
  std::function<void(GameObject& character, int town)> setHometown;

  void awake() override;
  void update() override;

  /// Plays helper cutscene `id` (ids 0..3 with Franny and her cameras).
  void startHelpCutscene(int id);
  /// Starts the progression check (once per overworld visit).
  void CheckForAutoCutscenes();
  /// Spawns the highlighted sheriffs' characters.
  void SpawnHighlights();
  /// Sum of amountStored over UL_sheriff (1 per weakened town, 2 per beaten sheriff).
  int sheriffPoints() const;
  /// The director plays, and its cutscene has passed kFadeShare, or it has stopped.
  bool helperNearlyDone() const;

 private:
  Sequence progression();
  void stepSkip(bool playing);
  bool anythingHeld() const;
  void setCameras(int aim, int free);
  Animator* theFader() const;
  GameObject* theRider() const;
  std::vector<Ref<GameObject>> theFirstTownsWaypoints() const;

  float skipHeld_ = 0.0f;
};

}  // namespace drovan
