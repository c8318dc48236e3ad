#pragma once
// A hunt as the bot plays it. It steps with the chooser's arrows to the stand nearest the
// spawning grounds and confirms it. In the hunt it picks its quarry: a predator charging it first,
// else the animal worth the most points for its distance that it can see. It turns the view as the
// control style turns it (the right button held and the mouse moved on a desktop, a finger dragged
// on a phone, a drag begun on the D-pad with the pad style), goes to the aiming view for a far
// animal (the mouse wheel, or a pinch), leads a running animal by its pace, and fires (a click, or
// the fire button) once the reticle stands on it, on the head when the head shows. The gun reloads
// by itself; with no cartridges left, or the points the towns feel in the bag, or nothing left to
// shoot, or the time it gives a hunt spent, it ends the hunt through "END HUNTING" (P or the
// pause button, then Y or the prompt's yes). A charging predator that reaches it ends the hunt
// in a death, which is journalled with the rest: the stand, kills by kind, points, the towns
// the hunt cost health, deaths.

#include <map>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class AnimalStats;
class huntingMaster;

class HuntBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

  /// The view angles (x yaw, y pitch, degrees) that look from a hunter whose resting
  /// orientation is `rest` along `direction`, as the hunting view counts them.
  static Vector2 anglesToward(Vector3 direction, const Quaternion& rest);

 private:
  /// The quarry worth shooting now (null when none is in sight).
  AnimalStats* pickQuarry(Autoplayer& bot, huntingMaster& hm, Vector3 eye);
  /// Where to aim on `quarry`: its head when it has one, else its body; led by its pace.
  Vector3 aimPoint(Autoplayer& bot, AnimalStats& quarry, Vector3 eye);
  /// Turns the view by `delta` degrees through the control style in use.
  void turn(Autoplayer& bot, huntingMaster& hm, Vector2 delta);
  /// Asks for the end of the hunt; true when it did something.
  bool endHunt(Autoplayer& bot, const char* why);
  /// Journals the kills, points and town damage once the hunt is over.
  void report(Autoplayer& bot);

  int looked_ = 0;
  /// The stand the bot means to hunt from (-1 before it has chosen).
  int wantStand_ = -1;
  bool confirmed_ = false;
  bool asked_ = false;
  bool answered_ = false;
  bool reported_ = false;
  bool deathSeen_ = false;
  int shots_ = 0;
  int startFrame_ = 0;
  /// When game was last in sight.
  int lastSightFrame_ = 0;
  int askFrame_ = 0;
  Ref<AnimalStats> quarry_;
  Vector3 lastQuarryPos_;
  int lastQuarryFrame_ = -1;
  Vector3 quarryVelocity_;
  int aimFrames_ = 0;
  /// The view's angles when last looked at.
  Vector2 lastView_;
  int lastViewFrame_ = 0;
  /// Where the camera looks less where the arms are turned (degrees).
  Vector2 viewOffset_;
  /// Quarries given up on (out of sight too long), by object.
  std::map<const void*, int> givenUp_;
  /// Kills by kind, seen as the animals fall.
  std::map<std::string, int> kills_;
  std::vector<Ref<AnimalStats>> seenDead_;
  std::vector<float> healthBefore_;
  int points_ = 0;
};

}  // namespace drovan
