/*
 * Update limits how often captures happen, RenderMe sets up a short-lived camera for each one, and
 * CubemapCaptures::Render turns that camera into a pending request. Materials receive the cubemap
 * by name, so a capture need not be finished when the name is set.
 */
#include "presentation/realtime_cubemap.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace zr {

namespace {

// The centre of the renderer's world bounds, or the object's position when it draws no mesh data.
glm::vec3 CaptureCentre(const Transform& from) {
  const MeshRenderer* renderer = from.gameObject().GetComponent<MeshRenderer>();
  if (!renderer || !renderer->mesh || renderer->mesh->positions.empty()) return from.position();
  const glm::mat4 world = from.WorldMatrix();
  // The corners start inverted, so the first vertex replaces both.
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : renderer->mesh->positions) {
    // Vertices are moved to world space before the comparison, so the box follows the object's
    // rotation and scale.
    const glm::vec3 w(world * glm::vec4(p, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return (lo + hi) * 0.5f;
}

}  // namespace

void CubemapCaptures::Render(const Camera& camera, int cullingMask) {
  CubemapCapture capture;
  capture.camera = camera.gameObject().name();
  capture.cubemap = camera.targetTexture;
  capture.position = camera.transform().position();
  capture.rotation = camera.transform().rotation();
  capture.clearColor = camera.clearColor;
  capture.cullingMask = cullingMask;
  capture.faces = camera.cubemapFaces;
  capture.nearClip = camera.nearClip;
  capture.farClip = camera.farClip;
  capture.frame = engine_.time().frameCount;
  // A newer request for the same target overwrites the older one in place and keeps its position
  // in the list.
  auto same = std::find_if(pending_.begin(), pending_.end(),
                           [&](const CubemapCapture& c) { return c.cubemap == capture.cubemap; });
  if (same != pending_.end()) {
    *same = std::move(capture);
  } else {
    pending_.push_back(std::move(capture));
  }
}

void RealtimeCubemap::Start() { renderFromPosition = &transform(); }

void RealtimeCubemap::Update() {
  const double now = time().time;
  // With minz at -1 and updateRate 1, an update at 0.02 s already renders, since -0.98 is above
  // -1.
  if (now - updateRate <= minz) return;
  // Stores the previous frame's time: a render at 5.00 s with a 0.02 s frame stores 4.98, so the
  // next one is due just after 5.98 s.
  minz = static_cast<float>(now - time().deltaTime);
  RenderMe();
  if (currentMaterial) currentMaterial->SetCubemap("_Cube", cubemap);
  // The renderer's material as it is, not a private copy: the car body may share it with
  // ScrollCarEnv, which must keep seeing the same one.
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
    if (!renderer->materials.empty() && renderer->materials[0]) currentMaterial = renderer->materials[0];
}

void RealtimeCubemap::RenderMe() {
  // The pointer is null until Start has run, and the own transform then stands in.
  const Transform& from = renderFromPosition ? *renderFromPosition : transform();
  GameObject& holder = gameObject().scene().CreateObject(kCameraName + std::to_string(time().frameCount));
  Camera& camera = holder.AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  camera.targetTexture = cubemap;
  camera.cubemapFaces = kCubemapAllFaces;
  holder.transform().SetPosition(CaptureCentre(from));
  // The identity rotation keeps the cube faces on the world axes however the object is turned.
  holder.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  engine().Get<CubemapCaptures>().Render(camera, kCullingMask);
  ++renderCount_;
  // Render has copied the settings by now; without this line each capture would leave another
  // object in the scene.
  engine().Destroy(holder);
}

}  // namespace zr
