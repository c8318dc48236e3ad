#pragma once
// A chase as the bot rides it. Arrow keys (on a phone, a finger held on the D-pad, or low on the
// screen when the controls are screen-based) keep the horse on open ground: it reads the course
// ahead as a rider sees it, rides round the logs, boulders and drops lying across its line on
// the side the walls leave open, and comes back to the heading the course ran along; it turns
// towards pickups when the way is clear. Space (the jump button, or an upward swipe) jumps what
// is too near to ride round and a chaser about to catch Keld. The hand of cards is played by E
// or the right button (on a phone, a tap on the card button or the hand): loot and magnets at
// once, throwables when a chaser rides close behind, invincibility when one is about to catch
// him, the sharpshooter whenever a chaser is in sight, and then the shot is fired when the
// swinging aim point stands over the target's head. Y or N (or a tap on the prompt's buttons)
// answers the retry prompt; the results poster takes a key.

#include <vector>

#include "autoplay/Autoplayer.h"
#include "platform/core/Ref.h"

namespace drovan {

class controlCenter;
class GameControlAction;
class VeskChaser;
class aimDynamics;
class Transform;

class ChaseBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

 private:
  /// Fires at the aimed chaser when the point is high; true while aiming.
  bool aim(Autoplayer& bot, GameControlAction& rider);
  /// Plays the current card when it is worth it now; true when it did.
  bool playCard(Autoplayer& bot, controlCenter& cc, GameControlAction& rider);
  bool answerPrompt(Autoplayer& bot, controlCenter& cc);
  void steer(Autoplayer& bot, GameControlAction& rider);
  /// Something on the course that trips or stops the horse, as its extent in Keld's own frame
  /// (x to his right, z ahead); `low` when a jump clears it.
  struct Hazard {
    float x0, x1, z0, z1;
    bool low;
  };
  std::vector<Hazard> hazardsAhead(Autoplayer& bot, const Transform& keld) const;
  /// The nearest chaser still in the race, its distance and whether it is behind Keld.
  VeskChaser* nearestChaser(Autoplayer& bot, const GameControlAction& rider, float* distance,
                            bool* behind) const;
  /// The card button press of the control style in use.
  void pressCard(Autoplayer& bot, GameControlAction& rider);
  /// The jump (or, while aiming, the shot) press of the control style in use.
  void pressMain(Autoplayer& bot, GameControlAction& rider, int frames);

  /// The level being played: a retry reloads the scene, and a new controlCenter is a new try.
  Ref<controlCenter> chase_;
  bool reported_ = false;
  bool aimingReported_ = false;
  int attempts_ = 0;
  int cardSince_ = -1;
  /// Riding round a hazard, and the heading the course ran along before it.
  bool dodging_ = false;
  bool reportedDodge_ = false;
  /// The side the hazard is passed on (-1 left, 1 right, 0 none yet).
  int dodgeSide_ = 0;
  float courseYaw_ = 0.0f;

  /// How far ahead hazards are looked for, Keld's half width and the room kept beside one.
  static constexpr float kLookAhead = 70.0f;
  static constexpr float kHalfWidth = 0.6f;
  static constexpr float kMargin = 1.6f;
  /// How much wider the line counts per unit ahead.
  static constexpr float kSpread = 0.06f;
  /// The jump is pressed while a hazard still across the line is this near: no nearer than
  /// kJumpLow (a log) or kJumpTall (a boulder), no further than kJumpReach (the leap is high
  /// enough for a log a few units to some twelve ahead of the press). Within twice kJumpBy
  /// the presses that steer round it shorten.
  static constexpr float kJumpLow = 4.5f;
  static constexpr float kJumpTall = 7.0f;
  static constexpr float kJumpReach = 9.0f;
  static constexpr float kJumpBy = 14.0f;
  /// A chaser this near is jumped clear of; one within kChaserWatch is looked at every few
  /// frames.
  static constexpr float kChaserJump = 4.5f;
  static constexpr float kChaserWatch = 10.0f;
};

/// The game-over scene: a key now and then (it leads on by itself).
class ChaseEndBrain final : public AutoplayBrain {
 public:
  void think(Autoplayer& bot) override;
};

}  // namespace drovan
