#pragma once
// The hunting animals' clips, one set per kind's rig (see content/figures/HuntAnimalFigures.h):
// "idle", "graze", "drink", "walk", "trot", "run", "alert", "attack", "die fast", "die slow" and
// "headshot". The gaits share one pass (the animator blends them by how threatened the animal is),
// so walk, trot and run each make one full stride cycle per pass; the rest clips are as long as the
// animator's rest states and hold their pose at the end.

namespace drovan {

class AnimationClipLibrary;

/// Seconds of one pass of each kind's gaits and rest states, shared with its controller.
struct HuntAnimalTimes {
  float stride = 1.0f;  // one walk cycle
  float rest = 9.0f;    // graze, drink and idle
};
HuntAnimalTimes huntAnimalTimes(const char* kind);

/// Defines every kind's clips in the library (registerGameAssets does, with the game's others).
void defineHuntAnimalClips(AnimationClipLibrary& library);

}  // namespace drovan
