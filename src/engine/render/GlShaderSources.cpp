/*
 * GLSL text for the renderer's passes: lit meshes (one piece per call, or instanced), particles,
 * guide lines, the interface and the terrain. A vertex stage places its geometry and hands on what
 * the fragment stage of the same name needs; the two are joined by the names and types of their in
 * and out variables, so both must change together. The attribute locations are a contract with the
 * vertex buffers, and the uniform names with the code that sets them. No string has a #version
 * line, which GLSL wants first, so it must be put ahead of the text, with UntexturedDefine between
 * the two.
 */
#include "engine/render/GlShaderSources.h"

namespace engine::glsl {

// Normals have a matrix of their own because uModel would tilt them off the surface when its scale
// is uneven. The result need not be of unit length; LitFragment normalises it. Locations 0 to 2
// are the same as in LitInstancedVertex, so one mesh layout serves both. A uUvScale of 4 takes a
// uv of 1 to 4, which repeats a texture four times if its wrap mode is repeat.
const char* const LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uUvScale;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvScale;
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// uLightDir points the way the light travels, hence the minus, and must have unit length since it
// is not normalised here. With albedo 0.5, ambient 0.2, light 0.8 and diffuse 0.5, a channel is
// 0.5 * (0.2 + 0.4) = 0.3, plus emission, which neither light nor texture scales. Alpha is written
// as 1, so uColor's has no effect.
const char* const LitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec4 albedo = uColor * texture(uTexture, vUv);
  fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmission, 1.0);
}
)";

// The same lighting with the transform and colours per instance; the normal matrix's columns
// carry the emission in their w.
const char* const LitInstancedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aNormalX;
layout(location = 8) in vec4 aNormalY;
layout(location = 9) in vec4 aNormalZ;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
  vNormal = mat3(aNormalX.xyz, aNormalY.xyz, aNormalZ.xyz) * aNormal;
  vUv = aUv * uUvScale;
  vColor = aColor;
  vEmission = vec3(aNormalX.w, aNormalY.w, aNormalZ.w);
  gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0));
}
)";

// The lighting must stay equal to LitFragment's for both ways of drawing to give the same pixels.
// Colour and emission are flat, being equal at every vertex of an instance. Built UNTEXTURED, the
// program has no uTexture, so looking up its location gives -1.
const char* const LitInstancedFragment = R"(
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#ifndef UNTEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
#ifdef UNTEXTURED
  vec4 albedo = vColor;
#else
  vec4 albedo = vColor * texture(uTexture, vUv);
#endif
  fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse) + vEmission, 1.0);
}
)";

// Built UNTEXTURED for the materials without a texture (most): a software rasteriser pays for
// every sample, and multiplying by the 1 x 1 white texture changes nothing.
const char* const UntexturedDefine = "#define UNTEXTURED\n";

