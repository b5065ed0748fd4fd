/*
 * Draws the engine's scene with OpenGL, one frame per Render call. Render gathers cameras, lights
 * and meshes from the active objects, fills cubemaps and offscreen targets, draws the screen's
 * cameras and the widgets, then spends a bounded time on uploads. Each camera or cube face becomes
 * a View, which DrawView culls, sorts by pass and draws; UseProgram and BindMaterial set the
 * uniforms on the way. The gathered lists hold raw component pointers and serve only the frame
 * that built them. Init has to succeed before the first Render, and these calls need a current GL
 * context.
 */
#include "platform/device/sdl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/render_settings.h"
#include "platform/device/sdl/gl_shaders.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/winding.h"

namespace zr {
namespace {

// Counted in frames, not time: 600 frames are ten seconds at 60 frames per second.
constexpr uint64_t kSweepFrames = 600;
// Render turns the budget into a deadline for UploadAhead. At 60 frames per second a frame has
// about 16.7 ms, so 3 ms leaves most of it to drawing; a loading screen can give up more.
constexpr auto kUploadBudget = std::chrono::milliseconds(3);
constexpr auto kLoadingUploadBudget = std::chrono::milliseconds(10);

// HasProperty decides, not the value, so a colour deliberately set to black or zero alpha is kept
// and only an unset one takes the fallback.
glm::vec4 ColorOr(const Material& m, const char* name, glm::vec4 fallback) {
  return m.HasProperty(name) ? m.GetColor(name) : fallback;
}

float FloatOr(const Material& m, const char* name, float fallback) {
  return m.HasProperty(name) ? m.GetFloat(name) : fallback;
}

// A surface's base colour: "_Color", else "_DiffuseColor", else white.
glm::vec4 BaseColor(const Material& m) {
  if (m.HasProperty("_Color")) return m.GetColor("_Color");
  return ColorOr(m, "_DiffuseColor", glm::vec4(1.0f));
}

// "_Cube" may have been set as a cubemap or, loosely, as a texture name.
const std::string& CubeName(const Material& m) {
  const std::string& c = m.GetCubemap("_Cube");
  return c.empty() ? m.GetTexture("_Cube") : c;
}

glm::vec4 ScaleOffset(const Material& m, const char* name) {
  const glm::vec2 s = m.GetTextureScale(name);
  const glm::vec2 o = m.GetTextureOffset(name);
  return {s.x, s.y, o.x, o.y};
}

// Outside the frustum of `viewProj`: every corner of the mesh's box lies beyond one clip plane.
// Boxes rather than spheres, so a long piece of street behind the camera goes however wide it is.
bool Culled(const glm::mat4& viewProj, const glm::mat4& model, glm::vec3 lo, glm::vec3 hi) {
  // The test stays in clip space, where a visible point has x, y and z between -w and w. Comparing
  // with w instead of dividing by it keeps corners behind the eye, whose w is negative, on the
  // correct side.
  const glm::mat4 m = viewProj * model;
  glm::vec4 corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    bool allBelow = true, allAbove = true;
    for (const glm::vec4& c : corners) {
      // All eight corners must lie beyond the same plane. A box with corners off both the left and
      // right edges may cross the view, so it is kept; the test can keep an unseen box but does
      // not drop a visible one.
      allBelow = allBelow && c[axis] < -c.w;
      allAbove = allAbove && c[axis] > c.w;
    }
    if (allBelow || allAbove) return true;
  }
  return false;
}

void Bind(int unit, GLenum target, GLuint texture) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(target, texture);
}

}  // namespace

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string* error) {
  using namespace gl_shaders;
  struct Spec {
    GlProgram* program;
    const char* vertex;
    const char* fragment;
    const char* name;
  };
  const Spec specs[] = {
      {&ProgramFor(Program::Lit), kVertexLitVertex, kLitFragment, "lit"},
      {&ProgramFor(Program::Unlit), kMeshVertex, kUnlitFragment, "unlit"},
      {&ProgramFor(Program::CarBody), kMeshVertex, kCarBodyFragment, "carbody"},
      {&ProgramFor(Program::Sky), kSkyVertex, kSkyFragment, "sky"},
      {&ProgramFor(Program::Skybox), kFullscreenVertex, kSkyFragment, "skybox"},
  };
  for (const Spec& s : specs)
    if (!s.program->Build(s.vertex, s.fragment, s.name, error)) return false;
  if (!resources_.Init(error)) return false;

  // The skybox triangle has no vertex buffers, yet a core profile context refuses to draw without
  // a vertex array bound, so an empty one is kept for it.
  glGenVertexArrays(1, &emptyVao_);
  return widgets_.Init(error);
}

