// The ghost of the player's best run: a see-through copy of the player's car body, glass and
// wheels, cool-tinted, with no collider and no sound.
#include <memory>

#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "race/analysis/race_ghost.h"
#include "scenes/race/race_parts.h"
#include "scenes/race/race_rig.h"

namespace zr::racescene {
namespace {

constexpr int kWheels = 4;

// The body shader's reflections on a translucent ice-blue, lit brighter than paint so it reads
// at night: clearly the player's car shape, clearly not a car.
std::shared_ptr<Material> GhostMaterial(const glm::vec4& tint) {
  auto m = std::make_shared<Material>("ghost");
  m->SetColor("_Color", tint);
  m->SetCubemap("_Cube", "env_sharp");
  m->SetFloat("_Reflection", 0.45f);
  return m;
}

}  // namespace

void BuildGhost(RaceRig& rig) {
  Scene& s = *rig.scene;
  auto& ghost = s.CreateObject("Ghost");
  auto& g = ghost.AddComponent<analysis::RaceGhost>();
  auto& model = s.CreateObject("GhostModel", &ghost);
  g.Model = &model;
  g.FadeBehind = 6.0f;
  auto shell = GhostMaterial(glm::vec4(0.6f, 1.1f, 1.5f, 0.4f));
  auto& body = s.CreateObject("GhostBody", &model);
  g.Body = &AddMesh(body, {}, shell);
  auto& glass = s.CreateObject("GhostGlass", &body);
  g.Glass = &AddMesh(glass, {}, GhostMaterial(glm::vec4(0.1f, 0.2f, 0.35f, 0.35f)));
  for (int i = 0; i < kWheels; ++i) {
    auto& wheel = s.CreateObject("GhostWheel", &model);
    g.Wheels.push_back(&AddMesh(wheel, {}, shell));
  }
  model.SetActive(false);
}

}  // namespace zr::racescene
