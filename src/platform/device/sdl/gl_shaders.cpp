/*
 * Holds the GLSL text of the renderer's programs as constants; the shared parts are macros of
 * adjacent string literals, which the C++ compiler joins to the raw strings. A vertex text feeds a
 * fragment text through variables matched by name and type, so an "out" and its "in" must change
 * together. Light comes from Shade, called per vertex in kVertexLitVertex and per pixel in
 * kCarBodyFragment. It adds the first u_lightCount lights, at most 4, to the ambient term. A point
 * light fades by (1 - r * r) squared, r being distance over range: 0.5625 at half the range, 0
 * from the full range on.
 */
#include "platform/device/sdl/gl_shaders.h"

namespace zr::gl_shaders {
namespace {

// The lights: suns and point lights, Blinn-Phong. Shared by the vertex-lit and the pixel-lit programs.
#define ZR_LIGHTS                                                                             \
  "uniform vec3 u_cameraPos;\n"                                                              \
  "uniform vec3 u_ambient;\n"                                                                \
  "uniform int u_lightCount;\n"                                                              \
  "uniform vec4 u_lightPos[4];\n" /* w 0: xyz is the way the light travels; w 1: position */ \
  "uniform vec4 u_lightColor[4];\n" /* rgb × intensity, a: range */                          \
  "void Shade(vec3 p, vec3 n, vec3 v, float shininess, out vec3 diffuse, out vec3 specular) {\n" \
  "  diffuse = u_ambient;\n"                                                                 \
  "  specular = vec3(0.0);\n"                                                                \
  "  for (int i = 0; i < 4; ++i) {\n"                                                        \
  "    if (i >= u_lightCount) break;\n"                                                      \
  "    vec3 l;\n"                                                                            \
  "    float fade = 1.0;\n"                                                                  \
  "    if (u_lightPos[i].w < 0.5) {\n"                                                       \
  "      l = -normalize(u_lightPos[i].xyz);\n"                                               \
  "    } else {\n"                                                                           \
  "      vec3 d = u_lightPos[i].xyz - p;\n"                                                  \
  "      float dist = length(d);\n"                                                          \
  "      l = d / max(dist, 1e-4);\n"                                                         \
  "      float r = clamp(dist / max(u_lightColor[i].a, 1e-3), 0.0, 1.0);\n"                  \
  "      fade = (1.0 - r * r) * (1.0 - r * r);\n"                                            \
  "    }\n"                                                                                  \
  "    float ndl = max(dot(n, l), 0.0);\n"                                                   \
  "    diffuse += u_lightColor[i].rgb * ndl * fade;\n"                                       \
  "    vec3 h = normalize(l + v);\n"                                                         \
  "    float s = ndl > 0.0 ? pow(max(dot(n, h), 0.0), shininess) : 0.0;\n"                   \
  "    specular += u_lightColor[i].rgb * s * fade;\n"                                        \
  "  }\n"                                                                                    \
  "}\n"

// Inputs, output and fog of the mesh fragment programs.
#define ZR_SCENE_HEADER                                                                       \
  "#version 300 es\n"                                                                        \
  "precision highp float;\n" ZR_LIGHTS                                                       \
  "uniform vec4 u_fog;\n" /* rgb colour, a: density */                                       \
  "in vec3 v_worldPos;\n"                                                                    \
  "in vec3 v_normal;\n"                                                                      \
  "in vec2 v_uv;\n"                                                                          \
  "in vec3 v_objPos;\n"                                                                      \
  "in vec3 v_objNormal;\n"                                                                   \
  "out vec4 o_color;\n"                                                                      \
  "vec3 Fog(vec3 c) {\n"                                                                     \
  "  float d = length(v_worldPos - u_cameraPos) * u_fog.a;\n"                                \
  "  return mix(u_fog.rgb, c, exp(-d * d));\n"                                               \
  "}\n"

// A mesh vertex and where it goes.
#define ZR_MESH_INPUTS                             \
  "layout(location = 0) in vec3 a_position;\n" \
  "layout(location = 1) in vec3 a_normal;\n"   \
  "layout(location = 2) in vec2 a_uv;\n"       \
  "uniform mat4 u_model;\n"                    \
  "uniform mat4 u_viewProj;\n"                 \
  "uniform mat3 u_normalMatrix;\n"

}  // namespace

// The #version line is a literal of its own ahead of the macro because GLSL ES accepts nothing
// before it, not even a blank line. The world position is worked out once and serves both the fog
// and the projection. v_normal leaves at whatever length u_normalMatrix and interpolation give it,
// so a fragment text that lights with it must normalise it, as kCarBodyFragment does. v_objPos and
// v_objNormal stay in the mesh's own space, which ties the street strips to the car's sides and
// roof however the model turns. The outputs cover the inputs that ZR_SCENE_HEADER declares.
const char* const kMeshVertex = "#version 300 es\n" ZR_MESH_INPUTS R"(
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_objPos;
out vec3 v_objNormal;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv;
  v_objPos = a_position;
  v_objNormal = a_normal;
  gl_Position = u_viewProj * world;
}
)";

