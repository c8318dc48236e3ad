#pragma once
// GLSL 3.30 core sources of the renderer's programs.

namespace drovan::shaders {

/// Lit meshes, instanced: per-instance model matrix, tint, rim and parameters
/// (x darkening 0..1, y tint present, z unlit, w first bone), looks and tint colour. With
/// kLightmapDefine after the version line, also the lightmap on the second UV set (a program
/// of its own, so meshes without one pay nothing for it).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
inline constexpr const char* kLightmapDefine = "#define LIGHTMAP\n";
/// Camera-facing particle billboards, instanced.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
/// Coloured lines and ribbons in world space.
extern const char* const kLineVertex;
extern const char* const kLineFragment;
/// The sky gradient behind everything, from a full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Interface quads (textured) and texts (distance-field glyphs), in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace drovan::shaders
