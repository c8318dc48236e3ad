#pragma once
// A chase as the bot rides it. Arrow keys (on a phone, a finger held on the D-pad) keep the
// horse on open ground, away from walls and obstacles the way ahead shows and towards pickups;
// Space (the jump button) jumps what cannot be dodged and a chaser about to catch Keld. The hand
// of cards is played by E or the right button (on a phone, a tap on the card button): loot and
// magnets at once, throwables when a chaser rides close behind, invincibility when one is about
// to catch him, the sharpshooter whenever a chaser is in sight, and then the shot is fired when
// the swinging aim point stands over the target's head. Y or N (or a tap on the prompt's
// buttons) answers the retry prompt; the results poster takes a key.

#include "autoplay/Autoplayer.h"
#include "platform/core/Ref.h"

namespace drovan {

class controlCenter;
class GameControlAction;
class VeskChaser;
class aimDynamics;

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
};

/// The game-over scene: a key now and then (it leads on by itself).
class ChaseEndBrain final : public AutoplayBrain {
 public:
  void think(Autoplayer& bot) override;
};

}  // namespace drovan