void GlRenderer::Release() {
  for (GlProgram& p : programs_) p.Release();
  resources_.Release();
  widgets_.Release();
  glDeleteVertexArrays(1, &emptyVao_);
  emptyVao_ = 0;
}

// ---------------------------------------------------------------- the scene

void GlRenderer::Gather(Engine& engine) {
  // Rebuilt from nothing each frame, because a component pointer kept from the last one could
  // belong to an object destroyed since.
  cameras_.clear();
  lights_.clear();
  drawn_.clear();
  settings_ = nullptr;
  // Either registry may be absent: without textures_ a target takes the drawable's size, and
  // without meshes_ only renderers that hold their mesh directly are drawn.
  textures_ = engine.TryGet<TextureRegistry>();
  meshes_ = engine.TryGet<MeshRegistry>();
  engine.ForEachObject([this](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (const auto* camera = dynamic_cast<const Camera*>(c.get())) {
        cameras_.push_back(camera);
      } else if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
        if (!r->ShouldDraw() || r->materials.empty()) continue;
        std::shared_ptr<const Mesh> mesh = r->mesh;
        if (!mesh && meshes_) mesh = meshes_->Find(r->meshName);
        if (!mesh) {
          // Each missing name is reported once, for the first object that needs it; later objects
          // and frames skip it silently.
          if (std::find(warnedMeshes_.begin(), warnedMeshes_.end(), r->meshName) == warnedMeshes_.end()) {
            warnedMeshes_.push_back(r->meshName);
            Log::Warn("mesh '", r->meshName, "' is not registered; '", o.name(), "' is not drawn");
          }
          continue;
        }
        const GpuMesh* gpu = resources_.Mesh(mesh, frame_);
        if (!gpu) continue;
        Drawn d{r, gpu, o.transform().WorldMatrix(), glm::mat3(1.0f), glm::vec3(0.0f), 0.0f, false};
        // A negative determinant means an odd number of mirrored axes, which reverses the
        // triangles' winding. Scale (-1, 1, 1) gives -1 and is mirrored; (-1, -1, 1) gives 1 and
        // is not. DrawView flips the front face to match.
        d.mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // where x is stretched by 2, the normal's x is halved.
        d.normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
        d.center = glm::vec3(d.model * glm::vec4(gpu->center, 1.0f));
        // The longest matrix column is the largest axis scale, so the sphere still encloses the
        // mesh when stretched: scale (1, 3, 2) turns a radius of 2 into 6.
        const float scale = std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                      glm::length(glm::vec3(d.model[2]))});
        d.radius = gpu->radius * scale;
        drawn_.push_back(d);
      } else if (const auto* light = dynamic_cast<const Light*>(c.get())) {
        lights_.push_back(light);
      } else if (const auto* s = dynamic_cast<const RenderSettings*>(c.get())) {
        // The first active settings component met wins; any further ones are ignored.
        if (!settings_) settings_ = s;
      }
    }
  });
  // Offscreen cameras first so the screen's see this frame's pictures; then by depth.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    // Within each group a lower depth draws earlier and so ends up underneath. The sort is stable,
    // so cameras of equal depth keep the order they were gathered in.
    const bool offA = !a->targetTexture.empty();
    const bool offB = !b->targetTexture.empty();
    if (offA != offB) return offA;
    return a->depth < b->depth;
  });
  // Suns first; the renderer keeps four.
  std::stable_sort(lights_.begin(), lights_.end(), [](const Light* a, const Light* b) {
    return a->type == LightType::Directional && b->type != LightType::Directional;
  });
}

