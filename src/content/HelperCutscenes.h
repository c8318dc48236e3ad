#pragma once
// The overworld's helper cutscenes as content: Franny and her two cameras, the subtitle line,
// the six helper timelines and the overworld tutorial template, set up on a helperCutscenes
// component that the overworld's builder then wires to its fader, rider and towns.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/media/TimelineAsset.h"

namespace drovan {

class Engine;
class helperCutscenes;

/// The helper timelines by id: 0 Franny's introduction, 1..3 the totem replays (hunting the
/// sheriff towns, beating the sheriffs, the final chase), 4 and 5 the chapter announcements.
/// Each has a "Franny" animation track and a "Subtitles" track.
std::vector<TimelineAssetPtr> helperCutsceneTimelines();

/// Builds the helper cutscenes' pieces (director, Franny standing at `frannyAt`, cameras, the
/// subtitle line on its own canvas) and returns the component; the tutorial templates are
/// registered too.
helperCutscenes& buildHelperCutscenes(Engine& engine, Vector3 frannyAt);

}  // namespace drovan
