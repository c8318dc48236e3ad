#pragma once
// Lightmaps for buildings made of boxes: a day and a night picture of how light falls on each
// part, baked once when the building is built. By night the windows glow and lamps throw warm
// pools on the walls and the ground around them; by day the walls take the plain light, a
// little darker where they meet the ground and behind the glass. Both pictures are one atlas
// of tiles (one tile per box part, its six faces as the box's second UV set lays them out),
// registered as sprites so the renderer draws them as "_GI" textures. Headless code bakes the
// same pixels.

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Engine;
class GameObject;
class Material;

struct LightmapLamp {
  /// World position of the flame.
  Vector3 position;
  /// Metres at which its pool has faded out.
  float radius = 6.0f;
  Color color{1.0f, 0.72f, 0.38f, 1.0f};
};

struct BuildingLightmapOptions {
  /// Lamps lit at night: warm pools round each.
  std::vector<LightmapLamp> lamps;
  /// Daylight coming in through windows: by day the walls and floor round each are brighter.
  std::vector<LightmapLamp> windows;
  /// The plain light by day (0.5 leaves the lit colour as it is) and the moonlight by night.
  float dayLevel = 0.5f;
  float nightLevel = 0.2f;
  /// Lit windows on walls at least this tall (metres); 0 or less: no windows.
  float windowWallHeight = 2.4f;
  /// Texels along each face of a part (4..64).
  int facePixels = 24;
};

struct BuildingLightmaps {
  /// Texture ids of the two atlases ("lightmap:<id>:day", "lightmap:<id>:night"); empty when
  /// nothing under the root was baked.
  std::string day;
  std::string night;
  /// Box parts that got a tile of their own.
  int parts = 0;
};

/// Bakes the lightmaps of the building under `root` (its box MeshRenderers, active or not).
/// Each renderer under the root gets its own material copies, its tile in
/// `lightmapScaleOffset` (other shapes a plain tile) and "_GI" = the night atlas when `night`
/// is set, else the day one. Baking again under the same id replaces the pictures.
BuildingLightmaps bakeBuildingLightmaps(Engine& engine, GameObject& root, const std::string& id,
                                        const BuildingLightmapOptions& options = {},
                                        bool night = false);

/// Sets "_GI" to `textureId` on every material of every renderer under `root` (a day and night
/// switch) that takes a lightmap; an empty id does nothing.
void setLightmap(GameObject& root, const std::string& textureId);

/// Whether a material takes a lightmap: glows and flames (unlit, particle, sprite and interface
/// materials) carry their own light and are drawn as they are, day or night.
bool takesLightmap(const Material& material);

}  // namespace drovan