// Scenery is lit at its vertices: exact for a sun on flat ground, and a software rasteriser
// shades the strip, the scenery and the wheels at a fraction of the cost.
const char* const kVertexLitVertex = "#version 300 es\n" ZR_LIGHTS ZR_MESH_INPUTS R"(
uniform float u_shininess;
out vec3 v_worldPos;
out vec2 v_uv;
out vec3 v_diffuse;
out vec3 v_specular;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_uv = a_uv;
  Shade(world.xyz, normalize(u_normalMatrix * a_normal), normalize(u_cameraPos - world.xyz), u_shininess, v_diffuse,
        v_specular);
  gl_Position = u_viewProj * world;
}
)";

// The sky dome at the far plane: drawn after the opaque meshes, it shades only what they leave open.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  gl_Position = (u_viewProj * world).xyww;
}
)";

// A triangle over the whole view at the far plane; the sky reads the direction through each pixel.
const char* const kFullscreenVertex = R"(#version 300 es
uniform mat4 u_invViewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_objPos;
out vec3 v_objNormal;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = u_invViewProj * vec4(p, 1.0, 1.0);
  v_worldPos = far.xyz / far.w;
  v_normal = vec3(0.0, 1.0, 0.0);
  v_uv = p * 0.5 + 0.5;
  v_objPos = v_worldPos;
  v_objNormal = v_normal;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Pairs with kVertexLitVertex, so diffuse and specular arrive already summed over the lights and
// no normal is needed. The texture tints only the diffuse part; highlights and emission are added
// on top. Fog keeps exp(-d * d) of the colour, d being distance times density: at distance 50 and
// density 0.01, d is 0.5 and about 78% of the surface colour remains, while density 0 turns fog
// off. The formula repeats Fog in ZR_SCENE_HEADER and must change along with it, or lit and unlit
// meshes would fade differently at the same distance. Alpha is left out of the fog.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
uniform vec3 u_cameraPos;
uniform vec4 u_fog;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec4 u_mainST;  // xy scale, zw offset
uniform vec3 u_emission;
uniform float u_specular;
in vec3 v_worldPos;
in vec2 v_uv;
in vec3 v_diffuse;
in vec3 v_specular;
out vec4 o_color;
void main() {
  vec4 base = u_color * texture(u_mainTex, v_uv * u_mainST.xy + u_mainST.zw);
  vec3 c = base.rgb * v_diffuse + v_specular * u_specular + u_emission;
  float d = length(v_worldPos - u_cameraPos) * u_fog.a;
  o_color = vec4(mix(u_fog.rgb, c, exp(-d * d)), base.a);
}
)";

// Uses the shared header for its inputs and Fog, and never calls Shade. The lights block still has
// to come with the header, since it declares the u_cameraPos that Fog measures from. u_intensity
// scales the colour before the fog is mixed in, so a value of 2 brightens the surface but not the
// haze in front of it, and alpha keeps its own value. u_mainST scales the texture coordinate first
// and then shifts it: 0.5 with scale 2 and offset 0.25 samples at 1.25, which the texture's wrap
// mode then resolves.
const char* const kUnlitFragment = ZR_SCENE_HEADER R"(
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec4 u_mainST;
uniform float u_intensity;
void main() {
  vec4 c = u_color * texture(u_mainTex, v_uv * u_mainST.xy + u_mainST.zw);
  o_color = vec4(Fog(c.rgb * u_intensity), c.a);
}
)";

