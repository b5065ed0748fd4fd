// Small pieces the race builders share: the materials the race meshes are drawn with and the
// mesh and animation components.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "cars/car_catalog.h"
#include "scenes/ui_build.h"
#include "scenes/race_clips.h"

namespace zr {

class Animation;
class GameObject;
class Material;
class MeshRenderer;

namespace racescene {

using build::ToColor;

// The car body shader with a paint, no decal and the sharp city reflection.
std::shared_ptr<Material> BodyMaterial(const glm::vec4& paint);
std::shared_ptr<Material> Lit(const glm::vec4& color, const std::string& texture = {});
std::shared_ptr<Material> Unlit(const std::string& texture);
std::shared_ptr<Material> Glow(const glm::vec4& color);

MeshRenderer& AddMesh(GameObject& o, std::string mesh, std::shared_ptr<Material> material);
Animation& AddAnimation(GameObject& o, std::initializer_list<clips::Clip> list, bool playAutomatically = false);

}  // namespace racescene
}  // namespace zr
