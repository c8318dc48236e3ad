#pragma once
// The takedowns' clips for the person rig: Keld's four ways of knocking a lawman out and the
// lawman's four ways of going down, each ending in the lying pose of its style (the person rig's
// "lie", "lie 1", "lie 2", "lie 3"), so the real figure lies as his copy fell.
//
//   td choke    an arm round the neck from behind, the man lowered to the floor (3.0 s)
//   td choked   held by the neck, struggling, sagging onto his back (lie)
//   td butt     a pistol-butt blow from behind (2.6 s)
//   td clubbed  the blow to the back of the head, falling on his face (lie 1)
//   td hook l   a punch thrown from the man's left with the right fist (2.8 s)
//   td spun r   struck on the left, spun round to the right, down on his side (lie 2)
//   td hook r   the same from his right with the left fist (2.8 s)
//   td spun l   struck on the right, spun to the left, down curled up (lie 3)

namespace drovan {

class AnimationClipLibrary;

void defineTakedownClips(AnimationClipLibrary& library);

}  // namespace drovan
