#pragma once
// The hunting birds' clips, one set per kind's rig (content/figures/HuntBirdFigures.h): "fly"
// (a run of wingbeats, then a glide on level wings), "flap" (beating all the way, for a burst
// of speed), "shot" (the jolt of the hit: rolled over, wings flung up), "falling" (tumbling
// over and over, wings loose) and "down" (lying on its side where it fell, a wing up). The two
// flight clips share one pass, so the animator blends them by the bird's speed.

namespace drovan {

class AnimationClipLibrary;

/// Seconds of one pass of a kind's flight ("pigeon", "quail").
float huntBirdFlightPass(const char* kind);

/// Defines both kinds' clips in the library (registerGameAssets does, with the game's others).
void defineHuntBirdClips(AnimationClipLibrary& library);

}  // namespace drovan
