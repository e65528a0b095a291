#pragma once
// The renderer's GLSL, each program a vertex and a fragment source. Written once for desktop
// OpenGL 3.3 core and OpenGL ES 3.0: no #version line (GlProgram adds the one the context takes,
// with default precision) and nothing either version lacks. Attribute locations are fixed in the
// sources; the vertex arrays that feed them point at the same numbers.
namespace engine::glsl {

// Lit meshes, one piece a call: position 0, normal 1, uv 2; transform and colours as uniforms.
extern const char* const LitVertex;
extern const char* const LitFragment;
// The same lighting, one call a batch: the transform (locations 3 to 6), the normal matrix's
// columns with the emission in their w (7 to 9) and the colour (10) per instance.
extern const char* const LitInstancedVertex;
extern const char* const LitInstancedFragment;
// Put before LitInstancedFragment: the variant for materials without a texture.
extern const char* const UntexturedDefine;

// Soft round billboards: the quad's corner 0; centre and size 1, colour 2 per instance.
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;

// Guide lines, unlit: position 0, colour 1, the distance along and the dash length 2 per corner.
extern const char* const LineVertex;
extern const char* const LineFragment;

// Interface quads (UiVertex's fields at locations 0 to 5): flat colour, texture, glyphs from the
// font's distance field or icons, with rounded corners and radial fill.
extern const char* const UiVertex;
extern const char* const UiFragment;

// A terrain's ground: its corner-relative position 0; the cells' standing and stubble shares
// read from a two-channel texture.
extern const char* const TerrainVertex;
extern const char* const TerrainFragment;

} // namespace engine::glsl
