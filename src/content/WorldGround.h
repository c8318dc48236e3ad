#pragma once
// The overworld's ground worked out from the layout: a height grid over the whole world with
// the colour and biome of every sample (hills, the northern mountains and their snow, mesas,
// the river's channel, lakes, the coast, flattened towns, roads and rock ledges). Pure data, the
// same every run; the scene builder hands it to the physics terrain, the drawn terrain and the
// navigation mesh, and places props on it.

#include <cstdint>
#include <vector>

#include "content/WorldLayout.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan::world {

struct WorldGround {
  /// Samples along x and along z; sample (c, r) at origin + (c, 0, r) * spacing.
  int samples = 0;
  float spacing = 3.0f;
  Vector3 origin{-kWorldHalf, 0.0f, -kWorldHalf};
  /// Heights above origin.y, row by row along z: heights[r * samples + c].
  std::vector<float> heights;
  /// Colour of each sample (alpha 0: drawn in its own colour, untinted).
  std::vector<Color> colors;
  std::vector<Biome> biomes;
  /// Height of each town's flattened ground, by town index.
  std::vector<float> townLevels;

  /// Height of the ground at world (x, z), on the same two triangles per cell the physics and
  /// the drawn terrain use; clamped at the edges.
  float heightAt(float x, float z) const;
  Vector3 onGround(Vector2 xz, float raise = 0.0f) const {
    return {xz.x, heightAt(xz.x, xz.y) + raise, xz.y};
  }
  /// The biome of the sample nearest (x, z).
  Biome biomeAt(float x, float z) const;
  /// Rise over run of the ground at (x, z) (0 flat, 1 at 45 degrees).
  float slopeAt(float x, float z) const;
  /// True where a river, pool or the sea covers the ground.
  bool underWater(float x, float z) const;
};

/// The ground at `spacing` metres between samples (the world spans kWorldSize), worked out on
/// the first call for that spacing and copied from then on.
WorldGround makeWorldGround(float spacing = 3.0f);

/// Where the river runs nearest a point: the distance to its centre line, the water level and
/// half width there.
struct RiverReach {
  float distance = 1e9f;
  float waterLevel = 0.0f;
  float halfWidth = 8.0f;
  /// The nearest point of the centre line and the river's direction there (downstream).
  Vector2 point;
  Vector2 direction{0.0f, 1.0f};
};
RiverReach nearestRiver(Vector2 p);

/// Points along a town's main street: u across the street (east of the heading positive), v
/// along it (forward positive), both metres from the street's centre.
Vector2 townToWorld(const TownPlan& town, float u, float v);
/// Unit vector of a heading in degrees from north (0 north, 90 east).
Vector2 headingVector(float yawDegrees);

}  // namespace drovan::world