void GlRenderer::Render(Engine& engine, glm::ivec2 drawable) {
  // Advanced before Gather, which passes it to resources_.Mesh, so the mesh requests, the sweep
  // and the uploads of one frame all carry the same number.
  ++frame_;
  Gather(engine);

  // Every offscreen target exists before anything draws, so a material showing one never finds
  // it missing, even inside a cubemap drawn first.
  for (const Camera* c : cameras_)
    if (!c->capturesCubemap() && !c->targetTexture.empty())
      resources_.Target(c->targetTexture, TargetSize(*c, drawable));

  for (const Camera* c : cameras_) {
    if (!c->capturesCubemap()) continue;
    if (c->targetTexture.empty()) continue;
    CubeTarget& t = resources_.CubeTargetFor(c->targetTexture);
    uint8_t faces = c->cubemapFaces;
    // A new cubemap gets every face at once; after that one face a frame keeps it fresh cheaply.
    if ((t.drawn & faces) == faces) {
      // Takes turns among the wanted faces, starting at nextFace. With faces 0 and 2 wanted and
      // nextFace 1, face 2 is drawn and nextFace becomes 3; the next frame passes 3, 4 and 5 and
      // draws face 0. An empty mask finds no face and draws nothing.
      for (int i = 0; i < 6; ++i) {
        const int f = (t.nextFace + i) % 6;
        if (faces & (1 << f)) {
          faces = static_cast<uint8_t>(1 << f);
          t.nextFace = (f + 1) % 6;
          break;
        }
      }
    }
    RenderCubemap(c->targetTexture, c->transform().position(), c->clearColor, c->clearFlags, c->nearClip, c->farClip,
                  faces);
  }
  if (CubemapRenderQueue* queue = engine.TryGet<CubemapRenderQueue>()) {
    // Queued requests get all their faces in this frame, without taking turns. They run before the
    // offscreen and screen views, so materials there can already show the result.
    queue->TakeInto(requests_);
    for (const CubemapRender& r : requests_)
      RenderCubemap(r.cubemap, r.position, r.clearColor, CameraClearFlags::Skybox, r.nearClip, r.farClip, r.faces);
  }

  for (const Camera* c : cameras_) {
    if (c->capturesCubemap() || c->targetTexture.empty()) continue;
    RenderTarget& t = resources_.Target(c->targetTexture, TargetSize(*c, drawable));
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    View v;
    v.size = t.size;
    v.viewProj = c->ViewProjectionMatrix(static_cast<float>(t.size.x) / static_cast<float>(t.size.y));
    v.clockwise = FrontFacesClockwise(v.viewProj);
    v.eye = c->transform().position();
    v.clear = c->clearFlags;
    v.clearColor = c->clearColor;
    DrawView(v);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  // glClear obeys the depth mask, so it must be on here. The black clear also gives the screen
  // defined contents when no camera draws to it, or when the first one clears only depth.
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* c : cameras_) {
    if (!c->targetTexture.empty()) continue;
    View v;
    v.size = drawable;
    // A minimised window can have a height of 0; counting it as 1 avoids dividing by zero.
    v.viewProj = c->ViewProjectionMatrix(static_cast<float>(drawable.x) / static_cast<float>(std::max(drawable.y, 1)));
    v.clockwise = FrontFacesClockwise(v.viewProj);
    v.eye = c->transform().position();
    v.clear = c->clearFlags;
    v.clearColor = c->clearColor;
    DrawView(v);
  }

  widgets_.Draw(engine, drawable);
  if (frame_ % kSweepFrames == 0) resources_.SweepMeshes(frame_);
  // A frame's spare time uploads what later scenes draw; while the loader shows, the meshes too.
  const bool loading = engine.pendingLoad() != nullptr;
  // Meshes are passed only while a load is pending; otherwise a null registry limits the spare
  // time to textures.
  resources_.UploadAhead(textures_, loading ? meshes_ : nullptr, frame_,
                         std::chrono::steady_clock::now() + (loading ? kLoadingUploadBudget : kUploadBudget));
}

