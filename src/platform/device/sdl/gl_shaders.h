// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

namespace zr::gl_shaders {

extern const char* const kMeshVertex;        // the pixel-lit and unlit mesh programs
extern const char* const kVertexLitVertex;   // "lit": lighting at the vertices
extern const char* const kSkyVertex;         // the sky dome, pinned to the far plane
extern const char* const kFullscreenVertex;  // the skybox behind a camera
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kCarBodyFragment;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace zr::gl_shaders
