/*
 * Supplies the GLSL text of the renderer's programs as constants, in vertex and fragment pairs.
 * Within a pair the outputs of the first stage must match the inputs of the second by name and
 * type, so a varying is changed in both strings at once. Attribute locations are fixed in the
 * text, and the C++ vertex array setup has to use the same numbers. The #version directive starts
 * right after the raw string's opening, since GLSL allows only white space and comments before it.
 */
#include "platform/render/Shaders.h"

namespace drovan::shaders {

// With iParams.w = 4 and aBone = 2 the bone matrix starts at texel (4 + 2) * 3 = 18 and fills 18
// to 20; adding 0.5 before int() rounds instead of truncating. A negative value in either one
// selects the instance matrix. The vertex colour's alpha limits how far the tint replaces the
// colour. The factor 1.442695 is 1 / ln 2, so fog is 1 - e^(-distance * density): a product of 1
// gives about 0.63. Full darkening (iParams.x = 1) zeroes vMul.rgb and vAdd alike, fog included.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
layout(location = 9) in vec4 iRim;
layout(location = 10) in vec4 iParams;
layout(location = 11) in float aBone;
#ifdef LIGHTMAP
layout(location = 12) in vec2 aUv2;
// The renderer's tile of its lightmap: scale xy, offset zw.
layout(location = 15) in vec4 iLightmapST;
#endif
// Injured (x: 1 torn and bloodied), highlight glow (y: 0..1).
layout(location = 13) in vec4 iLooks;
layout(location = 14) in vec4 iTintColor;
uniform mat4 uViewProj;
// Articulated figures: each bone's world matrix as its top three rows, three texels each; an
// instance's first matrix is iParams.w (negative for meshes drawn with the instance matrix).
uniform samplerBuffer uBones;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFog;
out vec2 vUv;
#ifdef LIGHTMAP
out vec2 vUv2;
#endif
out vec4 vMul;
out vec3 vAdd;
// Lighting, rim and fog are worked out per vertex and folded into one multiply and one add
// for the pixel: the meshes are low-poly and flat-faced, and a software rasteriser pays for
// every instruction and every interpolated value.
void main() {
  vec4 w;
  vec3 n;
  if (iParams.w >= 0.0 && aBone >= 0.0) {
    int i = (int(iParams.w + 0.5) + int(aBone + 0.5)) * 3;
    vec4 r0 = texelFetch(uBones, i), r1 = texelFetch(uBones, i + 1), r2 = texelFetch(uBones, i + 2);
    vec4 p = vec4(aPos, 1.0);
    w = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
    n = normalize(vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal)));
  } else {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    w = m * vec4(aPos, 1.0);
    // Exact for the flat faces of scaled boxes; close enough for round parts.
    n = normalize(mat3(m) * aNormal);
  }
  vec3 albedo = mix(aColor.rgb, iTint.rgb, aColor.a * iParams.y);
  if (iLooks.x > 0.5) {
    // Torn and bloodied: blotches where a hash of the rest position runs high, smeared
    // between the vertices of each part, and the cloth dulled.
    float h = fract(sin(dot(aPos * 7.3 + vec3(aBone * 1.7), vec3(12.9898, 78.233, 37.719))) *
                    43758.5453);
    float blood = smoothstep(0.3, 0.7, h);
    albedo = mix(albedo * vec3(0.7, 0.62, 0.6), vec3(0.45, 0.02, 0.02), blood * 0.9);
  }
  vec3 light = iParams.z > 0.5 ? vec3(1.0) : uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
  vec3 toEye = uCameraPos - w.xyz;
  float dist = length(toEye);
  vec3 rim = vec3(0.0);
  if (iRim.a > 0.0) {
    // A glow over the whole figure, strongest at its silhouette, so it reads from afar too.
    float r = 1.0 - clamp(dot(n, toEye) / max(dist, 1e-4), 0.0, 1.0);
    rim = iRim.rgb * ((0.2 + r * r) * iRim.a);
  }
  if (iLooks.y > 0.0) {
    // The highlight: a warm glow, brightest at the outline.
    float r = 1.0 - clamp(dot(n, toEye) / max(dist, 1e-4), 0.0, 1.0);
    rim += vec3(1.0, 0.82, 0.35) * ((0.35 + 1.4 * r * r * r) * iLooks.y);
  }
  float keep = 1.0 - clamp(iParams.x, 0.0, 1.0);
  float fog = 1.0 - exp2(-dist * uFog.w * 1.442695);
  vMul = vec4(albedo * iTintColor.rgb * light * (keep * (1.0 - fog)), iTint.a * iTintColor.a);
  vAdd = (rim * (1.0 - fog) + uFog.rgb * fog) * keep;
  vUv = aUv;
