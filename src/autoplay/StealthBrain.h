#pragma once
// A sheriff's building as the bot plays it. It finds the way out over the floor's walkable
// ground and sneaks it crouched (the arrow keys, or a finger on the D-pad on a phone), reading
// every lawman still on his feet: where he stands, which way he faces and which way he walks,
// how far he sees and whether a wall stands between. A step that would take Keld into a cone
// waits until the lawman turns away; standing in one already, Keld slips out of it the
// quickest way. Behind or beside a lawman within reach it takes him down (F or the takedown
// button). Caught, it waits out the capture and learns: the next try keeps further from every
// cone and waits longer before it steps on, and now and then takes another way round (through
// a point off to one side). After many captures it gives the mission up ("GIVE UP", then yes).
// The results poster takes a key or a tap. Journal: captures, takedowns by style, stars, time.

#include <map>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "platform/math/Vector3.h"

namespace drovan {

class lawmanStealth;
class stealthCC;

class StealthBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

  /// Whether a lawman at `law` facing `facing` (across the ground) would see a point at `p`
  /// within `reach` metres, before walls: inside his cone and near enough.
  static bool inCone(Vector3 law, Vector3 facing, Vector3 p, float reach);

 private:
  /// What a mission taught the bot, kept from one try to the next.
  struct Lessons {
    int tries = 0;
    int captures = 0;
    /// Metres added to every lawman's sight.
    float margin = 1.0f;
    /// Frames waited once a cone is clear before stepping on.
    int patience = 6;
    /// Another way round: a point to one side of the straight way, when set.
    bool detour = false;
    float detourSide = 1.0f;
  };
  /// Whether a lawman sees a point (or would, turned to where he is walking).
  bool threatened(Autoplayer& bot, Vector3 p, const Lessons& l) const;
  /// Whether a point lies in the cover of a counter, a crate or a fence (hidden there crouched).
  static bool covered(Autoplayer& bot, Vector3 p);
  /// Whether a lawman could see a point if he turned to it (near enough, no wall between).
  bool exposed(Autoplayer& bot, Vector3 p, const Lessons& l) const;
  /// Pushes Keld along the flat world `direction` for `frames`.
  void walk(Autoplayer& bot, stealthCC& cc, Vector3 direction, int frames);
  /// A lawman within reach from behind or beside: takes him down; true when it did.
  bool takedown(Autoplayer& bot, stealthCC& cc, Vector3 keld);
  void results(Autoplayer& bot, stealthCC* cc);

  std::map<std::string, Lessons> lessons_;
  bool captureSeen_ = false;
  bool resultSeen_ = false;
  bool askedToGiveUp_ = false;
  int startFrame_ = 0;
  int waits_ = 0;
  int clearFor_ = 0;
  int slips_ = 0;
  /// The last place no lawman could see.
  Vector3 lastSafe_;
  bool haveSafe_ = false;
  int lastTakedownFrame_ = -100000;
  int takedownsBehind_ = 0, takedownsSide_ = 0;
  int statsSeen_ = 0;
  Vector3 detourPoint_;
  bool detourReached_ = false;
  Vector3 lastPos_;
  int lastMoveFrame_ = 0;
};

}  // namespace drovan