// Paint with a vinyl decal, a clear coat reflecting the cubemap and, while the car moves, strips
// of street sliding along its sides and roof; the reflection grows toward grazing angles.
const char* const kCarBodyFragment = ZR_SCENE_HEADER R"(
uniform vec4 u_color;
uniform sampler2D u_decalMask;
uniform sampler2D u_decalTex;
uniform vec4 u_decalST;
uniform vec4 u_decalColor;
uniform float u_decalPower;
uniform samplerCube u_cube;
uniform sampler2D u_envSide;
uniform sampler2D u_envTop;
uniform vec2 u_envEnabled;
uniform float u_envTimer;
uniform float u_reflect;
uniform float u_specular;
uniform float u_shininess;
void main() {
  vec3 albedo = u_color.rgb;
  vec4 decal = texture(u_decalTex, v_uv * u_decalST.xy + u_decalST.zw);
  float cover = clamp(u_decalPower, 0.0, 1.0) * texture(u_decalMask, v_uv).r * decal.a;
  albedo = mix(albedo, decal.rgb * u_decalColor.rgb, cover);

  vec3 n = normalize(v_normal);
  vec3 v = normalize(u_cameraPos - v_worldPos);
  vec3 diffuse, specular;
  Shade(v_worldPos, n, v, u_shininess, diffuse, specular);

  float grazing = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float g2 = grazing * grazing;
  float fresnel = 0.04 + 0.96 * g2 * g2 * grazing;
  vec3 env = texture(u_cube, reflect(-v, n)).rgb;
  vec3 on = normalize(v_objNormal);
  float side = abs(on.x) * u_envEnabled.x;
  float top = max(on.y, 0.0) * u_envEnabled.y;
  vec3 strips = side * texture(u_envSide, vec2(v_objPos.z * 0.25 + u_envTimer, v_objPos.y * 0.5 + 0.5)).rgb
              + top * texture(u_envTop, vec2(v_objPos.z * 0.25 + u_envTimer, v_objPos.x * 0.5 + 0.5)).rgb;
  float k = clamp(mix(u_reflect, 1.0, fresnel), 0.0, 1.0);
  vec3 c = albedo * diffuse * (1.0 - 0.5 * k) + (env + strips * 0.6) * k + specular * u_specular;
  // A see-through body keeps its outline: more of it shows where it turns away from the eye.
  float alpha = u_color.a < 0.999 ? min(u_color.a * (1.0 + 1.25 * fresnel), 1.0) : 1.0;
  o_color = vec4(Fog(c), alpha);
}
)";

// Only the direction from the camera to v_worldPos counts, not the distance, so a dome vertex and
// a point unprojected from the far plane serve equally well. With u_hasCube above 0.5 the cubemap
// is tinted by u_color; otherwise three colours make a gradient that ignores u_color. Its weight t
// is 0 at the horizon, about 0.78 at d.y = 0.5 and 0.95 straight up, so the top and bottom colours
// come close but are never reached in full. There is no fog here, and alpha is 1, so the sky
// covers what lies behind it.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 u_cameraPos;
in vec3 v_worldPos;
out vec4 o_color;
uniform vec4 u_color;
uniform samplerCube u_cube;
uniform float u_hasCube;
uniform vec4 u_topColor;
uniform vec4 u_horizonColor;
uniform vec4 u_bottomColor;
void main() {
  vec3 d = normalize(v_worldPos - u_cameraPos);
  vec3 c;
  if (u_hasCube > 0.5) {
    c = texture(u_cube, d).rgb * u_color.rgb;
  } else {
    // Equal slopes either side of the horizon, so it shows no crease.
    float t = 1.0 - exp(-3.0 * abs(d.y));
    c = mix(u_horizonColor.rgb, d.y >= 0.0 ? u_topColor.rgb : u_bottomColor.rgb, t);
  }
  o_color = vec4(c, 1.0);
}
)";

// Maps positions from 0..u_screen to clip space with y running upward: on a 1280 by 720 screen,
// (320, 540) becomes (-0.5, 0.5). Glyph coordinates come in texels and are divided by the atlas
// size, so 128 in a 512 wide atlas becomes 0.25; sprite coordinates are used as they come. a_text
// is interpolated and tested again in kUiFragment, so the corners of one quad must agree on it.
// Depth is constant, which leaves the index order to decide what lies on top. The attribute
// locations must match the pointers set in GlWidgetPass::Init.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_text;
uniform vec2 u_screen;
uniform vec2 u_glyphAtlasSize;
out vec2 v_uv;
out vec4 v_color;
out float v_text;
void main() {
  v_uv = a_text > 0.5 ? a_uv / u_glyphAtlasSize : a_uv;
  v_color = a_color;
  v_text = a_text;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites sample the atlas; glyphs turn the distance field into coverage, an edge about a pixel
// wide whatever the text's scale.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_spriteAtlas;
uniform sampler2D u_glyphAtlas;
in vec2 v_uv;
in vec4 v_color;
in float v_text;
out vec4 o_color;
void main() {
  if (v_text > 0.5) {
    float d = texture(u_glyphAtlas, v_uv).r;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    o_color = vec4(v_color.rgb, v_color.a * a);
  } else {
    o_color = texture(u_spriteAtlas, v_uv) * v_color;
  }
}
)";

#undef ZR_SCENE_HEADER
#undef ZR_LIGHTS
#undef ZR_MESH_INPUTS

}  // namespace zr::gl_shaders