#ifdef LIGHTMAP
  vUv2 = aUv2 * iLightmapST.xy + iLightmapST.zw;
#endif
  gl_Position = uViewProj * w;
}
)";

// The texture scales only the lit part; vAdd comes after it, so rim and fog keep their own colour
// whatever the texture holds. An uOpaque of 1 forces alpha to 1, and 0 keeps the product of
// instance and texture alpha. LIGHTMAP has to be defined for both stages or neither, because vUv2
// exists only under it.
const char* const kMeshFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vMul;
in vec3 vAdd;
uniform sampler2D uTex;
uniform float uTextured;
uniform float uOpaque;
out vec4 fragColor;
#ifdef LIGHTMAP
in vec2 vUv2;
uniform sampler2D uLightmap;
#endif
void main() {
  vec4 tex = uTextured > 0.5 ? texture(uTex, vUv) : vec4(1.0);
#ifdef LIGHTMAP
  // Lightmaps hold twice their value (0.5 leaves the lit colour as it is), so a lamp's pool
  // and a lit window can shine brighter than the plain light.
  tex.rgb *= texture(uLightmap, vUv2).rgb * 2.0;
#endif
  fragColor = vec4(vMul.rgb * tex.rgb + vAdd, mix(vMul.a * tex.a, 1.0, uOpaque));
}
)";

// The corner is turned and scaled in the plane first, then spread along uRight and uUp. Corners
// run from -0.5 to 0.5, which makes iPosSize.w the full edge length: size 2 puts corner (0.5, 0.5)
// one unit along each axis. The texture coordinate comes from the unturned corner, so the picture
// rotates with its quad.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRotation;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  float c = cos(iRotation), s = sin(iRotation);
  vec2 q = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPosSize.w;
  vec3 w = iPosSize.xyz + uRight * q.x + uUp * q.y;
  vUv = aCorner + 0.5;
  vColor = iColor;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Fragments below alpha 0.004, about one step of an 8-bit channel, are discarded and so write no
// depth either. An uDark of 1 leaves 30% of the colour and does not touch alpha.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uDark;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (c.a < 0.004) discard;
  fragColor = vec4(c.rgb * (1.0 - uDark * 0.7), c.a);
}
)";

