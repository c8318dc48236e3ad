#include "platform/render/Shaders.h"

namespace drovan::shaders {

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
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vRim;
flat out vec4 vParams;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  // Inverse transpose of rotation x scale: the rotation of the normal divided by scale squared.
  vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
  vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-8)));
  vColor = vec4(mix(aColor.rgb, iTint.rgb, aColor.a * iParams.y), iTint.a);
  vUv = aUv;
  vRim = iRim;
  vParams = iParams;
  gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vRim;
flat in vec4 vParams;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform float uOpaque;
out vec4 fragColor;
void main() {
  vec4 tex = texture(uTex, vUv);
  vec3 albedo = vColor.rgb * tex.rgb;
  float alpha = mix(vColor.a * tex.a, 1.0, uOpaque);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 lit = albedo;
  if (vParams.z < 0.5) {
    float ndl = max(dot(n, -uSunDir), 0.0);
    lit = albedo * (uAmbient + uSunColor * ndl);
  }
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
  if (vRim.a > 0.0) {
    float facing = clamp(dot(n, toEye / max(dist, 1e-4)), 0.0, 1.0);
    lit += vRim.rgb * pow(1.0 - facing, 2.5) * vRim.a;
  }
  float dark = clamp(vParams.x, 0.0, 1.0);
  lit *= 1.0 - dark;
  float fog = 1.0 - exp(-dist * uFog.w);
  lit = mix(lit, uFog.rgb * (1.0 - dark), fog);
  fragColor = vec4(lit, alpha);
}
)";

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

const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform float uScreenSpace;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float up;
  if (uScreenSpace > 0.5) {
    up = vNdc.y * 0.5 + 0.25;
  } else {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    up = dir.y;
  }
  vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.6))
                     : mix(uHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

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

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vText;
uniform sampler2D uTex;
uniform sampler2D uFont;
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
  if (fragColor.a < 0.002) discard;
}
)";

}  // namespace drovan::shaders
