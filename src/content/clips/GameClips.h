#pragma once
// The clips every run has, written with ClipBuilder for the built-in rigs (see
// AnimationClipLibrary.h for the list and CompositeFigure.h for the bones).

namespace drovan {

class AnimationClipLibrary;

/// Defines the built-in clips (and their other names) in `library`.
void defineBuiltinClips(AnimationClipLibrary& library);

}  // namespace drovan