// Positions are already in world space, so there is no model matrix to apply; colours blend
// between the vertices.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Alpha passes through unchanged, so the blend state set by the caller decides how a line covers
// the scene.
const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// clip square without any attributes. With z equal to w its depth is that of the far plane, so a
// GL_LESS test against a depth buffer cleared to 1 would reject it. In screen space vRay.y runs
// from -0.25 at the bottom to 0.75 at the top, which puts the horizon a quarter of the way up.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform float uScreenSpace;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  // The ray through a pixel runs from the near to the far plane; across the screen it is
  // affine, so it is interpolated rather than rebuilt per pixel.
  if (uScreenSpace > 0.5) {
    vRay = vec3(0.0, p.y * 0.5 + 0.25, 1.0);
  } else {
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
  }
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root lets the zenith colour come in fast: an up of 0.25 is already halfway. Below the
// horizon the ground colour is complete at -1/6. Stars, sun and moon need a real view direction,
// so screen space skips them. About one direction cell in 400 holds a star, faded out towards the
// horizon. The sun and moon vectors are normalised and must not be zero while their w is above 0.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform float uScreenSpace;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
// Direction towards the sun and the moon (xyz) and how bright each shows (w, 0 = not drawn).
uniform vec4 uSun;
uniform vec4 uMoon;
// Night: 0 .. 1 (stars).
uniform float uStars;
out vec4 fragColor;
float hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  vec3 d = uScreenSpace > 0.5 ? vec3(0.0, vRay.y, 1.0) : normalize(vRay);
  float up = uScreenSpace > 0.5 ? vRay.y : d.y;
  vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(clamp(up, 0.0, 1.0)))
                     : mix(uHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
  if (uScreenSpace < 0.5 && up > -0.02) {
    if (uStars > 0.0) {
      vec3 cell = floor(d * 260.0);
      float star = step(0.9975, hash(cell)) * smoothstep(0.0, 0.25, up);
      c += vec3(0.9, 0.92, 1.0) * star * uStars * (0.5 + 0.5 * hash(cell + 7.0));
    }
    if (uSun.w > 0.0) {
      vec3 s = normalize(uSun.xyz);
      float k = max(dot(d, s), 0.0);
      vec3 sunColor = mix(vec3(1.0, 0.55, 0.25), vec3(1.0, 0.97, 0.86), clamp(s.y * 2.5, 0.0, 1.0));
      c += sunColor * (pow(k, 24.0) * 0.35 + pow(k, 300.0) * 0.5) * uSun.w;
      c = mix(c, sunColor * 1.2, smoothstep(0.99965, 0.99985, k) * uSun.w);
    }
    if (uMoon.w > 0.0) {
      vec3 m = normalize(uMoon.xyz);
      float k = dot(d, m);
      float disc = smoothstep(0.99955, 0.99975, k);
      // A waning moon: a second disc a little to the side takes a bite out of it.
      vec3 side = normalize(cross(m, vec3(0.0, 1.0, 0.0)) + vec3(0.0, 0.001, 0.0));
      float bite = smoothstep(0.99955, 0.99975, dot(d, normalize(m + side * 0.012)));
      vec3 moonColor = vec3(0.92, 0.93, 0.86);
      c += moonColor * pow(max(k, 0.0), 400.0) * 0.12 * uMoon.w;
      c = mix(c, moonColor, disc * (1.0 - bite * 0.85) * uMoon.w);
    }
  }
  fragColor = vec4(c, 1.0);
}
)";

// Pixels with the origin at the bottom left become clip coordinates: on a 1920 by 1080 screen
// (960, 270) maps to (0, -0.5). UiRenderer::begin keeps uScreen at 1 or more, so the division
// holds.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aText;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vText;
void main() {
  vUv = aUv;
  vColor = aColor;
  vText = aText;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glyph's outline lies where the distance field reads 0.5, and fwidth fits the soft edge to the
// scale on screen: a change of 0.1 per pixel gives w = 0.07 and a ramp from 0.43 to 0.57. The
// floor of 0.002 keeps the two smoothstep edges apart, as equal ones are undefined. Discarding
// also leaves the stencil buffer alone, which is how a mask takes the shape of its sprite instead
// of its whole quad.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vText;
uniform sampler2D uTex;
uniform sampler2D uFont;
// Fragments fainter than this are dropped (a shaped mask marks where its alpha reaches 0.5).
uniform float uAlphaCut;
out vec4 fragColor;
void main() {
  if (vText > 0.5) {
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.002);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
  } else {
    fragColor = texture(uTex, vUv) * vColor;
  }
  if (fragColor.a < uAlphaCut) discard;
}
)";

}  // namespace drovan::shaders