glm::ivec2 GlRenderer::TargetSize(const Camera& camera, glm::ivec2 drawable) const {
  // A target with no registered size follows the drawable, and so changes with the window.
  const auto size = textures_ ? textures_->RenderTargetSize(camera.targetTexture) : std::nullopt;
  return size ? *size : drawable;
}

void GlRenderer::RenderCubemap(const std::string& name, glm::vec3 eye, glm::vec4 clearColor, CameraClearFlags clear,
                               float nearClip, float farClip, uint8_t faces) {
  CubeTarget& t = resources_.CubeTargetFor(name);
  // CubeFor compares names against this to avoid sampling the cubemap being drawn. It points at
  // the caller's string, which must stay alive until the reset below the loop.
  capturing_ = &name;
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  // One depth buffer serves all six faces. That works because DrawView clears depth for every
  // clear flag, so no face is tested against the one before it.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  for (int f = 0; f < 6; ++f) {
    if (!(faces & (1 << f))) continue;
    // GL numbers the cube faces consecutively as +X, -X, +Y, -Y, +Z, -Z, so f = 3 attaches -Y; the
    // bits of the face mask use the same order.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                           static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), t.cube, 0);
    View v;
    v.size = glm::ivec2(t.size);
    v.viewProj = CubemapFaceViewProjection(f, eye, nearClip, farClip);
    v.clockwise = FrontFacesClockwise(v.viewProj);
    v.eye = eye;
    v.clear = clear;
    v.clearColor = clearColor;
    v.capture = true;
    DrawView(v);
    // Once every wanted bit is set here, Render stops asking for all the faces at once and
    // refreshes one per frame.
    t.drawn = static_cast<uint8_t>(t.drawn | (1 << f));
  }
  capturing_ = nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::Program GlRenderer::Classify(const Material& m, Pass& pass) {
  const std::string& s = m.shader();
  pass = Pass::Opaque;
  Program p = Program::Lit;
  // Returning here skips the alpha test at the end, so a car body stays in the opaque pass
  // whatever its colour's alpha.
  if (s == "carbody") return Program::CarBody;
  // A see-through car body (a ghost): blended over what is already drawn, hiding nothing.
  if (s == "ghost") {
    pass = Pass::Transparent;
    return Program::CarBody;
  }
  if (s == "sky") {
    pass = Pass::Sky;
    return Program::Sky;
  }
  if (s == "unlit" || s == "emissive" || s == "additive") {
    p = Program::Unlit;
    if (s == "additive") {
      pass = Pass::Additive;
      return p;
    }
  } else if (!s.empty() && s != "lit" &&
             std::find(warnedShaders_.begin(), warnedShaders_.end(), s) == warnedShaders_.end()) {
    warnedShaders_.push_back(s);
    Log::Warn("shader '", s, "' is unknown; drawing it lit");
  }
  // The small margin lets an alpha of almost 1 stay opaque, keeping depth writes and front-to-back
  // order; 0.99 already blends.
  if (BaseColor(m).a < 0.999f) pass = Pass::Transparent;
  return p;
}

