#pragma once
// The overworld's map interface: the map camera, the docked minimap in the top-right corner
// (mask, draggable map, player icon, speed indicator), the big map with its filter bar, back
// button and waypoint label, and the riding-view waypoint marker.

namespace drovan {

class Engine;
class GameObject;
class owMinimap;

/// Builds the map interface and its camera and puts an owMinimap wired to them on `host`;
/// `rider` is the object the docked map follows (may be null and set later).
owMinimap& buildOverworldMap(Engine& engine, GameObject& host, GameObject* rider);

}  // namespace drovan
