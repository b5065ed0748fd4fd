/*
 * Small factories for the race builders. The material functions each allocate a new Material for a
 * named shader and set its starting properties, so two calls give two independent materials that
 * can be changed separately. The mesh and animation helpers attach a component to an existing
 * object and return a reference for further setup.
 */
#include "scenes/race/race_parts.h"

#include "content/game_content.h"
#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/race/race_rig.h"

namespace zr::racescene {

// `content` is null until the rig is filled, so it has to be set before the first lookup.
std::string RaceRig::Text(std::string_view key) const { return content->texts.Get(key); }


std::shared_ptr<Material> BodyMaterial(const glm::vec4& paint) {
  auto m = std::make_shared<Material>("carbody");
  m->SetColor("_Color", paint);
  m->SetColor("_DecalColor", glm::vec4(1.0f));
  m->SetFloat("_decalPower", 0.0f);
  m->SetCubemap("_Cube", "env_sharp");
  m->SetFloat("_EnvTimer", 0.0f);
  return m;
}

std::shared_ptr<Material> Lit(const glm::vec4& color, const std::string& texture) {
  auto m = std::make_shared<Material>("lit");
  m->SetColor("_Color", color);
  // With the default empty name _MainTex is left unset and only the colour is given.
  if (!texture.empty()) m->SetTexture("_MainTex", texture);
  return m;
}

std::shared_ptr<Material> Unlit(const std::string& texture) {
  auto m = std::make_shared<Material>("unlit");
  m->SetColor("_Color", glm::vec4(1.0f));
  m->SetTexture("_MainTex", texture);
  return m;
}

std::shared_ptr<Material> Glow(const glm::vec4& color) {
  auto m = std::make_shared<Material>("emissive");
  m->SetColor("_Color", color);
  return m;
}

MeshRenderer& AddMesh(GameObject& o, std::string mesh, std::shared_ptr<Material> material) {
  auto& r = o.AddComponent<MeshRenderer>();
  r.meshName = std::move(mesh);
  r.materials.push_back(std::move(material));
  return r;
}

// Clips are added in list order; nothing here starts one.
Animation& AddAnimation(GameObject& o, std::initializer_list<clips::Clip> list, bool playAutomatically) {
  auto& a = o.AddComponent<Animation>();
  a.playAutomatically = playAutomatically;
  for (const auto& c : list) a.AddClip(c);
  return a;
}

}  // namespace zr::racescene