void GlRenderer::DrawView(const View& view) {
  // A new serial makes UseProgram send the view's uniforms again, once for each program the view
  // uses.
  ++viewSerial_;
  glViewport(0, 0, view.size.x, view.size.y);
  glDepthMask(GL_TRUE);
  glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
  // A depth-only camera keeps the picture of the cameras before it and draws on top; every other
  // clear flag wipes colour too.
  glClear(view.clear == CameraClearFlags::DepthOnly ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glCullFace(GL_BACK);

  // Lights: suns, then the point lights nearest the eye.
  lightCount_ = 0;
  for (const Light* l : lights_) {
    if (lightCount_ == 4) break;
    if (l->type != LightType::Directional) continue;
    // The w component tells the kinds apart: 0 marks a direction, 1 a position. The light's range
    // travels in the colour's fourth component.
    lightPos_[lightCount_] = glm::vec4(l->transform().forward(), 0.0f);
    lightColor_[lightCount_++] = glm::vec4(glm::vec3(l->color) * l->intensity, l->range);
  }
  if (lightCount_ < 4) {
    thread_local std::vector<const Light*> points;
    points.clear();
    for (const Light* l : lights_)
      if (l->type == LightType::Point) points.push_back(l);
    // Distance is measured to the edge of the light's range, not its centre: a light 30 away with
    // range 25 scores 5 and beats one 10 away with range 2, which scores 8. Negative scores mean
    // the eye is inside the range.
    auto dist = [&](const Light* l) { return glm::length(l->transform().position() - view.eye) - l->range; };
    std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) { return dist(a) < dist(b); });
    for (const Light* l : points) {
      if (lightCount_ == 4) break;
      lightPos_[lightCount_] = glm::vec4(l->transform().position(), 1.0f);
      lightColor_[lightCount_++] = glm::vec4(glm::vec3(l->color) * l->intensity, l->range);
    }
  }
  const Material* sky = settings_ ? settings_->skybox.get() : nullptr;
  glm::vec3 fogColor = glm::vec3(view.clearColor);
  // Fog takes the settings' own colour first, then the sky's horizon colour, then the view's clear
  // colour. Its density goes in the fourth component and is 0 without settings.
  if (settings_ && settings_->fogColor) {
    fogColor = *settings_->fogColor;
  } else if (sky && sky->HasProperty("_HorizonColor")) {
    fogColor = glm::vec3(sky->GetColor("_HorizonColor"));
  }
  fog_ = glm::vec4(fogColor, settings_ ? std::max(settings_->fogDensity, 0.0f) : 0.0f);

  const bool skybox = view.clear == CameraClearFlags::Skybox && sky;

  items_.clear();
  for (const Drawn& d : drawn_) {
    if (Culled(view.viewProj, d.model, d.mesh->lo, d.mesh->hi)) continue;
    const float far = d.renderer->drawDistance;
    // Measured to the near side of the bounding sphere: a centre 120 away with radius 30 counts as
    // 90 and passes a limit of 100. A drawDistance of 0 or less means no limit.
    if (far > 0.0f && glm::length(d.center - view.eye) - d.radius > far) continue;
    // A reflection is seen from inside the object that shows it (the car's body); that object
    // stays out of it.
    if (view.capture) {
      // The eye is taken into the mesh's own space, where its box is axis-aligned, so the
      // containment test holds for rotated and scaled objects.
      const glm::vec3 local(glm::inverse(d.model) * glm::vec4(view.eye, 1.0f));
      if (glm::all(glm::greaterThanEqual(local, d.mesh->lo)) && glm::all(glm::lessThanEqual(local, d.mesh->hi)))
        continue;
    }
    for (const auto& m : d.renderer->materials) {
      if (!m) continue;
      // Each material draws the whole mesh once. Materials of one object share a distance, so
      // within a pass the stable sort keeps their order, and the opaque pass's GL_LEQUAL lets a
      // later one draw over an earlier at equal depth.
      Item it{&d, m.get(), Program::Lit, Pass::Opaque, glm::length(d.center - view.eye)};
      it.program = Classify(*m, it.pass);
      items_.push_back(it);
    }
  }
  // Opaque near to far by centre, so hidden pixels fail the depth test before they are shaded: the
  // cars come before the strip and the city around them, whose centres lie far down the road. The sky
  // after them, into what they leave open; blended far to near.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // Drawing order follows the declared order of the Pass values, so reordering that enum changes
    // what covers what.
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.pass == Pass::Sky) return false;
    if (a.pass == Pass::Opaque) return a.distance < b.distance;
    return a.distance > b.distance;
  });

  Pass state = Pass::Opaque;
  bool first = true;
  bool skyDrawn = false;
  auto enter = [&](Pass pass) {
    // The skybox goes in before the first thing past the opaque pass, or at the end.
    if (pass != Pass::Opaque && skybox && !skyDrawn) {
      skyDrawn = true;
      DrawSkybox(view, *sky);
    }
    // DrawSkybox changes the depth, blend and cull state, so the pass has to set its own after it.
    switch (pass) {
      case Pass::Opaque:
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        break;
      case Pass::Sky:
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        break;
      // Glass, glows and flames show both their sides, as a thin sheet does.
      case Pass::Transparent:
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Alpha uses GL_ONE for the source so that coverage builds up in the target: 0.5 over 0.5
        // gives 0.75, where weighting by source alpha would leave 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case Pass::Additive:
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Colour is added in proportion to alpha, while the target's own alpha stays as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
  };
  // Zero is neither GL_CW nor GL_CCW, so the first item always sets the front face.
  GLenum frontFace = 0;
  for (const Item& it : items_) {
    if (first || it.pass != state) {
      first = false;
      state = it.pass;
      enter(state);
    }
    // A view that reverses winding and a mirrored model cancel out: both true gives GL_CCW, just
    // as both false does, and only one of them gives GL_CW.
    if (const GLenum f = view.clockwise != it.drawn->mirrored ? GL_CW : GL_CCW; f != frontFace) {
      frontFace = f;
      glFrontFace(f);
    }
    UseProgram(it.program, view);
    const GlProgram& p = ProgramFor(it.program);
    glUniformMatrix4fv(p.u[kUModel], 1, GL_FALSE, &it.drawn->model[0][0]);
    glUniformMatrix3fv(p.u[kUNormalMatrix], 1, GL_FALSE, &it.drawn->normal[0][0]);
    BindMaterial(it.program, *it.material);
    glBindVertexArray(it.drawn->mesh->vao);
    glDrawElements(GL_TRIANGLES, it.drawn->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  // Reached when the view held only opaque items or none, so no later pass triggered the skybox.
  if (skybox && !skyDrawn) DrawSkybox(view, *sky);
  glBindVertexArray(0);
  // Puts back the state that later code meets: the next clear needs depth writes on, and the
  // widgets start without blending or culling.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void GlRenderer::UseProgram(Program program, const View& view) {
  const GlProgram& p = ProgramFor(program);
  glUseProgram(p.id);
  uint64_t& setFor = programView_[static_cast<size_t>(program)];
  // Uniform values stay with their program, so the view's share is sent only on its first use in a
  // view; material and model values follow for each item.
  if (setFor == viewSerial_) return;
  setFor = viewSerial_;
  glUniformMatrix4fv(p.u[kUViewProj], 1, GL_FALSE, &view.viewProj[0][0]);
  glUniform3fv(p.u[kUCameraPos], 1, &view.eye[0]);
  const glm::vec3 ambient = settings_ ? settings_->ambientColor : RenderSettings{}.ambientColor;
  glUniform3fv(p.u[kUAmbient], 1, &ambient[0]);
  glUniform1i(p.u[kULightCount], lightCount_);
  // All four slots are sent each time, and those past lightCount_ may hold values from an earlier
  // view; the count says how many apply.
  glUniform4fv(p.u[kULightPos], 4, &lightPos_[0][0]);
  glUniform4fv(p.u[kULightColor], 4, &lightColor_[0][0]);
  glUniform4fv(p.u[kUFog], 1, &fog_[0]);
}

void GlRenderer::BindMaterial(Program program, const Material& m) {
  const GlProgram& p = ProgramFor(program);
  // glUniform calls act on the program in use, so UseProgram must have run for the same program
  // before BindMaterial.
  auto color = [&](Uniform u, glm::vec4 c) { glUniform4fv(p.u[u], 1, &c[0]); };
  switch (program) {
    case Program::Lit:
    case Program::Unlit: {
      color(kUColor, BaseColor(m));
      Bind(kUnitMain, GL_TEXTURE_2D, resources_.Texture(m.GetTexture("_MainTex"), textures_));
      const glm::vec4 st = ScaleOffset(m, "_MainTex");
      glUniform4fv(p.u[kUMainST], 1, &st[0]);
      if (program == Program::Unlit) {
        glUniform1f(p.u[kUIntensity], FloatOr(m, "_Intensity", 1.0f));
      } else {
        const glm::vec3 e(ColorOr(m, "_EmissionColor", glm::vec4(0.0f)));
        glUniform3fv(p.u[kUEmission], 1, &e[0]);
        glUniform1f(p.u[kUSpecular], FloatOr(m, "_Specular", 0.2f));
        glUniform1f(p.u[kUShininess], std::max(FloatOr(m, "_Shininess", 24.0f), 1.0f));
      }
      break;
    }
    case Program::CarBody: {
      glm::vec4 paint = ColorOr(m, "_Color", glm::vec4(1.0f));
      if (m.shader() != "ghost") paint.a = 1.0f;  // paint is opaque whatever its alpha
      color(kUColor, paint);
      const std::string& decal = m.GetTexture("_DecalTex");
      Bind(kUnitDecalTex, GL_TEXTURE_2D, resources_.Texture(decal, textures_));
      Bind(kUnitDecalMask, GL_TEXTURE_2D, resources_.Texture(m.GetTexture("_DecalMask"), textures_));
      const glm::vec4 st = ScaleOffset(m, "_DecalTex");
      glUniform4fv(p.u[kUDecalST], 1, &st[0]);
      color(kUDecalColor, ColorOr(m, "_DecalColor", glm::vec4(1.0f)));
      // Without a decal name the power is sent as 0, whatever _decalPower says.
      glUniform1f(p.u[kUDecalPower], decal.empty() ? 0.0f : FloatOr(m, "_decalPower", 1.0f));
      Bind(kUnitCube, GL_TEXTURE_CUBE_MAP, CubeFor(CubeName(m)));
      const std::string& side = m.GetTexture("_EnvSide");
      const std::string& top = m.GetTexture("_EnvTop");
      Bind(kUnitEnvSide, GL_TEXTURE_2D, resources_.Texture(side, textures_));
      Bind(kUnitEnvTop, GL_TEXTURE_2D, resources_.Texture(top, textures_));
      glUniform2f(p.u[kUEnvEnabled], side.empty() ? 0.0f : 1.0f, top.empty() ? 0.0f : 1.0f);
      glUniform1f(p.u[kUEnvTimer], m.GetFloat("_EnvTimer"));
      glUniform1f(p.u[kUReflect], FloatOr(m, "_Reflection", 0.3f));
      glUniform1f(p.u[kUSpecular], FloatOr(m, "_Specular", 0.9f));
      glUniform1f(p.u[kUShininess], std::max(FloatOr(m, "_Shininess", 80.0f), 1.0f));
      break;
    }
    case Program::Sky:
    // A sky mesh and the fullscreen skybox share one fragment shader, so they also share these
    // uniforms.
    case Program::Skybox: {
      const std::string& cube = CubeName(m);
      color(kUColor, ColorOr(m, "_Color", glm::vec4(1.0f)));
      Bind(kUnitCube, GL_TEXTURE_CUBE_MAP, CubeFor(cube));
      glUniform1f(p.u[kUHasCube], cube.empty() ? 0.0f : 1.0f);
      color(kUTopColor, ColorOr(m, "_TopColor", glm::vec4(0.03f, 0.03f, 0.12f, 1.0f)));
      color(kUHorizonColor, ColorOr(m, "_HorizonColor", glm::vec4(0.36f, 0.12f, 0.42f, 1.0f)));
      color(kUBottomColor, ColorOr(m, "_BottomColor", glm::vec4(0.02f, 0.02f, 0.05f, 1.0f)));
      break;
    }
  }
  // Bind leaves its last unit active; going back to unit 0 gives later texture calls a known one.
  glActiveTexture(GL_TEXTURE0);
}

GLuint GlRenderer::CubeFor(const std::string& name) {
  // A cubemap cannot be read while its own faces are drawn; the stand-in shows meanwhile.
  if (capturing_ && *capturing_ == name) return resources_.Cubemap("", textures_);
  return resources_.Cubemap(name, textures_);
}

void GlRenderer::DrawSkybox(const View& view, const Material& sky) {
  UseProgram(Program::Skybox, view);
  const glm::mat4 inv = glm::inverse(view.viewProj);
  glUniformMatrix4fv(ProgramFor(Program::Skybox).u[kUInvViewProj], 1, GL_FALSE, &inv[0][0]);
  BindMaterial(Program::Skybox, sky);
  glEnable(GL_DEPTH_TEST);
  // Cleared depth is 1.0, so GL_LEQUAL lets a triangle on the far plane fill the pixels nothing
  // has covered, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // a triangle in clip space, wound whichever way
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace zr
