#pragma once
// The game's animation clips, written with ClipBuilder for the rigs of the game's figures
// (content/figures/GameFigures.h). registerGameAssets (content/GameAssets.h) defines them in
// every engine the game runs.
//
// Rigs and clips (names as stored; other names in brackets):
//   horse:  idle (alert), walk, gallop (motion, run, shift), jump (falling), stun (injured),
//           rob, bribe, hide, dash, hit, die (crash, wipeout), rearing, trip
//   rider:  idle (alert), walk, gallop (motion, run, ride), jump, stun, rob, bribe, hide, dash,
//           shoot (fire, aim), throw, fall off (hit ground, trip, crash)
//   person: idle, walk (motion), run, flee, stun, run over, think (thinking), deal, snitch,
//           crouch, sneak, cover, peek, back up, alert, hands up (rob: being robbed), knocked out
//           (ded), lie (lie 0), lie 1, lie 2, lie 3
//   beast:  idle, graze, walk, run (motion), charge, attack, hit, die, hide, stun
//   bird:   idle, fly, fall
// Figures and their rigs: horse; rider and lawrider (seated); townsfolk, lawman and keld (person);
// deer, moose, bear, wolf, boar, bison, bull, hare, rabbit (beast); turkey, pigeon, quail (bird).

#include <vector>

#include "platform/math/Vector3.h"

namespace drovan {

class AnimationClipLibrary;

/// A bone's turn (Euler degrees) in a pose.
struct BonePose {
  const char* bone;
  Vector3 euler;
};
/// The person rig's lying poses ("lie", "lie 1".."lie 3"): on the back (0), face down (1), on
/// the side (2), curled up (3); the bones they turn and how far the hips drop (metres, < 0).
std::vector<BonePose> lyingPose(int pose);
float lyingDrop(int pose);

/// Defines the game's clips (and their other names) in `library`.
void defineGameClips(AnimationClipLibrary& library);

}  // namespace drovan