// The quad is spread along uRight and uUp in world space, so it faces the camera and still shrinks
// with distance. With corners at plus and minus 0.5, aCenterSize.w is the full side and vCorner
// reaches 1 at the edges, where ParticleFragment's disc ends.
const char* const ParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Full strength up to 0.45 of the radius, half at 0.725, nothing from 1 on, so the quad's corners
// (length 1.41) are discarded. The colour is not multiplied by its alpha, which suits blending by
// source alpha.
const char* const ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.45, 1.0, length(vCorner));
  if (soft <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

// Positions are already in world space. aDash.x is the distance along the line and aDash.y the
// dash length in the same unit, 0 for a solid line. With a length of 0.5, 0.2 is drawn, 0.7 falls
// in the gap and 1.2 is drawn again.
const char* const LineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aDash;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vDash;
void main() {
  vColor = aColor;
  vDash = aDash;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A dash, then a gap as long, from the arrow's base on; the head itself (along below 0) is whole.
const char* const LineFragment = R"(
in vec4 vColor;
in vec2 vDash;
out vec4 fragColor;
void main() {
  if (vDash.y > 0.0 && vDash.x > 0.0 && mod(vDash.x, 2.0 * vDash.y) > vDash.y) discard;
  fragColor = vColor;
}
)";

// aLocal is measured from the quad's centre, y up, in aHalfSize's unit. aParams holds the corner
// radius (negative: edges left unshaped), the share of a full turn shown, and the kind: 0 plain, 1
// textured, 2 distance field, 3 icon. UiFragment compares kinds at the halves, so interpolation
// error cannot switch them. A radius of 50 on a half size of 20 by 10 is cut to 10; a share of
// 0.25 keeps the upper right quarter.
const char* const UiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec3 aParams;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalfSize;
out vec3 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vParams = aParams;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Derivatives are taken outside any branch: neighbouring pixels may belong to other quads.
const char* const UiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in vec3 vParams;
uniform sampler2D uTexture;
uniform sampler2D uIcons;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 icon = texture(uIcons, vUv);
  float field = texel.r;
  float fieldWidth = max(fwidth(field), 1e-4);
  float radius = min(vParams.x, min(vHalfSize.x, vHalfSize.y));
  vec2 q = abs(vLocal) - vHalfSize + vec2(max(radius, 0.0));
  float edge = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - max(radius, 0.0);
  float edgeWidth = max(fwidth(edge), 1e-4);

  vec4 color = vColor;
  if (vParams.z > 2.5) {
    color = vec4(icon.rgb / max(icon.a, 1.0 / 255.0), icon.a * vColor.a);
  } else if (vParams.z > 1.5) {
    color.a *= clamp((field - 0.5) / fieldWidth + 0.5, 0.0, 1.0);
  } else if (vParams.z > 0.5) {
    color *= texel;
  }
  if (vParams.x >= 0.0) color.a *= clamp(0.5 - edge / edgeWidth, 0.0, 1.0);
  if (vParams.y < 1.0) {
    // Clockwise from twelve o'clock.
    float turn = atan(vLocal.x, vLocal.y) / 6.28318531;
    if (turn < 0.0) turn += 1.0;
    if (turn > vParams.y) discard;
  }
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

// The ground is flat at uCorner's height and unrotated: corner (10, 0, 20) and size (100, 50) put
// local (0.5, 0.5) at (60, 0, 45). TerrainFragment divides by uSize and uCellCount, so neither may
// be zero. It reads standing crop from red and stubble from green, crop covering stubble; the
// border counts as bare soil. For shade it looks towards the light, 0.35 units away at 45 degrees,
// and the floor of 0.25 on the light's height keeps a low sun's reach under 1.4 units. Cut ground
// beside full crop keeps 0.4 of its diffuse light.
const char* const TerrainVertex = R"(
layout(location = 0) in vec2 aLocal;
uniform mat4 uViewProj;
uniform vec3 uCorner;
uniform vec2 uSize;
out vec2 vLocal;
out vec2 vWorld;
void main() {
  vLocal = aLocal;
  vec3 world = uCorner + vec3(aLocal.x * uSize.x, 0.0, aLocal.y * uSize.y);
  vWorld = world.xz;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// vLocal is 0 … 1 over the field (x, then z), beyond it the border. The texture is sampled
// filtered, so the standing share eases from cell to cell and can serve as a height: its slope
// bends the normal, and crop between a point and the light shades it.
const char* const TerrainFragment = R"(
in vec2 vLocal;
in vec2 vWorld;
uniform sampler2D uCells;
uniform vec2 uCellCount;
uniform vec2 uSize;
uniform vec4 uCrop;
uniform vec4 uStubble;
uniform vec3 uSoil;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;

const float CropHeight = 0.35; // world units
const float RowSpacing = 0.5;  // world units between furrows, which run along z
const float PlantsPerUnit = 8.0;

float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float Standing(vec2 uv) {
  bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThan(uv, vec2(1.0)));
  return inside ? texture(uCells, uv).r : 0.0;
}

void main() {
  bool inField = all(greaterThanEqual(vLocal, vec2(0.0))) && all(lessThan(vLocal, vec2(1.0)));
  vec2 state = inField ? texture(uCells, vLocal).rg : vec2(0.0);
  vec2 texel = 1.0 / uCellCount;
  vec2 cellWorld = uSize * texel;
  vec2 slope = vec2(Standing(vLocal + vec2(texel.x, 0.0)) - Standing(vLocal - vec2(texel.x, 0.0)),
                    Standing(vLocal + vec2(0.0, texel.y)) - Standing(vLocal - vec2(0.0, texel.y))) *
               CropHeight / (2.0 * cellWorld);
  vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y));
  vec3 toLight = -uLightDir;
  vec2 reach = toLight.xz / max(toLight.y, 0.25) * CropHeight;
  float shadow = max(Standing(vLocal + reach / uSize) - state.r, 0.0);

  // Plants at a size of their own, whatever the grid, in rows along z with furrows between.
  vec2 plant = vWorld * PlantsPerUnit;
  float grain = Hash(floor(plant));
  vec2 inPlant = fract(plant) - 0.5;
  float furrow = smoothstep(0.55, 1.0, abs(fract(vWorld.x / RowSpacing) - 0.5) * 2.0);
  vec3 soil = uSoil * (0.85 + 0.2 * Hash(floor(vWorld * 6.0)));
  vec3 crop = uCrop.rgb * (0.84 + 0.3 * grain) * (1.0 - 0.25 * furrow) * (1.08 - 0.45 * dot(inPlant, inPlant));
  // Stubble is short: the soil shows through it, most in the furrows.
  vec3 stubble = mix(soil, uStubble.rgb * (0.82 + 0.12 * grain), 0.72 - 0.3 * furrow);
  vec3 albedo = mix(mix(soil, stubble, state.g), crop, state.r);
  float diffuse = max(dot(normal, toLight), 0.0) * (1.0 - 0.6 * shadow);
  fragColor = vec4(albedo * (uAmbient + uLightColor * diffuse), 1.0);
}
)";

} // namespace engine::glsl
